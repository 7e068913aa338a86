/*
 * Turns SDL's window, mouse and keyboard events into calls on the engine and its input. Pump takes
 * events off SDL's queue, waiting for the first if asked, and passes each to Deliver, which picks
 * the matching call. Pointer positions go through the engine's ScreenToCanvas first, so input
 * receives canvas points. The display rate is asked of SDL separately.
 */
#include "platform/SdlWindowBackend.h"

#include <SDL.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/RendererNative.h"

namespace korvel {

namespace {
Vec2 WindowPoint(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}
} // namespace

SdlWindowBackend::SdlWindowBackend(Renderer* window) : window(window) {}

// Asks the display the window is on, or display 0 when there is no native window. The answer is 0
// when the rate is unknown, so callers must not divide by it unchecked.
int SdlWindowBackend::DisplayRate() const {
    SDL_DisplayMode mode{};
    SDL_Window* native =
        window && RendererNative::Of(*window) ? SDL_RenderGetWindow(RendererNative::Of(*window)) : nullptr;
    int display = native ? SDL_GetWindowDisplayIndex(native) : 0;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

bool SdlWindowBackend::Pump(Engine& engine, double waitSeconds) {
    SDL_Event event;
    bool any = false;
    if (waitSeconds > 0) {
        // Rounded up so that a short wait does not become none: 0.0004 s waits 1 ms, 0.0165 s
        // waits 17.
        int ms = static_cast<int>(std::ceil(waitSeconds * 1000));
        if (SDL_WaitEventTimeout(&event, ms > 0 ? ms : 1)) {
            any = true;
            // The wait has already taken this event off the queue, so it must be delivered here;
            // the loop below sees only those after it.
            Deliver(event, engine);
        }
    }
    while (SDL_PollEvent(&event)) {
        any = true;
        Deliver(event, engine);
    }
    // Tells whether events arrived, not whether they had an effect: Deliver's own answer is not
    // used.
    return any;
}

// Answers true when the event led to a call on the engine or its input, false when it was ignored.
bool SdlWindowBackend::Deliver(const SDL_Event& event, Engine& engine) {
    Input& input = engine.GetInput();
    switch (event.type) {
    case SDL_QUIT:
        engine.Quit();
        return true;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) return false;
        input.PointerDown(engine.ScreenToCanvas(WindowPoint(event.button.x, event.button.y)));
        return true;
    case SDL_MOUSEBUTTONUP:
        // The mouse's back button is the back key, as on a phone.
        if (event.button.button == SDL_BUTTON_X1) {
            input.BackKey();
            return true;
        }
        if (event.button.button != SDL_BUTTON_LEFT) return false;
        input.PointerUp(engine.ScreenToCanvas(WindowPoint(event.button.x, event.button.y)));
        return true;
    case SDL_MOUSEMOTION:
        // Only a drag matters: a hovering mouse changes nothing on a touch screen.
        if (!(event.motion.state & SDL_BUTTON_LMASK)) return false;
        input.PointerMove(engine.ScreenToCanvas(WindowPoint(event.motion.x, event.motion.y)));
        return true;
    case SDL_MOUSEWHEEL: {
        // The pointer's position is asked of SDL here, so that the wheel goes to what lies under
        // the mouse.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        // A flipped wheel reports its signs reversed; turning them back gives a notch one meaning
        // on every setting, so a flipped y of 1 is passed on as -1.
        float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.Wheel(engine.ScreenToCanvas(WindowPoint(x, y)), {event.wheel.x * flip, event.wheel.y * flip});
        return true;
    }
    case SDL_KEYDOWN: {
        // A key held down counts once, so holding Ctrl and Z takes back a single move.
        if (event.key.repeat) return false;
        SDL_Keycode sym = event.key.keysym.sym;
        if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
            input.BackKey();
            return true;
        }
        // Ctrl (Cmd on a Mac) with Z takes a move back; with Shift, or Y, plays it again.
        SDL_Keymod mod = SDL_GetModState();
        // Modifiers are joined from the event and the current keyboard state, so one reported by
        // either is enough.
        Uint16 held = static_cast<Uint16>(event.key.keysym.mod | mod);
        if ((held & (KMOD_CTRL | KMOD_GUI)) && (sym == SDLK_z || sym == SDLK_y)) {
            input.KeyDown(sym == SDLK_y || (held & KMOD_SHIFT) ? Key::Redo : Key::Undo);
            return true;
        }
        static const std::pair<SDL_Keycode, Key> keys[] = {
            {SDLK_UP, Key::Up}, {SDLK_DOWN, Key::Down}, {SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right},
            {SDLK_w, Key::W},   {SDLK_a, Key::A},       {SDLK_s, Key::S},       {SDLK_d, Key::D},
        };
        for (auto [code, key] : keys)
            if (sym == code) {
                input.KeyDown(key);
                return true;
            }
        return false;
    }
    case SDL_APP_WILLENTERBACKGROUND:
        engine.SetPaused(true);
        return true;
    case SDL_APP_DIDENTERFOREGROUND:
        engine.SetPaused(false);
        return true;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The two values are the window's new width and height; this event also comes when the
            // program itself changes the size.
            engine.SetScreenSize(event.window.data1, event.window.data2);
            return true;
        // A window that is minimised or loses the focus is an app in the background: it
        // pauses (and saves) as a phone app does, and goes on when it comes back.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine.SetPaused(true);
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine.SetPaused(false);
            // What the window showed may be gone after it was hidden, so a fresh frame is asked
            // for as well.
            engine.RequestRedraw();
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            engine.RequestRedraw();
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

} // namespace korvel
