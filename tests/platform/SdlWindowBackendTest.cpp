// The desktop window's events reaching the engine through its back end.

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Key.h"
#include "platform/Node.h"
#include "platform/SdlWindowBackend.h"
#include "support/TempFolder.h"

namespace korvel {
namespace {

// Events are pushed onto SDL's own queue and reach the engine only when a test calls Step or pumps
// the back end itself, so a test can line up several before one frame. Starting SDL's event
// subsystem is enough for pushing; the tests open no window of their own.
class SdlWindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override {
        // The queue belongs to the whole process, so events a test left unread are dropped here
        // rather than met by the next one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // Takes window coordinates with y counted down from the top. SDL copies the event into its
    // queue, so a local one will do.
    static void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // SDL carries a new window size in data1 and data2; the events without a size leave both at 0.
    static void PushWindow(Uint8 what, int w = 0, int h = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.data1 = w;
        e.window.data2 = h;
        SDL_PushEvent(&e);
    }
    Engine& MakeEngine() {
        EngineOptions options;
        options.dataFolder = temp.Path();
        engine = std::make_unique<Engine>(options); // 540 x 960 screen for the 1080 x 1920 canvas
        engine->SetEventSource(&backend);
        return *engine;
    }
    // Folder and back end are declared before the engine because members are destroyed in reverse
    // order: the engine was given the back end's address and must go first.
    TempFolder temp;
    SdlWindowBackend backend;
    std::unique_ptr<Engine> engine;
};

TEST_F(SdlWindowBackendTest, MouseAndKeysBecomeCanvasInput) {
    Engine& e = MakeEngine();
    Node& corner = e.Root().AddChild("TopLeft");
    // Anchored and pivoted at the top left, the button covers canvas x 0…200, y 1720…1920. A click
    // whose y was not flipped would land at y 40 and miss it.
    corner.anchorMin = corner.anchorMax = corner.pivot = {0, 1};
    corner.sizeDelta = {200, 200};
    int clicks = 0, backs = 0;
    corner.Add<Button>().onClick.Subscribe([&] { ++clicks; });
    e.GetInput().onBack.Subscribe([&] { ++backs; });

    PushMouse(SDL_MOUSEBUTTONDOWN, 20, 20); // screen top-left → canvas (40, 1880)
    PushMouse(SDL_MOUSEBUTTONUP, 20, 20);
    SDL_Event back{};
    // Only the release is pushed, so going back hangs on the button coming up, not on a full
    // click.
    back.type = SDL_MOUSEBUTTONUP;
    back.button.button = SDL_BUTTON_X1; // the mouse's back button
    SDL_PushEvent(&back);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    // One frame takes in all four events: a press and release that arrive together still make a
    // click.
    e.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(backs, 2); // the mouse's back button and Escape
    EXPECT_EQ(e.ScreenToCanvas({20, 20}), (Vec2{40, 1880}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    e.Step();
    EXPECT_TRUE(e.IsQuitting());
}

TEST_F(SdlWindowBackendTest, ArrowsAndWasdBecomeKeysAndARepeatIsIgnored) {
    Engine& e = MakeEngine();
    std::vector<Key> keys;
    e.GetInput().onKeyDown.Subscribe([&](Key k) { keys.push_back(k); });
    auto push = [](SDL_Keycode sym, bool repeat = false) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = sym;
        key.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&key);
    };
    // Five presses go in and x yields nothing, so a keycode without a mapping is dropped rather
    // than passed on as some other key.
    for (SDL_Keycode sym : {SDLK_LEFT, SDLK_UP, SDLK_d, SDLK_s, SDLK_x})
        push(sym);
    push(SDLK_RIGHT, true); // a held key moves one tile, not a stream of them
    e.Step();
    e.Step();
    EXPECT_EQ(keys, (std::vector<Key>{Key::Left, Key::Up, Key::D, Key::S}));
}

TEST_F(SdlWindowBackendTest, CtrlZUndoesAndCtrlShiftZOrCtrlYRedoesWhileZAloneIsNoKey) {
    Engine& e = MakeEngine();
    std::vector<Key> keys;
    e.GetInput().onKeyDown.Subscribe([&](Key k) { keys.push_back(k); });
    // Both Ctrl keys are tried. Ctrl turns z and y into commands, without it they give nothing,
    // and an arrow stays an arrow even with Ctrl held: six presses, four keys.
    const std::pair<SDL_Keycode, Uint16> presses[] = {
        {SDLK_z, KMOD_LCTRL}, {SDLK_z, KMOD_LCTRL | KMOD_LSHIFT}, {SDLK_y, KMOD_RCTRL},
        {SDLK_z, KMOD_NONE},  {SDLK_y, KMOD_NONE},                {SDLK_LEFT, KMOD_LCTRL},
    };
    for (auto [sym, mod] : presses) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = sym;
        key.key.keysym.mod = mod;
        SDL_PushEvent(&key);
    }
    e.Step();
    e.Step();
    EXPECT_EQ(keys, (std::vector<Key>{Key::Undo, Key::Redo, Key::Redo, Key::Left}));
}

TEST_F(SdlWindowBackendTest, WindowEventsPauseResizeAndAskForARedraw) {
    Engine& e = MakeEngine();
    e.Step(); // the first frame's redraw is used up
    // The checks for 0 further down mean something only if the wait is above 0 while nothing has
    // happened.
    ASSERT_GT(e.SecondsUntilNextFrame(), 0);

    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    e.Step();
    EXPECT_TRUE(e.IsPaused());
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    // Pumped directly instead of stepped: a Step would also run the frame and use up the redraw
    // request before it could be checked.
    EXPECT_TRUE(backend.Pump(e, 0));
    EXPECT_FALSE(e.IsPaused());
    EXPECT_EQ(e.SecondsUntilNextFrame(), 0); // the restored window is drawn again
    e.Step();

    // Out of focus is in the background too; back in focus, the app goes on and is drawn.
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    e.Step();
    EXPECT_TRUE(e.IsPaused());
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(backend.Pump(e, 0));
    EXPECT_FALSE(e.IsPaused());
    EXPECT_EQ(e.SecondsUntilNextFrame(), 0);
    e.Step();

    // A taller window (1080 x 2400 in phone shape) lengthens the canvas instead of boxing it.
    e.SetCanvasScaler({CanvasScaler::REFERENCE_SIZE, 1.0f});
    PushWindow(SDL_WINDOWEVENT_SIZE_CHANGED, 540, 1200);
    e.Step();
    EXPECT_EQ(e.GetDevice().ScreenWidth(), 540);
    // The height stays at 1920 and the width follows the window's shape: 1920 × 540 / 1200 = 864.
    EXPECT_FLOAT_EQ(e.CanvasSize().y, 1920);
    EXPECT_FLOAT_EQ(e.CanvasSize().x, 1920 * 540.0f / 1200);
}

TEST_F(SdlWindowBackendTest, AWaitEndsWithTheFirstEventOrTheTimeout) {
    Engine& e = MakeEngine();
    EXPECT_FALSE(backend.Pump(e, 0.02)); // nothing came
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    EXPECT_TRUE(backend.Pump(e, 5)); // returns at once: the event was waiting
    // No Step has run since the pump, so the press is still waiting: pumping queues input and
    // leaves handling it to the frame.
    EXPECT_TRUE(e.GetInput().HasQueued());
}

} // namespace
} // namespace korvel
