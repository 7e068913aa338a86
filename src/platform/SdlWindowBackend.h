#pragma once
// The desktop window's events: SDL's queue turned into engine calls. The one place that
// maps a windowing event to the engine (pointer, back key, quit, background, resize,
// uncovered), so a new kind of event is added here and nowhere else.

#include "platform/EventSource.h"

union SDL_Event;

namespace korvel {

class Renderer;

class SdlWindowBackend final : public EventSource {
public:
    // `window` (the renderer of the window) may be null: events only, as in tests; it
    // tells which display's rate paces the frames.
    explicit SdlWindowBackend(Renderer* window = nullptr);

    bool Pump(Engine& engine, double waitSeconds) override;
    int DisplayRate() const override;

    // One event to the engine; false for events the engine does not use.
    static bool Deliver(const SDL_Event& event, Engine& engine);

private:
    Renderer* window;
};

} // namespace korvel
