#pragma once
// The advertising SDK as the driver talks to it: initialisation with a game identifier,
// privacy metadata, load and show of placements with their listeners, and the banner. The
// desktop's house-ad driver (HouseAdsSdk) stands behind it; a network's SDK can replace it
// without a change above. Every answer comes on the main thread; the listeners given must
// outlive the SDK object (the driver owns both and lets the SDK go first).

#include <functional>
#include <string>

namespace korvel {

// How the SDK says a shown advert ended.
enum class AdsSdkCompletionState { SKIPPED, COMPLETED, UNKNOWN };

inline const char* AdsSdkCompletionStateName(AdsSdkCompletionState state) {
    switch (state) {
    case AdsSdkCompletionState::SKIPPED: return "SKIPPED";
    case AdsSdkCompletionState::COMPLETED: return "COMPLETED";
    case AdsSdkCompletionState::UNKNOWN: break;
    }
    return "UNKNOWN";
}

// The result the driver reports for a show that failed or that the SDK never started.
inline constexpr const char* ADS_SHOW_FAILED = "FAILED";

class IAdsInitializationListener {
public:
    virtual ~IAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
};

class IAdsLoadListener {
public:
    virtual ~IAdsLoadListener() = default;
    virtual void OnAdsAdLoaded(const std::string& unit) = 0;
    virtual void OnAdsFailedToLoad(const std::string& unit, const std::string& error, const std::string& message) = 0;
};

class IAdsShowListener {
public:
    virtual ~IAdsShowListener() = default;
    virtual void OnAdsShowFailure(const std::string& unit, const std::string& error, const std::string& message) = 0;
    virtual void OnAdsShowStart(const std::string& unit) = 0;
    virtual void OnAdsShowClick(const std::string& unit) = 0;
    virtual void OnAdsShowComplete(const std::string& unit, AdsSdkCompletionState state) = 0;
};

enum class AdsBannerPosition { BOTTOM_CENTER, TOP_CENTER };

struct AdsBannerOptions {
    std::function<void()> showCallback;
    std::function<void()> hideCallback;
    std::function<void()> clickCallback;
};

struct AdsBannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;

    virtual bool IsSupported() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetMetaData(const std::string& category, const std::string& key, const std::string& value) = 0;
    virtual void Initialize(const std::string& gameId, bool testMode, IAdsInitializationListener* listener) = 0;
    virtual void Load(const std::string& unit, IAdsLoadListener* listener) = 0;
    virtual void Show(const std::string& unit, IAdsShowListener* listener) = 0;

    virtual void SetBannerPosition(AdsBannerPosition position) = 0;
    virtual void LoadBanner(const std::string& unit, AdsBannerLoadOptions options) = 0;
    virtual void ShowBanner(const std::string& unit, AdsBannerOptions options) = 0;
    // Hides the banner; `destroy` also drops it (the driver only hides).
    virtual void HideBanner(bool destroy) = 0;
};

} // namespace korvel
