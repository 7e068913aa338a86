/*
 * Records what is sent to analytics and plays back scripted answers for remote configuration, so
 * tests need neither real service. FakeRemoteConfig serves the start-up sequence of availability
 * check, defaults, fetch and activation, and server values become readable once Activate() has
 * copied them. Tests set the scripted fields before start-up, because a worker thread may read the
 * status.
 */
#pragma once
// Test stand-ins for the analytics and remote-configuration services.

#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/TestApp.h"
#include "telemetry/IAnalyticsService.h"
#include "telemetry/IRemoteConfigService.h"

namespace korvel {

struct RecordedEvent {
    std::string name;
    AnalyticsParameters parameters;
    bool operator==(const RecordedEvent&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RecordedEvent.
inline void PrintTo(const RecordedEvent& event, std::ostream* out) {
    *out << event.name << "(";
    for (const auto& p : event.parameters) {
        *out << p.name << "=";
        std::visit([out](const auto& v) { *out << v; }, p.value);
        *out << " ";
    }
    *out << ")";
}

class AnalyticsRecorder : public IAnalyticsService {
public:
    std::vector<RecordedEvent> events;
    int resets = 0;
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        events.push_back({name, parameters});
    }
    void ResetAnalyticsData() override { ++resets; }
};

// Scriptable services. The availability answer comes from a worker thread (or at once on the
// calling thread with answerOnWorker off); every other answer comes at once.
class FakeRemoteConfig : public IRemoteConfigService {
public:
    DependencyStatus status = DependencyStatus::Available;
    bool answerOnWorker = true;
    bool checkThrows = false;
    // A completed fetch. The tests use {true, false, false} for a cancelled one and {false, true,
    // false} for a failed one.
    FetchTaskResult fetchResult{false, false, true};
    FetchInfo info{
        LastFetchStatus::Success, FetchFailureReason::Invalid, DateTime(2026, 3, 9, 17, 5, 42), {}};
    RemoteDefaults serverValues;

    RemoteDefaults defaults;
    RemoteDefaults active;
    std::thread::id answeredOn;
    int fetches = 0;

    ~FakeRemoteConfig() override {
        // Destroying a thread that is still joinable ends the program, and the worker uses this
        // object's fields.
        if (worker.joinable()) worker.join();
    }

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) override {
        // Thrown before any answer, so the callback is not called.
        if (checkThrows) throw std::runtime_error("services missing");
        if (!answerOnWorker) {
            answeredOn = std::this_thread::get_id();
            answer(status);
            return;
        }
        // One check per object: assigning over a thread that is still joinable would end the
        // program.
        worker = std::thread([this, answer] {
            answeredOn = std::this_thread::get_id();
            answer(status);
        });
    }
    void SetDefaults(const RemoteDefaults& values, std::function<void()> done) override {
        defaults = values;
        done();
    }
    void Fetch(std::function<void(FetchTaskResult)> done) override {
        ++fetches;
        done(fetchResult);
    }
    void Activate(std::function<void()> done) override {
        active = serverValues;
        done();
    }
    FetchInfo Info() const override { return info; }
    bool HasKey(const std::string& key) const override { return active.count(key) || defaults.count(key); }
    std::optional<RemoteValue> GetValue(const std::string& key) const override {
        // Activated server values hide defaults of the same key.
        if (auto it = active.find(key); it != active.end()) return it->second;
        if (auto it = defaults.find(key); it != defaults.end()) return it->second;
        return std::nullopt;
    }

private:
    std::thread worker;
};

} // namespace korvel
