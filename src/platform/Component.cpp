#include "platform/Component.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/LogStream.h"
#include "platform/Node.h"

namespace korvel {

namespace {
// The components the frame's pass walks: live ones still to start or with an Update of
// their own, in the order they joined. Leaving leaves a hole (so a pass may change the
// list); holes are closed when no pass is under way.
struct FrameList {
    std::vector<Component*> items;
    size_t holes = 0;
    int passes = 0;
    size_t liveTotal = 0;
};

FrameList& Frames() {
    static FrameList list;
    return list;
}

template <class F> void RunHook(const char* hook, F&& call) {
    // A failing component must not stop the others' frame.
    try {
        call();
    } catch (const std::exception& e) {
        LogStream::Write(LogType::Exception, std::string("Exception in ") + hook + ": " + e.what());
    } catch (...) {
        LogStream::Write(LogType::Exception, std::string("Unknown exception in ") + hook);
    }
}
} // namespace

void Component::CompactFrames() {
    FrameList& frames = Frames();
    if (frames.passes > 0 || frames.holes == 0) return;
    std::erase(frames.items, nullptr);
    frames.holes = 0;
    for (size_t i = 0; i < frames.items.size(); ++i)
        frames.items[i]->frameIndex = static_cast<int>(i);
}

void Component::JoinFrames() {
    if (frameIndex >= 0 || (started && updateless)) return;
    frameIndex = static_cast<int>(Frames().items.size());
    Frames().items.push_back(this);
}

void Component::LeaveFrames() {
    if (frameIndex < 0) return;
    FrameList& frames = Frames();
    frames.items[static_cast<size_t>(frameIndex)] = nullptr;
    frameIndex = -1;
    ++frames.holes;
    // Toggled often without frames (tests, a pool filling up): keep the list small.
    if (frames.holes > 64 && frames.holes * 2 > frames.items.size()) CompactFrames();
}

Component::~Component() {
    // Normally it has left at its node's teardown; one never attached leaves here.
    LeaveFrames();
    if (live) --Frames().liveTotal;
}

void Component::Update() {
    updateless = true;
}

void Component::SetEnabled(bool on) {
    if (enabledSelf == on) return;
    enabledSelf = on;
    Refresh();
}

bool Component::ShouldBeLive() const {
    return node && attached && !ended && enabledSelf && node->ActiveInHierarchy();
}

void Component::Refresh() {
    bool should = ShouldBeLive();
    if (should == live) return;
    live = should;
    if (should) {
        ++Frames().liveTotal;
        JoinFrames();
        OnEnable();
    } else {
        --Frames().liveTotal;
        LeaveFrames();
        OnDisable();
    }
}

void Component::EndLife() {
    if (ended) return;
    ended = true;
    Refresh(); // OnDisable when it was live
    if (attached) OnDestroy();
    lifetime.End();
}

size_t Component::LiveCount() {
    return Frames().liveTotal;
}

void Component::RunStartsAndUpdates() {
    FrameList& frames = Frames();
    ++frames.passes;
    // Only those in the list when the pass begins: later ones wait for the next frame.
    size_t count = frames.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = frames.items[i];
        if (!c || c->started) continue;
        c->started = true;
        RunHook("Start", [c] { c->Start(); });
    }
    for (size_t i = 0; i < count; ++i) {
        Component* c = frames.items[i];
        // Made live again during the Starts above (after a disable) without having started.
        if (!c || !c->started) continue;
        RunHook("Update", [c] { c->Update(); });
        if (c == frames.items[i] && c->updateless) c->LeaveFrames();
    }
    --frames.passes;
    CompactFrames();
}

} // namespace korvel
