#pragma once
// A short paged explanation of the daily challenges, shown once: two panels the player
// swipes through or steps through with the button, which reads "Next" before the last panel
// and "OK" on it (and there closes the dialog). The back key closes it.

#include <string>

#include "ui/BasePopup.h"
#include "ui/IPageScrollerDelegate.h"

namespace korvel {

class Button;
class PageScroller;
class Text;

class TutorialDailyPopup : public BasePopup, public IPageScrollerDelegate {
public:
    static constexpr const char* TYPE_NAME = "TutorialDailyPopup";
    static constexpr int PANELS = 2;

    TutorialDailyPopup() : BasePopup(TYPE_NAME) {}

    Text* titleText = nullptr;
    Button* buttonNext = nullptr;
    Text* nextText = nullptr;
    Text *info1Text = nullptr, *info2Text = nullptr;
    PageScroller* scrollSnap = nullptr;
    std::string nextValue, okValue;
    bool playClick = false; // the last panel change came from the button

    void Start() override;
    int CurrentPanel() const;

    void OnPanelChanged(int index);
    void OnClickNext();

    int GetNumberOfCells(PageScroller&) override { return PANELS; }
    void OnCellFill(Node& page, int index) override;

    static BasePopup* Build(Node& holder);

private:
    void ShowButtonLabel(int panel);
};

} // namespace korvel
