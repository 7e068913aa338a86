// The access-code pad and the developer console's three pages in two themes, three
// languages, a tall phone and a tablet.

#include <string>

#include "console/ConsoleCodePopup.h"
#include "console/DeveloperConsolePopup.h"
#include "core/Wallet.h"
#include "log/GameLog.h"
#include "rating/ServiceDialogLooks.h"
#include "ui/Popup.h"

namespace korvel {
namespace {

using ConsoleLooks = ServiceDialogLooks;

TEST_P(ConsoleLooks, ThePadAndTheConsolePagesShowEveryLabelWhole) {
    // An error among the lines, a long word, a line of kilobytes and a long one that wraps.
    GameLog::Error(GameLog::DATA(), "Settings file settings.json is corrupt; starting with empty settings");
    GameLog::Print(GameLog::DATA(), "Body:", std::string(3000, 'x'));
    GameLog::Print(GameLog::UI(),
                   "A long line of the log, long enough that it has to wrap onto a second line "
                   "within the console's card on every screen");
    for (int theme : {0, 1}) {
        Look(
            "console_pad",
            [] {
                Popup::OpenByType<ConsoleCodePopup>();
                return static_cast<BasePopup*>(Popup::GetByType<ConsoleCodePopup>());
            },
            theme,
            [](BasePopup& popup) {
                auto& pad = static_cast<ConsoleCodePopup&>(popup);
                for (int digit : {4, 0, 2})
                    pad.OnDigit(digit);
            });
        for (int page :
             {DeveloperConsolePopup::LOG, DeveloperConsolePopup::CONFIG, DeveloperConsolePopup::COUNTERS})
            Look(
                "console_page" + std::to_string(page),
                [] {
                    Popup::OpenByType<DeveloperConsolePopup>();
                    return static_cast<BasePopup*>(Popup::GetByType<DeveloperConsolePopup>());
                },
                theme,
                [page](BasePopup& popup) { static_cast<DeveloperConsolePopup&>(popup).ShowPage(page); });
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ConsoleLooks,
                         ::testing::Values(LookShape{"en", 1080, 2400}, LookShape{"de", 1080, 2400},
                                           LookShape{"ja", 1080, 2400}, LookShape{"en", 1536, 2048},
                                           LookShape{"de", 1536, 2048}, LookShape{"ja", 1536, 2048}),
                         LookShapeName);

// The largest text size in the long, a Cyrillic and a CJK language, on the reference phone,
// a tall phone and a tablet.
INSTANTIATE_TEST_SUITE_P(LargestText, ConsoleLooks,
                         ::testing::Values(LookShape{"de", 1080, 1920, 130}, LookShape{"ru", 1080, 1920, 130},
                                           LookShape{"ja", 1080, 1920, 130}, LookShape{"de", 1080, 2400, 130},
                                           LookShape{"ru", 1080, 2400, 130}, LookShape{"de", 1536, 2048, 130},
                                           LookShape{"ja", 1536, 2048, 130}),
                         LookShapeName);

} // namespace
} // namespace korvel
