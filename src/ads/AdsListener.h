#pragma once
// The per-format listeners of the advertising SDK, made together when the driver starts.

#include "ads/InterstitialAdHandler.h"
#include "ads/RewardedAdHandler.h"

namespace korvel {

struct AdsListener {
    InterstitialAdHandler interstitial;
    RewardedAdHandler rewarded;
};

} // namespace korvel
