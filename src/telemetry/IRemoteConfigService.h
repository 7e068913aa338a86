#pragma once
// The analytics and remote-configuration services' start-up side as the game sees it: the
// availability check, defaults, fetch, activation, typed values and the record of the
// last fetch. The availability answer may come on any thread; every other answer comes on
// the main thread.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/DateTime.h"

namespace korvel {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

// How the fetch request itself ended (checked in this order: canceled, faulted, completed).
struct FetchTaskResult {
    bool canceled = false;
    bool faulted = false;
    bool completed = false;
};

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    DateTime fetchTime;        // when the last successful fetch happened
    DateTime throttledEndTime; // when throttled: until when
};

// A remote value: a JSON boolean, integer, number or text.
using RemoteValue = nlohmann::json;
using RemoteDefaults = std::map<std::string, RemoteValue>;

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    // May throw when the check cannot even start; the answer may arrive on a worker thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) = 0;
    virtual void SetDefaults(const RemoteDefaults& defaults, std::function<void()> done) = 0;
    virtual void Fetch(std::function<void(FetchTaskResult)> done) = 0;
    virtual void Activate(std::function<void()> done) = 0;
    virtual FetchInfo Info() const = 0;

    // A default or an activated value is known for the key.
    virtual bool HasKey(const std::string& key) const = 0;
    // The activated value, else the default; none when the key is unknown.
    virtual std::optional<RemoteValue> GetValue(const std::string& key) const = 0;
};

} // namespace korvel
