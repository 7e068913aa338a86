// The browser's entry: the page passes the command line (the canvas's size, the locale it
// asks for); the run is built on the heap and handed to the browser's main loop, which calls
// one turn of it per display frame, long after `main` has returned.
//
// The probes below let a page's test read what the desktop's `state -` and `dump -` give
// an outside driver, and where on the page a node is, so it can touch it as a player would.
// They only read.

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/KorvelApp.h"
#include "app/KorvelAppRun.h"
#include "app/ScriptRunner.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Web.h"
#include "platform/web/BrowserHost.h"

namespace {

std::shared_ptr<korvel::KorvelAppRun> run;
std::string answer; // the last probe's answer, alive until the next probe
nlohmann::json fetched = {{"pending", false}};

const char* Answer(const nlohmann::json& json) {
    answer = json.dump();
    return answer.c_str();
}

// A point of the node canvas (y up) in the page's CSS pixels, through the inverse of the
// engine's own screen-to-canvas map (a scale and an offset on each axis).
nlohmann::json PagePoint(korvel::Engine& engine, korvel::Vec2 canvas) {
    korvel::Vec2 origin = engine.ScreenToCanvas({0, 0});
    korvel::Vec2 far = engine.ScreenToCanvas({1000, 1000});
    float sx = (far.x - origin.x) / 1000, sy = (far.y - origin.y) / 1000;
    if (sx == 0 || sy == 0) return {{"error", "the canvas has no size"}};
    return {{"x", (canvas.x - origin.x) / sx}, {"y", (canvas.y - origin.y) / sy}};
}

// A probe's answer, or its failure as an error the page's test prints.
template <class Probe>
const char* Guarded(Probe probe) {
    if (!run) return Answer({{"error", "not running"}});
    try {
        return probe();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvel: a probe failed: %s\n", e.what());
        return Answer({{"error", std::string("the probe failed: ") + e.what()}});
    } catch (...) {
        std::fprintf(stderr, "korvel: a probe failed with an unknown exception\n");
        return Answer({{"error", "the probe failed with an unknown exception"}});
    }
}

nlohmann::json Where(korvel::Engine& engine, korvel::Node* node, const std::string& what) {
    if (!node) return {{"error", "no node " + what}};
    if (!node->ActiveInHierarchy()) return {{"error", "node " + what + " is not active"}};
    return PagePoint(engine, node->VisualTransform().Apply(node->WorldRect().Center()));
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* korvel_probe_state() {
    return Guarded([] {
        korvel::Engine& engine = run->App().GetEngine();
        nlohmann::json state = nlohmann::json::parse(run->App().State().dump());
        state["frames"] = engine.FrameCount();
        state["drawnFrames"] = engine.DrawnFrameCount();
        state["screenSize"] = {engine.GetDevice().ScreenWidth(), engine.GetDevice().ScreenHeight()};
        korvel::Rect safe = engine.GetDevice().SafeArea();
        state["safeArea"] = {safe.x, safe.y, safe.width, safe.height};
        return Answer(state);
    });
}

EMSCRIPTEN_KEEPALIVE const char* korvel_probe_where(const char* path) {
    return Guarded([path] {
        korvel::Engine& engine = run->App().GetEngine();
        return Answer(Where(engine, engine.Find(path), path));
    });
}

EMSCRIPTEN_KEEPALIVE const char* korvel_probe_tile(int number) {
    return Guarded([number] {
        korvel::Engine& engine = run->App().GetEngine();
        return Answer(Where(engine, korvel::ScriptRunner::FindTile(engine.Root(), number),
                            "tile " + std::to_string(number)));
    });
}

// A GET through the engine's own web requests (the browser's fetch on this build); the
// answer is read with korvel_probe_fetched once the frame has delivered it.
EMSCRIPTEN_KEEPALIVE void korvel_probe_fetch(const char* url, int maxBodyBytes) {
    if (!run) return;
    fetched = {{"pending", true}};
    run->App().GetEngine().GetWeb().Get(
        url,
        [](const korvel::WebResponse& r) {
            fetched = {{"ok", r.ok}, {"status", r.status}, {"bodyBytes", r.body.size()}, {"error", r.error},
                       {"start", r.body.substr(0, 64)}};
        },
        5, {}, maxBodyBytes > 0 ? static_cast<size_t>(maxBodyBytes) : korvel::Web::DEFAULT_MAX_BODY_BYTES);
    run->App().GetEngine().RequestRedraw();
}

EMSCRIPTEN_KEEPALIVE const char* korvel_probe_fetched() {
    return Answer(fetched);
}

EMSCRIPTEN_KEEPALIVE const char* korvel_probe_dump() {
    return Guarded([] {
        answer = korvel::ScriptRunner::DumpJson(run->App().GetEngine().Root(), -1);
        return answer.c_str();
    });
}
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int code = 0;
    run = korvel::KorvelAppRun::Create(args, code, korvel::FramePacing::Host);
    if (!run) {
        std::fprintf(stderr, "korvel: the run could not start (exit code %d)\n", code);
        return code;
    }
    korvel::BrowserHost::Run([] { return run->Step(); }, [] { run->Shutdown(); });
    return 0;
}
