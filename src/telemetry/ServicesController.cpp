/*
 * Runs start-up as a chain of callbacks: dependency check, defaults, fetch, activation and at last
 * Finish, which raises onAvailable and turns initialized true. The call that starts a step goes
 * through Step, so that a throw ends start-up instead of stalling it. Answers of the remote
 * configuration steps come back through Bound, while the dependency check leaves its answer in a
 * shared Answer that the scheduler polls. The static accessors read whichever controller is in
 * current and give null or false without one.
 */
#include "telemetry/ServicesController.h"

#include <exception>

#include "platform/Engine.h"
#include "log/GameLog.h"
#include "telemetry/IAnalyticsService.h"

namespace korvel {

namespace {
ServicesController* current = nullptr;
}

// Remembers the controller it replaces, so that a nested one can hand the place back when it is
// destroyed.
ServicesController::ServicesController(IRemoteConfigService& service, IAnalyticsService& analytics)
    : service(service), analytics(analytics), previous(current) {
    current = this;
}

ServicesController::~ServicesController() {
    // Comes first, so that an answer still held by a service finds the lifetime expired and does
    // not touch this object.
    lifetime.End();
    // A controller that has already been replaced leaves the newer one in place.
    if (current == this) current = previous;
}

ServicesController* ServicesController::Current() {
    return current;
}

bool ServicesController::Initialized() {
    return current && current->IsInitialized();
}

bool ServicesController::Available() {
    return current && current->IsAvailable();
}

// Covers only what is thrown while call runs; an answer that the service delivers later runs
// outside this try.
template <class F> void ServicesController::Step(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        GameLog::Error(GameLog::SERVICES(), what, "failed:", e.what());
        Finish();
    } catch (...) {
        GameLog::Error(GameLog::SERVICES(), what, "failed");
        Finish();
    }
}

// The return type is deduced, so this definition must stand above the functions that use it. The
// weak reference is tested before f runs, because the `this` captured in f may be gone by then.
template <class F> auto ServicesController::Bound(F&& f) {
    return [alive = lifetime.Weak(), f = std::forward<F>(f)](auto&&... args) mutable {
        if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
    };
}

void ServicesController::Init() {
    // Opens Finish again, which does nothing while initialized is true.
    initialized = false;
    status = DependencyStatus::UnavailableDisabled;
    InitApp([this] { InitRemoteConfig([this] { Finish(); }); });
}

void ServicesController::InitApp(std::function<void()> callback) {
    Engine* engine = Engine::Current();
    // The wait below needs the engine's scheduler, so without an engine start-up ends here and
    // callback is not called.
    if (!engine) {
        GameLog::Error(GameLog::SERVICES(), "No engine runs: services not started");
        Finish();
        return;
    }
    // The check may answer on any thread: it only stores the answer.
    answer = std::make_shared<Answer>();
    Step("Dependency check", [&] {
        service.CheckAndFixDependencies([answer = answer](DependencyStatus answered) {
            // The status is stored before arrived: the waiting side reads it as soon as it sees
            // the flag and would otherwise pick up the initial UnavailableDisabled.
            answer->status = answered;
            answer->arrived = true;
        });
        waitForAnswer = engine->GetScheduler().WaitUntil(
            [answer = answer] { return answer->arrived.load(); },
            [this, answer = answer, callback = std::move(callback)] {
                status = answer->status.load();
                // Any other status skips defaults and fetch: Finish is called directly and
                // callback never runs.
                if (!IsAvailable()) {
                    GameLog::Error(GameLog::SERVICES(), "Could not resolve all dependencies:",
                                   DependencyStatusName(status.load()));
                    Finish();
                    return;
                }
                GameLog::Print(GameLog::SERVICES(), "Service Available");
                callback();
            },
            lifetime);
    });
}

void ServicesController::InitRemoteConfigDefaults(std::function<void()> callback) {
    // With no provider set, an empty set of defaults is passed and the chain goes on.
    RemoteDefaults defaults = getRemoteConfifDefaults ? getRemoteConfifDefaults() : RemoteDefaults{};
    Step("Remote config defaults", [&] {
        service.SetDefaults(defaults, Bound([callback = std::move(callback)] {
                                GameLog::Print(GameLog::SERVICES(),
                                               "RemoteConfig `Defaults`configured and ready!");
                                callback();
                            }));
    });
}

void ServicesController::InitRemoteConfig(std::function<void()> callback) {
    // The lambda moves callback out when it runs, so it can serve one answer only.
    InitRemoteConfigDefaults(
        [this, callback = std::move(callback)]() mutable { FetchConfig(std::move(callback)); });
}

void ServicesController::FetchConfig(std::function<void()> callback) {
    Step("Remote config fetch", [&] {
        service.Fetch(Bound([this, callback = std::move(callback)](FetchTaskResult result) {
            if (result.canceled)
                GameLog::Print(GameLog::SERVICES(), "Fetch canceled.");
            else if (result.faulted)
                GameLog::Print(GameLog::SERVICES(), "Fetch encountered an error.");
            else if (result.completed)
                GameLog::Print(GameLog::SERVICES(), "Fetch completed successfully!");

            // The flags of result only choose a log line; which way the chain goes is decided by
            // the status in Info().
            FetchInfo info = service.Info();
            switch (info.lastFetchStatus) {
            case LastFetchStatus::Success:
                Step("Remote config activation", [&] {
                    service.Activate(Bound([info, callback] {
                        GameLog::Print(GameLog::SERVICES(), "Remote data loaded and ready (last fetch time " +
                                                                info.fetchTime.ToString() + ").");
                        callback();
                    }));
                });
                // The activation's answer calls callback. Breaking out to the call below would
                // finish start-up before the fetched values are active, and then continue the
                // chain a second time.
                return;
            case LastFetchStatus::Failure:
                if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                    GameLog::Print(GameLog::SERVICES(),
                                   "Fetch throttled until " +
                                       info.throttledEndTime.ToString("yyyy-MM-dd HH:mm:ss"));
                else if (info.lastFetchFailureReason == FetchFailureReason::Error)
                    GameLog::Print(GameLog::SERVICES(), "Fetch failed for unknown reason");
                break;
            case LastFetchStatus::Pending:
                GameLog::Print(GameLog::SERVICES(), "Latest Fetch call still pending.");
                break;
            }
            // Failure and Pending go on as well, so a fetch that brought nothing does not hold up
            // start-up.
            callback();
        }));
    });
}

void ServicesController::Finish() {
    // Both the chain and a failing Step end here; once start-up has finished, a further call
    // raises nothing.
    if (initialized) return;
    // Tells the outcome of the dependency check only: if the check answered Available and the
    // fetch then throws, this is still true.
    bool available = IsAvailable();
    try {
        onAvailable.Raise(available);
    } catch (const std::exception& e) {
        GameLog::Error(GameLog::SERVICES(), "onAvailable handler failed:", e.what());
    }
    // Set after the handlers, so whoever polls for true finds that they have already run, even if
    // one of them threw a standard exception.
    initialized = true;
    GameLog::Print(GameLog::SERVICES(), "Services initialized, available:", available);
}

void ServicesController::ResetData() {
    analytics.ResetAnalyticsData();
}

} // namespace korvel
