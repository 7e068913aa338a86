#pragma once
// One completion, from the solved board to the next screen: opens the result dialog (the
// daily award for a daily challenge), saves once its reveal has ended, and leads from its
// buttons to a screen. The advert between the dialog and the next screen is asked for
// once; the screen switch starts once, so later presses do nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Event.h"

namespace korvel {

class BasePopup;
class BaseWinPopup;
class CompletionFlow;
class CompletePopup;
class DailyAwardPopup;
class DailyDay;
class IAdvertising;
class IRatingPrompt;
class Level;

class ShowComplete : public std::enable_shared_from_this<ShowComplete> {
public:
    // Real seconds between an advert that was shown and the screen switch.
    static constexpr double AFTER_ADVERT = 0.68;

    // Takes the flow's services and its wiring as they stand now.
    explicit ShowComplete(const CompletionFlow& flow);

    bool isShowAds = false;
    bool changeStart = false;
    std::optional<std::string> adUnit;

    void Show(std::shared_ptr<Level> level, std::function<void()> completeCallback);
    void ShowDefault(CompletePopup& dialog, const std::shared_ptr<Level>& level);
    void ShowDaily(DailyAwardPopup& dialog, const std::shared_ptr<Level>& level);
    void ShowAdsAndGoToScene(BasePopup& dialog, const std::string& sceneName);
    // Switches to the daily screen without a fade and hands it the dialog there; `day`
    // may be null.
    void ShowAdsAndGoToDailyScene(BasePopup& dialog, const DailyDay* day, int dayNumber);
    // Closes the dialog at once when the play screen has been left (one time).
    static EventToken CloseDialogCallback(BasePopup& dialog);

private:
    using Finish = std::function<void(ShowComplete& self, BasePopup* dialog)>;
    // The advert (once), then `finish`.
    void ShowAdsThen(BasePopup& dialog, Finish finish);
    void GoToScene(BasePopup* dialog, const std::string& sceneName);
    void GoToDailyScene(BasePopup* dialog, bool completed, int dayNumber);
    void AfterReveal(BaseWinPopup& dialog);
    // A control's action: logs the click, then leaves for `sceneName`.
    std::function<void()> LeaveTo(BasePopup& dialog, const char* control, std::string sceneName);
    // Runs `action` on the dialog, while it lives, the first time `event` names
    // `sceneName` (empty: any screen).
    static EventToken OnceWithDialog(Event<const std::string&>& event, BasePopup& dialog,
                                     std::string sceneName, std::function<void(BasePopup&)> action);

    IAdvertising& advertising;
    IRatingPrompt& rating;
    std::function<void(std::function<void()> onStart)> openNewGame;
    std::function<void(BasePopup& dialog, bool completed, int dayNumber)> handOverDailyDialog;
};

} // namespace korvel
