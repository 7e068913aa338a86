/*
 * Serves remote configuration in two stages: Fetch gathers checked values into `fetched`, and
 * Activate merges them into `active`, where GetValue looks before falling back to `defaults`. A
 * fetch ends in Received, Failed or Unreachable, each of which leads to one call of `done` and an
 * updated `info`. Answers are deferred through Later or come from the web request, both bound to
 * `lifetime`.
 */
#include "telemetry/DesktopRemoteConfigService.h"

#include <filesystem>
#include <system_error>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Scheduler.h"
#include "platform/Web.h"
#include "log/GameLog.h"
#include "telemetry/RemoteConfigKeys.h"

namespace korvel {

// `web` may be null; a web source is then answered as unreachable, while file sources still work.
DesktopRemoteConfigService::DesktopRemoteConfigService(std::string source, Web* web, double timeoutSeconds)
    : source(std::move(source)), web(web), timeoutSeconds(timeoutSeconds) {}

DesktopRemoteConfigService::~DesktopRemoteConfigService() {
    // Pending callbacks hold `this` and are bound to this lifetime, so it ends before the members
    // they use are destroyed.
    lifetime.End();
}

bool DesktopRemoteConfigService::IsWebAddress(const std::string& source) {
    // A reverse search starting at position 0 can match only there, which makes this a prefix
    // test.
    return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

void DesktopRemoteConfigService::CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) {
    Later([answer = std::move(answer)] { answer(DependencyStatus::Available); });
}

// Without an engine the action runs before Later returns, so callers must cope with an answer
// arriving inside their own call.
void DesktopRemoteConfigService::Later(std::function<void()> action) {
    Engine* engine = Engine::Current();
    if (engine)
        engine->GetScheduler().NextFrame(std::move(action), lifetime);
    else
        action();
}

void DesktopRemoteConfigService::SetDefaults(const RemoteDefaults& values, std::function<void()> done) {
    // Replaces the whole set and takes effect at once, before `done` is called.
    defaults = values;
    Later(std::move(done));
}

void DesktopRemoteConfigService::Failed(const std::string& why,
                                        const std::function<void(FetchTaskResult)>& done) {
    GameLog::Error(GameLog::SERVICES(), "Remote config not fetched:", why);
    Unfetched(done);
}

void DesktopRemoteConfigService::Unreachable(const std::string& why,
                                             const std::function<void(FetchTaskResult)>& done) {
    // No source or no answer is an ordinary day on the desktop, not an error to report.
    GameLog::Print(GameLog::SERVICES(), "Remote config not fetched:", why);
    Unfetched(done);
}

void DesktopRemoteConfigService::Unfetched(const std::function<void(FetchTaskResult)>& done) {
    // `fetched` and the fetch time are left alone, so values from an earlier fetch that were not
    // yet activated survive a failure.
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.lastFetchFailureReason = FetchFailureReason::Error;
    done(FetchTaskResult{false, true, false});
}

void DesktopRemoteConfigService::Received(const std::string& body,
                                          const std::function<void(FetchTaskResult)>& done) {
    // Exactly 65536 bytes still pass; 65537 are refused.
    if (body.size() > MAX_BODY_BYTES)
        return Failed("the body of " + std::to_string(body.size()) + " bytes is larger than " +
                          std::to_string(MAX_BODY_BYTES),
                      done);
    // With exceptions switched off, malformed text gives a discarded value instead of throwing.
    RemoteValue document = RemoteValue::parse(body, nullptr, false);
    if (document.is_discarded()) return Failed("the body is not JSON", done);
    if (!document.is_object()) return Failed("the body is not a JSON object", done);

    // Collected apart from `fetched`, which is replaced only once the whole document has been gone
    // through.
    RemoteDefaults values;
    for (const auto& [name, value] : document.items()) {
        const RemoteConfigKeys::Key* key = RemoteConfigKeys::Find(name);
        if (!key) {
            GameLog::Error(GameLog::SERVICES(), "Remote config key unknown, ignored:", name);
            continue;
        }
        if (!RemoteConfigKeys::Fits(key->type, value)) {
            GameLog::Error(GameLog::SERVICES(), "Remote config value of", name, "is not",
                           RemoteConfigKeys::TypeName(key->type), "- ignored");
            continue;
        }
        values[name] = value;
    }
    // An object with no usable key, such as {}, still counts as a success and leaves an empty set.
    fetched = std::move(values);
    info.lastFetchStatus = LastFetchStatus::Success;
    // Overwrites the Error that an earlier failed fetch may have left.
    info.lastFetchFailureReason = FetchFailureReason::Invalid;
    info.fetchTime = Clock::Now();
    done(FetchTaskResult{false, false, true});
}

void DesktopRemoteConfigService::Fetch(std::function<void(FetchTaskResult)> done) {
    info.lastFetchStatus = LastFetchStatus::Pending;
    if (source.empty()) {
        // Deferred like the other answers, so with an engine running `done` is not called from
        // inside Fetch.
        Later([this, done] { Unreachable("no source is configured", done); });
        return;
    }
    if (IsWebAddress(source)) {
        if (!web) {
            Later([this, done] { Unreachable("no web access", done); });
            return;
        }
        web->Get(
            source,
            [this, done](const WebResponse& response) {
                if (!response.ok) return Unreachable(response.error, done);
                Received(response.body, done);
            },
            timeoutSeconds, lifetime, MAX_BODY_BYTES);
        return;
    }
    std::string path = std::filesystem::path(source).is_absolute()
                           ? source
                           : FileSystem::Join(FileSystem::DataFolder(), source);
    // The path is captured by value because this runs after Fetch has returned.
    Later([this, path, done] {
        std::error_code error;
        // The error_code overload reports a missing file through `error` instead of throwing.
        auto size = std::filesystem::file_size(path, error);
        if (error) return Unreachable("the file cannot be read", done);
        // Refused before reading: a huge file must not stall the frame.
        if (size > MAX_BODY_BYTES)
            return Failed("the file of " + std::to_string(size) + " bytes is larger than " +
                              std::to_string(MAX_BODY_BYTES),
                          done);
        auto text = FileSystem::ReadText(path);
        // The file can vanish between the size check and the read, so the read needs its own
        // failure path.
        if (!text) return Unreachable("the file cannot be read", done);
        Received(*text, done);
    });
}

void DesktopRemoteConfigService::Activate(std::function<void()> done) {
    // Merged key by key: with a=1, b=2 active and b=3 fetched, the result is a=1, b=3. Clearing
    // afterwards makes a repeated Activate change nothing.
    for (auto& [key, value] : fetched)
        active[key] = value;
    fetched.clear();
    Later(std::move(done));
}

bool DesktopRemoteConfigService::HasKey(const std::string& key) const {
    return active.count(key) || defaults.count(key);
}

// Fetched values stay invisible here until Activate; nullopt means that neither the active set nor
// the defaults have the key.
std::optional<RemoteValue> DesktopRemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = active.find(key); it != active.end()) return it->second;
    if (auto it = defaults.find(key); it != defaults.end()) return it->second;
    return std::nullopt;
}

} // namespace korvel
