#pragma once
// The game's own rating dialog: rate now (opens the game's store page and ends the prompts
// for good, and the next due interstitial is skipped), no (ends them for good), or cancel
// by the back key, the close control or the backdrop (asked again at a later prompt). Each
// answer is counted once ever in the counters store and raised once on the event hub.

#include <functional>
#include <string>

#include "ui/BasePopup.h"

namespace korvel {

class Button;
class Text;

class RateMePopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "RateMePopup";
    static constexpr const char* YES = "game.rateme.yes";
    static constexpr const char* NO = "game.rateme.no";
    static constexpr const char* CANCEL = "game.rateme.cancel";
    static constexpr const char* SKIP_ADS = "skip_ads";

    RateMePopup() : BasePopup(TYPE_NAME) {}

    Text* title = nullptr;
    Text* descr = nullptr;
    Text* yesRateItText = nullptr;
    Text* noText = nullptr;
    Button* buttonYes = nullptr;
    Button* buttonNo = nullptr;
    Button* buttonClose = nullptr;
    // Run when the matching choice is made; the rating flow leaves them unset.
    std::function<void()> yesCallback;
    std::function<void()> noCallback;
    std::function<void()> cancelCallback;
    // The game's page in the app store, opened by yes (empty: nothing opens).
    std::string storeUrl;

    void OnClickYes();
    void OnClickNo();
    void OnClickCancel();
    void OnEscape(bool& removeLast) override { OnClickCancel(); }

    // The template: builds the dialog under `holder` and raises the hub's rate show.
    static BasePopup* Build(Node& holder);

private:
    void Bind();
};

} // namespace korvel
