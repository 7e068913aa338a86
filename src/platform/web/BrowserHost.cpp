#include "platform/web/BrowserHost.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Geometry.h"
#include "platform/Input.h"
#include "platform/LogStream.h"
#include "platform/web/PageGameServices.h"

namespace korvel {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> finished;
    Engine* installedOn = nullptr;
    // The frames the engine had stepped at the last frame: a new engine (after a reload) may
    // be made where the old one was, and starts again from none.
    uint64_t framesSeen = 0;
    bool firstFrameTold = false;
};
Loop* loop = nullptr; // made once, never freed: the browser's loop may call until the page goes

// clang-format off
EM_JS(void, KorvelOpenWindow, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener');
});

EM_JS(void, KorvelWritePersistent, (), {
    if (Module.korvelPersist) Module.korvelPersist();
});

EM_JS(void, KorvelPageReady, (), {
    if (Module.korvelPageReady) Module.korvelPageReady();
});
// clang-format on

// The safe area in the engine's screen pixels (from the bottom left) from the page's insets
// in CSS pixels, scaled by the canvas's pixels per CSS pixel.
Rect SafeAreaFrom(const Device& device, double cssWidth, double left, double top, double right, double bottom) {
    float w = static_cast<float>(device.ScreenWidth()), h = static_cast<float>(device.ScreenHeight());
    float scale = cssWidth > 0 ? w / static_cast<float>(cssWidth) : 1.0f;
    float l = static_cast<float>(left) * scale, r = static_cast<float>(right) * scale;
    float t = static_cast<float>(top) * scale, b = static_cast<float>(bottom) * scale;
    return {l, b, w - l - r, h - t - b};
}

// A new engine (the first, or the next after a reload) opens its links in the browser.
void InstallOn(Engine& engine) {
    engine.GetDevice().SetUrlOpener([](const std::string& url) {
        KorvelOpenWindow(url.c_str());
        return true;
    });
    EM_ASM({ if (Module.korvelEngineReady) Module.korvelEngineReady(); });
}

void Frame() {
    if (!loop) return;
    if (Engine* engine = Engine::Current();
        engine && (engine != loop->installedOn || engine->FrameCount() < loop->framesSeen)) {
        loop->installedOn = engine;
        InstallOn(*engine);
    }
    bool goOn = false;
    try {
        // The games platform's answers that came in since the last frame join this one.
        if (PageGameServices::DeliverAnswers() && Engine::Current()) Engine::Current()->RequestRedraw();
        goOn = loop->frame();
    } catch (const std::exception& e) {
        LogStream::Write(LogType::Exception, std::string("The page's frame failed: ") + e.what());
    }
    if (Engine* engine = Engine::Current()) loop->framesSeen = engine->FrameCount();
    if (!loop->firstFrameTold && Engine::Current() && Engine::Current()->DrawnFrameCount() > 0) {
        loop->firstFrameTold = true;
        EM_ASM({ if (Module.korvelMark) Module.korvelMark('firstFrame'); });
    }
    if (!goOn) {
        emscripten_cancel_main_loop();
        if (loop->finished) loop->finished();
        KorvelWritePersistent();
    }
}

} // namespace

void BrowserHost::Run(std::function<bool()> frame, std::function<void()> finished) {
    loop = new Loop{std::move(frame), std::move(finished)};
    // No simulated infinite loop: main returns and the runtime stays, so no unwinding ever
    // runs through a frame.
    emscripten_set_main_loop(Frame, 0, 0);
    KorvelPageReady();
}

} // namespace korvel

// The page calls these between frames.
extern "C" {

EMSCRIPTEN_KEEPALIVE void korvel_page_hidden(int hidden) {
    using namespace korvel;
    if (Engine* engine = Engine::Current()) {
        engine->SetPaused(hidden != 0);
        if (!hidden) engine->RequestRedraw();
    }
}

EMSCRIPTEN_KEEPALIVE void korvel_back_key() {
    if (korvel::Engine* engine = korvel::Engine::Current()) {
        engine->GetInput().BackKey();
        engine->RequestRedraw();
    }
}

EMSCRIPTEN_KEEPALIVE void korvel_safe_area(double cssWidth, double left, double top, double right, double bottom) {
    using namespace korvel;
    if (Engine* engine = Engine::Current()) {
        Device& device = engine->GetDevice();
        device.SetSafeArea(SafeAreaFrom(device, cssWidth, left, top, right, bottom));
        engine->RequestRedraw();
    }
}
}
