#pragma once
// The new-game dialog: one button per difficulty for the game type shown on home (the
// four largest boards behind an expander that starts collapsed), and, when the type's
// unfinished game has a saved position, a button that replays it from its start. Starting
// a new game abandons the unfinished one (its record's win streak ends). Opened from the
// completion flow it first shows an interstitial advertisement.

#include <functional>
#include <string>
#include <vector>

#include "platform/Ease.h"
#include "platform/Sequence.h"
#include "ui/BasePopup.h"

namespace korvel {

class Button;
class Group;
class IAdvertising;
class LayoutElement;
class Text;
class VerticalLayout;

class SelectModePopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "SelectModePopup";
    // The section's height while collapsed.
    static constexpr float COLLAPSED = 4;
    // The difficulties shown without expanding (Easy … Hard); the rest are the large boards.
    static constexpr int SMALL_SIZES = 4;
    // Seconds between an advertisement that was shown and the game starting.
    static constexpr float AFTER_AD_DELAY = 0.68f;

    SelectModePopup() : BasePopup(TYPE_NAME) {}

    Text* titleText = nullptr;
    Node* restart = nullptr;
    // One per difficulty from Easy, then the replay button last.
    std::vector<Button*> modes;
    std::vector<Text*> diffText;
    Text* restartText = nullptr;
    Text* lostNote = nullptr; // under the replay button: what choosing a size does
    Button* buttonClose = nullptr;
    // "3 × 3": a board's size as the dialog shows it.
    static std::string SizeLabel(int difficulty);
    Text* bigSizeText = nullptr;
    Group* sizeBossGroup = nullptr;
    VerticalLayout* verticalLayout = nullptr;
    LayoutElement* layoutElement = nullptr;
    Node* bigSizeHolder = nullptr;
    Node* bigSizeArrow = nullptr;
    std::vector<Group*> sizesGroup;
    bool restartActive = false;
    float height = 0;
    bool useAds = true;
    std::function<void()> onStart;
    bool isShowAds = false;
    std::string adUnit;
    float duration = 0.3f;
    Ease ease = Ease::OutCubic;
    Sequence sequence;
    bool show = false;

    // With `advertising` (the completion flow's opening) an interstitial comes before the
    // game; without, none does.
    void Setup(IAdvertising* advertising, std::function<void()> onStart);

    void Start() override;
    void OnDestroy() override;

    void OnClickMode(int index);
    void LoadGame(int index);
    void OnClickShowSize();

    // The template: builds the dialog under `holder`.
    static BasePopup* Build(Node& holder);

private:
    // Makes the chosen game current (apart from the dialog, which may be gone by then);
    // false when no game could be made.
    static bool StartLevel(int index, bool replay, const std::function<void()>& onStart);
    void MeasureSizes();
    // Lays the card out for the section's current preferred height.
    void ApplySectionHeight();
    void SetSizesAlpha(float alpha);

    IAdvertising* advertising = nullptr;
    Node* panel = nullptr;
    float collapsedCardHeight = 0; // the card with the section at COLLAPSED
};

} // namespace korvel
