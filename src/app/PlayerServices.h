#pragma once
// The player services whose subsystems are still to come, each behind its interface:
// advertising, the rating prompt, consent, the about dialog and the other games' list (the
// leaderboard is the game services' own, installed by the root over them). The root installs a null object for every one not given, which does what
// the app does without that subsystem.

#include <memory>

#include "ads/IAdvertising.h"
#include "services/IAboutDialog.h"
#include "services/IConsent.h"
#include "services/ICrossPromotion.h"
#include "services/IRatingPrompt.h"

namespace korvel {

struct PlayerServices {
    std::unique_ptr<IAdvertising> advertising;
    std::unique_ptr<IRatingPrompt> rating;
    std::unique_ptr<IConsent> consent;
    std::unique_ptr<IAboutDialog> about;
    std::unique_ptr<ICrossPromotion> crossPromotion;

    // Every service not given gets its null object.
    void InstallNullObjects();
};

} // namespace korvel
