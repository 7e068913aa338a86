#pragma once
// One completion, from the solved board to the next screen: opens the result dialog,
// saves once its reveal has ended, and leads from its buttons to a screen. The advert
// between the dialog and the next screen is asked for once; the screen switch starts
// once, so later presses do nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Event.h"

namespace korvel {

class BasePopup;
class BaseWinPopup;
class CompletePopup;
class Level;

class ShowComplete : public std::enable_shared_from_this<ShowComplete> {
public:
    // Real seconds between an advert that was shown and the screen switch.
    static constexpr double AFTER_ADVERT = 0.68;

    bool isShowAds = false;
    bool changeStart = false;
    std::optional<std::string> adUnit;

    void Show(std::shared_ptr<Level> level, std::function<void()> completeCallback);
    void ShowDefault(CompletePopup& dialog, const std::shared_ptr<Level>& level);
    void ShowAdsAndGoToScene(BasePopup& dialog, const std::string& sceneName);
    // Closes the dialog at once when the play screen has been left (one time).
    static EventToken CloseDialogCallback(BasePopup& dialog);

private:
    void GoToScene(BasePopup* dialog, const std::string& sceneName);
    void AfterReveal(BaseWinPopup& dialog);
};

} // namespace korvel
