/*
 * Decides which interstitial placement is due and whether the banner may appear. The calls on the
 * running app read the counters, the sound switch and the device afresh each time and hand them to
 * the plain rule functions. Nothing is cached; the only thing written is the skip flag.
 */
#include "ads/AdsAvailable.h"

#include "ads/Ads.h"
#include "ads/AdsPlacements.h"
#include "core/Wallet.h"
#include "platform/Engine.h"
#include "sound/SoundPlayer.h"

namespace korvel {

std::optional<std::string> AdsAvailable::ChooseInterstitialUnit(int n, bool mute) {
    // Keeps 0 and 1 from the tests below, which they would pass: 0 % 12 is 0, and for n = 1 so is
    // (n - 1) % 16.
    if (n <= 2) return std::nullopt;
    // Stands before the every-third test, which also matches at n = 49, as 48 divides by both 16
    // and 3.
    if ((n - 1) % 16 == 0) return Int30Unit(mute);
    if (n % 12 == 0) return std::string(AdsPlacements::INTERSTITIAL_DISPLAY);
    if ((n - 1) % 3 == 0) return n == 4 ? std::string(AdsPlacements::INTERSTITIAL_DISPLAY) : IntUnit(mute);
    return std::nullopt;
}

bool AdsAvailable::IsMuted(bool soundOn, std::optional<MediaVolume> volume) {
    if (!soundOn) return true;
    return volume && volume->max > 0 && volume->current == 0;
}

std::string AdsAvailable::IntUnit(bool mute) {
    return mute ? AdsPlacements::INTERSTITIAL_MUTE : AdsPlacements::INTERSTITIAL;
}

std::string AdsAvailable::Int30Unit(bool mute) {
    return mute ? AdsPlacements::INTERSTITIAL_30_MUTE : AdsPlacements::INTERSTITIAL_30;
}

bool AdsAvailable::IsBannerAllowed(const BannerFacts& facts) {
    if (!facts.isOn || !facts.initialized) return false;
    bool forbidden = (facts.screenWidth == NO_BANNER_WIDTH && facts.screenHeight == NO_BANNER_HEIGHT) ||
                     (facts.screenWidth == NO_BANNER_HEIGHT && facts.screenHeight == NO_BANNER_WIDTH);
    return !forbidden && facts.gamesTotal > 1;
}

bool AdsAvailable::CheckInterstitial() {
    if (!Ads::IsReady()) return false;
    // Readiness is tested first, so a skip is not spent while no advert could be shown anyway.
    if (Wallet::GetCount(SKIP_ADS, 0) == 1) {
        Wallet::Set(SKIP_ADS, 0);
        return false;
    }
    return true;
}

std::optional<std::string> AdsAvailable::GetInterstitialUnit() {
    // Runs before the count is looked at, so a skip is also spent at a count such as 5, which gets
    // no placement.
    if (!CheckInterstitial()) return std::nullopt;
    return ChooseInterstitialUnit(Wallet::GetCount(GAMES_TOTAL, 0), IsMute());
}

bool AdsAvailable::IsMute() {
    Engine* engine = Engine::Current();
    // Without an engine the volume counts as unreported and the sound switch alone decides.
    return IsMuted(SoundPlayer::IsOn(), engine ? engine->GetDevice().MediaVolume() : std::nullopt);
}

std::string AdsAvailable::GetInt() {
    return IntUnit(IsMute());
}

std::string AdsAvailable::GetInt30() {
    return Int30Unit(IsMute());
}

std::string AdsAvailable::GetDisplay() {
    return AdsPlacements::INTERSTITIAL_DISPLAY;
}

bool AdsAvailable::IsBannerAvailableForDisplay() {
    Engine* engine = Engine::Current();
    BannerFacts facts;
    facts.isOn = Ads::IS_ON;
    facts.initialized = Ads::IsReady();
    facts.screenWidth = engine ? engine->GetDevice().ScreenWidth() : 0;
    facts.screenHeight = engine ? engine->GetDevice().ScreenHeight() : 0;
    facts.gamesTotal = Wallet::GetCount(GAMES_TOTAL, 0);
    return IsBannerAllowed(facts);
}

} // namespace korvel
