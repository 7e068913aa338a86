#pragma once
// The desktop remote configuration: the server's values are one JSON object read from a
// file or fetched (GET) from an http(s) address. There is nothing to check or repair on the
// desktop, so the availability check answers "available" on the main thread in the next
// frame, like every other answer: start-up on the virtual clock never waits for a thread.
// A source that cannot be read, a body larger than MAX_BODY_BYTES, text that is not a JSON
// object: the fetch fails. Inside a good object, a key the game does not know or a value of
// the wrong type is logged and left out, so the built-in default stays.

#include <cstddef>
#include <string>

#include "platform/Lifetime.h"
#include "telemetry/IRemoteConfigService.h"

namespace korvel {

class Web;

class DesktopRemoteConfigService : public IRemoteConfigService {
public:
    static constexpr size_t MAX_BODY_BYTES = 64 * 1024;

    // source: an http(s) address, or a file path (a relative one is taken in the data folder).
    DesktopRemoteConfigService(std::string source, Web* web, double timeoutSeconds);
    ~DesktopRemoteConfigService() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) override;
    void SetDefaults(const RemoteDefaults& defaults, std::function<void()> done) override;
    void Fetch(std::function<void(FetchTaskResult)> done) override;
    void Activate(std::function<void()> done) override;
    FetchInfo Info() const override { return info; }
    bool HasKey(const std::string& key) const override;
    std::optional<RemoteValue> GetValue(const std::string& key) const override;

    static bool IsWebAddress(const std::string& source);

private:
    // Answers on the main thread in the next frame (at once when no engine runs).
    void Later(std::function<void()> action);
    // Content that is there but wrong (logged as an error).
    void Failed(const std::string& why, const std::function<void(FetchTaskResult)>& done);
    // No source, or no answer from it.
    void Unreachable(const std::string& why, const std::function<void(FetchTaskResult)>& done);
    void Unfetched(const std::function<void(FetchTaskResult)>& done);
    void Received(const std::string& body, const std::function<void(FetchTaskResult)>& done);

    std::string source;
    Web* web;
    double timeoutSeconds;
    RemoteDefaults defaults;
    RemoteDefaults fetched;
    RemoteDefaults active;
    FetchInfo info;
    Lifetime lifetime;
};

} // namespace korvel
