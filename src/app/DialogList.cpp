/*
 * Builds the table from which the interface makes its dialogs, one entry per dialog type. Most
 * entries need only the type, while the settings and developer console entries carry a builder
 * that passes on their links. The app takes the result as its defaults: an entry given from
 * outside with the same assetId replaces one here, and others are appended.
 */
#include "app/DialogList.h"

#include "startup/LoadingPopup.h"
#include "about/PersonalPopup.h"
#include "consent/GDPRBlurPopup.h"
#include "consent/GdprPopup.h"
#include "consent/PrivacySettingsPopup.h"
#include "home/SelectModePopup.h"
#include "game/DailyAwardPopup.h"
#include "game/CompletePopup.h"
#include "game/LeavePopup.h"
#include "game/PausePopup.h"
#include "game/TutorialGamePopup.h"
#include "services/SettingsPopup.h"
#include "themechooser/ChooseThemePopup.h"
#include "ui/AlertPopup.h"
#include "daily/RestoreDailyPopup.h"
#include "daily/TutorialDailyPopup.h"
#include "records/AwardPopup.h"
#include "promotion/OurGamesPopup.h"
#include "rating/RateMePopup.h"
#include "rating/UpdateAlertPopup.h"
#include "console/ConsoleCodePopup.h"

namespace korvel {

// Builders run later, when a dialog is made, so they capture copies and do not refer to links. The
// about pointer is copied as a bare pointer, so its dialog must outlive the list. The braced list
// is copied into the vector, so entries and their captures must be copyable.
std::vector<AssetDictionary> DialogList(const DialogLinks& links) {
    SettingsLinks settings{links.about, links.openTutorial};
    return {
        AssetDictionary::Of<AlertPopup>(),
        AssetDictionary::Of<LoadingPopup>(),
        AssetDictionary::Of<SettingsPopup>([settings](Node& holder) { return SettingsPopup::Build(holder, settings); }),
        AssetDictionary::Of<ChooseThemePopup>(),
        AssetDictionary::Of<LeavePopup>(),
        AssetDictionary::Of<PausePopup>(),
        AssetDictionary::Of<TutorialGamePopup>(),
        AssetDictionary::Of<SelectModePopup>(),
        AssetDictionary::Of<CompletePopup>(),
        AssetDictionary::Of<DailyAwardPopup>(),
        AssetDictionary::Of<RestoreDailyPopup>(),
        AssetDictionary::Of<TutorialDailyPopup>(),
        AssetDictionary::Of<AwardPopup>(),
        AssetDictionary::Of<GDPRBlurPopup>(),
        AssetDictionary::Of<GdprPopup>(),
        AssetDictionary::Of<PrivacySettingsPopup>(),
        AssetDictionary::Of<PersonalPopup>(),
        AssetDictionary::Of<OurGamesPopup>(),
        AssetDictionary::Of<RateMePopup>(),
        AssetDictionary::Of<UpdateAlertPopup>(),
        AssetDictionary::Of<ConsoleCodePopup>(),
        AssetDictionary::Of<DeveloperConsolePopup>(
            [console = links.console](Node& holder) { return DeveloperConsolePopup::Build(holder, console); }),
    };
}

} // namespace korvel
