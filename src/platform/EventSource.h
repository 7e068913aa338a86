#pragma once
// Where a window's events come from (the desktop window's back end, a test's fake). The
// engine core knows nothing of the windowing library: the source turns its events into
// engine calls (the input queue, quit, pause, screen size) and tells the frame loop how
// fast the display refreshes.

namespace korvel {

class Engine;

class EventSource {
public:
    virtual ~EventSource() = default;

    // Hands every waiting event to the engine. With waitSeconds > 0 it first sleeps until
    // an event arrives or the time is up. Returns whether any event arrived.
    virtual bool Pump(Engine& engine, double waitSeconds) = 0;
    // Refreshes per second of the display the window is on (0 when unknown).
    virtual int DisplayRate() const { return 0; }
};

} // namespace korvel
