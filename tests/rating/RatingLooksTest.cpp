// The rating and update dialogs in two themes, three languages, a tall phone and a tablet.

#include "rating/RateMePopup.h"
#include "rating/ServiceDialogLooks.h"
#include "rating/UpdateAlertPopup.h"
#include "ui/Popup.h"

namespace korvel {
namespace {

using RatingLooks = ServiceDialogLooks;

TEST_P(RatingLooks, TheRatingAndUpdateDialogsShowEveryLabelWhole) {
    for (int theme : {0, 1}) {
        Look(
            "rateme",
            [] {
                Popup::OpenByType<RateMePopup>();
                return static_cast<BasePopup*>(Popup::GetByType<RateMePopup>());
            },
            theme);
        Look(
            "update",
            [] {
                Popup::OpenByType<UpdateAlertPopup>();
                return static_cast<BasePopup*>(Popup::GetByType<UpdateAlertPopup>());
            },
            theme);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RatingLooks,
                         ::testing::Values(LookShape{"en", 1080, 2400}, LookShape{"de", 1080, 2400},
                                           LookShape{"ja", 1080, 2400}, LookShape{"en", 1536, 2048},
                                           LookShape{"de", 1536, 2048}, LookShape{"ja", 1536, 2048}),
                         LookShapeName);

// The largest text size in the long, a Cyrillic and a CJK language, on the reference phone,
// a tall phone and a tablet.
INSTANTIATE_TEST_SUITE_P(LargestText, RatingLooks,
                         ::testing::Values(LookShape{"de", 1080, 1920, 130}, LookShape{"ru", 1080, 1920, 130},
                                           LookShape{"ja", 1080, 1920, 130}, LookShape{"de", 1080, 2400, 130},
                                           LookShape{"ru", 1080, 2400, 130}, LookShape{"de", 1536, 2048, 130},
                                           LookShape{"ja", 1536, 2048, 130}),
                         LookShapeName);

} // namespace
} // namespace korvel
