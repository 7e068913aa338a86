#pragma once
// The page's side of a run in the browser. The browser owns the main loop: Run hands it a
// frame function and returns at once, so nothing of the run may live on `main`'s stack. Each
// display frame the function is called; it answers false when the run is over. The page's
// events that SDL does not turn into its own reach the engine of the moment
// (Engine::Current(), a new one after a reload): the page hidden or shown (the app's
// background pause, which saves), the phone's back gesture (the back key, through a history
// entry the page keeps), the safe area under the notch, and links (window.open). The data
// folder lives in the browser's storage, written back after every change and when the page
// is hidden.

#include <functional>

namespace korvel {

class BrowserHost {
public:
    static void Run(std::function<bool()> frame, std::function<void()> finished);
};

} // namespace korvel
