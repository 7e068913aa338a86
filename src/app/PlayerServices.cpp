/*
 * Puts a null object into each player service slot that is still empty and leaves a given service
 * as it is.
 */
#include "app/PlayerServices.h"

#include "ads/NullAdvertising.h"
#include "services/NullAboutDialog.h"
#include "services/NullConsent.h"
#include "services/NullCrossPromotion.h"
#include "services/NullRatingPrompt.h"

namespace korvel {

namespace {
// Service is deduced from the slot, so a call names only the null type.
template <class Null, class Service> void Fill(std::unique_ptr<Service>& service) {
    if (!service) service = std::make_unique<Null>();
}
} // namespace

void PlayerServices::InstallNullObjects() {
    Fill<NullAdvertising>(advertising);
    Fill<NullRatingPrompt>(rating);
    Fill<NullConsent>(consent);
    Fill<NullAboutDialog>(about);
    Fill<NullCrossPromotion>(crossPromotion);
}

} // namespace korvel
