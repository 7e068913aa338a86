/*
 * Answers start-up's requests on the spot: handlers and callbacks run inside the call that
 * triggers them.
 */
#include "startup/HeadlessStartupHost.h"

#include <vector>

namespace korvel {

uint64_t HeadlessStartupHost::SubscribeDidSceneEntered(SceneEntered handler) {
    handlers[nextToken] = std::move(handler);
    // Tokens start at 1, so 0 can mean "not subscribed" to the caller.
    return nextToken++;
}

bool HeadlessStartupHost::ChangeTo(const std::string& name) {
    sceneName = name;
    RaiseDidSceneEntered(name);
    return true;
}

void HeadlessStartupHost::RaiseDidSceneEntered(const std::string& name) {
    // A snapshot: a handler may unsubscribe itself.
    std::vector<SceneEntered> snapshot;
    // The map is ordered by token, so handlers run in subscription order.
    for (const auto& [token, handler] : handlers)
        snapshot.push_back(handler);
    for (const auto& handler : snapshot)
        handler(name);
}

void HeadlessStartupHost::CloseLoadingPopup(std::function<void()> closed) {
    ++loadingClosed;
    if (closed) closed();
}

} // namespace korvel
