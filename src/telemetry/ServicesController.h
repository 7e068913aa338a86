#pragma once
// Starts the analytics and remote-configuration services together: the availability
// check, the built-in defaults, one fetch and its activation. Nothing is retried; the
// values settled here stay for the whole run. `Initialized` turns true when the start-up
// work has finished, whatever the outcome; start-up polls it once per frame.
//
// The availability check may answer on a worker thread. That thread only stores the answer;
// the main thread picks it up in the next frame and goes on from there, so the service's
// values are only ever touched on the main thread.

#include <atomic>
#include <functional>
#include <memory>

#include "platform/Event.h"
#include "platform/Lifetime.h"
#include "platform/Scheduler.h"
#include "telemetry/IRemoteConfigService.h"

namespace korvel {

class IAnalyticsService;

class ServicesController {
public:
    ServicesController(IRemoteConfigService& service, IAnalyticsService& analytics);
    ~ServicesController();
    ServicesController(const ServicesController&) = delete;
    ServicesController& operator=(const ServicesController&) = delete;

    // The controller of this run (or test); null when there is none.
    static ServicesController* Current();
    // The start-up work of the current controller has finished.
    static bool Initialized();
    // The current controller's availability check answered "available".
    static bool Available();

    // Supplies the built-in defaults; set by the application root when it is created.
    std::function<RemoteDefaults()> getRemoteConfifDefaults;
    // Told once at the end of start-up with the availability.
    Event<bool> onAvailable;

    void Init();
    // Forgets this install's analytics data (delete my data).
    void ResetData();

    void InitApp(std::function<void()> callback);
    void InitRemoteConfigDefaults(std::function<void()> callback);
    void InitRemoteConfig(std::function<void()> callback);
    void FetchConfig(std::function<void()> callback);

    DependencyStatus dependencyStatus() const { return status.load(); }
    bool IsInitialized() const { return initialized.load(); }
    bool IsAvailable() const { return status.load() == DependencyStatus::Available; }
    IRemoteConfigService& Service() { return service; }

private:
    struct Answer {
        std::atomic<bool> arrived{false};
        std::atomic<DependencyStatus> status{DependencyStatus::UnavailableDisabled};
    };
    // Runs a step's call; a throw is logged and ends start-up, so the wait never hangs.
    template <class F> void Step(const char* what, F&& call);
    // Wraps a service answer so that it is dropped once this controller is gone.
    template <class F> auto Bound(F&& f);
    void Finish();

    IRemoteConfigService& service;
    IAnalyticsService& analytics;
    std::atomic<DependencyStatus> status{DependencyStatus::UnavailableDisabled};
    std::atomic<bool> initialized{false};
    std::shared_ptr<Answer> answer;
    ScopedTask waitForAnswer;
    Lifetime lifetime;
    ServicesController* previous = nullptr;
};

} // namespace korvel
