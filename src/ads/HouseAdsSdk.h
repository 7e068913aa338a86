#pragma once
// The desktop's advertising SDK: house adverts drawn by the game itself, with the calls,
// placements and answers of a network's SDK, so the driver above cannot tell the two
// apart. An interstitial or rewarded show puts up the full-screen card (HouseAdCard) and
// completes when the player closes it; the banner fills the strip the play screen leaves
// for it at its bottom and answers a tap with the click callback of its show. How long a
// load takes and how often each step fails come from the settings (HouseAdsSettings), so
// every failure path can be brought about.
//
// Every call is answered, at the earliest on the next frame, as a network's SDK answers
// later too: a load with loaded or failed, a show with start and complete or with failure.
// Every step is logged on the ADS tag.

#include <functional>
#include <random>
#include <set>
#include <string>

#include "ads/HouseAdsSettings.h"
#include "ads/IAdsSdk.h"
#include "platform/Lifetime.h"
#include "platform/Node.h"

namespace korvel {

struct HouseAdsHost {
    // The layer the full-screen card goes on (above the interface and its input switch).
    std::function<Node*()> cardLayer;
    // The strip the play screen leaves for the banner; none: no banner can show.
    std::function<Node*()> bannerSlot;
};

class HouseAdsSdk final : public IAdsSdk {
public:
    static constexpr const char* BANNER_NODE = "HouseBanner";

    HouseAdsSdk(HouseAdsSettings settings, HouseAdsHost host, uint32_t seed = 1);
    ~HouseAdsSdk() override;

    bool IsSupported() const override { return true; }
    bool IsInitialized() const override { return initialized; }
    void SetMetaData(const std::string& category, const std::string& key, const std::string& value) override;
    void Initialize(const std::string& gameId, bool testMode, IAdsInitializationListener* listener) override;
    void Load(const std::string& unit, IAdsLoadListener* listener) override;
    void Show(const std::string& unit, IAdsShowListener* listener) override;

    void SetBannerPosition(AdsBannerPosition position) override { bannerPosition = position; }
    void LoadBanner(const std::string& unit, AdsBannerLoadOptions options) override;
    void ShowBanner(const std::string& unit, AdsBannerOptions options) override;
    void HideBanner(bool destroy) override;

    const HouseAdsSettings& Settings() const { return settings; }
    // What is up now, for the app's state: the card's unit and countdown, the banner.
    bool CardShown() const;
    bool BannerShown() const;
    std::string CardUnit() const;
    float CardRemaining() const;

private:
    // The next frame, while this SDK lives.
    void Later(double seconds, std::function<void()> action);
    bool Fails(float rate);

    HouseAdsSettings settings;
    HouseAdsHost host;
    std::mt19937 random;
    bool initializing = false;
    bool initialized = false;
    bool bannerLoaded = false;
    AdsBannerPosition bannerPosition = AdsBannerPosition::BOTTOM_CENTER;
    std::set<std::string> loadedUnits;
    NodeRef card;
    NodeRef banner;
    std::function<void()> bannerClick;
    Lifetime lifetime;
};

} // namespace korvel
