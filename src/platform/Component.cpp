#include "platform/Component.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/LogStream.h"
#include "platform/Node.h"

namespace korvel {

namespace {
// Every live component, in the order it became live. A component leaving the list leaves
// a hole (so a pass over the list may change it); holes are closed after each pass.
struct LiveList {
    std::vector<Component*> items;
    size_t holes = 0;
    int passes = 0; // passes under way: no compaction while one walks the list
};

LiveList& Live() {
    static LiveList list;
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

void Component::CompactLive() {
    LiveList& live = Live();
    if (live.passes > 0 || live.holes == 0) return;
    std::erase(live.items, nullptr);
    live.holes = 0;
    for (size_t i = 0; i < live.items.size(); ++i)
        live.items[i]->liveIndex = static_cast<int>(i);
}

Component::~Component() {
    // A component freed without its node's teardown (never attached) still leaves the list.
    if (liveIndex >= 0) {
        Live().items[static_cast<size_t>(liveIndex)] = nullptr;
        ++Live().holes;
    }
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
    if (should == IsLive()) return;
    LiveList& live = Live();
    if (should) {
        liveIndex = static_cast<int>(live.items.size());
        live.items.push_back(this);
        OnEnable();
    } else {
        live.items[static_cast<size_t>(liveIndex)] = nullptr;
        ++live.holes;
        liveIndex = -1;
        // Toggled often without frames (tests, a pool at start-up): keep the list small.
        if (live.holes > 64 && live.holes * 2 > live.items.size()) CompactLive();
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
    return Live().items.size() - Live().holes;
}

void Component::RunStartsAndUpdates() {
    LiveList& live = Live();
    ++live.passes;
    // Only those live when the frame's pass begins: later ones wait for the next frame.
    size_t count = live.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = live.items[i];
        if (!c || c->started) continue;
        c->started = true;
        RunHook("Start", [c] { c->Start(); });
    }
    for (size_t i = 0; i < count; ++i) {
        Component* c = live.items[i];
        // Made live again during the Starts above (after a disable) without having started.
        if (!c || !c->started) continue;
        RunHook("Update", [c] { c->Update(); });
    }
    --live.passes;
    CompactLive();
}

} // namespace korvel
