#pragma once
// The home screen's handler: a snapping pager with one page per game type, the continue
// area for the shown type's unfinished game, and the way into a new game. The screen's one
// handler and back-key receiver; MainSceneLayout.cpp lays its page out. Taps on new game
// and continue are ignored while the pager moves.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/GameType.h"
#include "ui/IEscape.h"
#include "ui/IGameScene.h"
#include "ui/IPageScrollerDelegate.h"

namespace korvel {

class BasePopup;
class Button;
class DailyView;
class Node;
class OurGamesController;
class PageScroller;
class Text;

class MainSceneHadler : public IGameScene,
                        public IPrepareScene,
                        public IEscape,
                        public IPageScrollerDelegate {
public:
    static constexpr const char* SCENE = "MainScene";
    static constexpr int TYPE_COUNT = 3;

    Button* buttonSettings = nullptr;
    Button* buttonTheme = nullptr;
    Node* titleText = nullptr;
    PageScroller* modeSnap = nullptr;
    Button* buttonNextType = nullptr;
    Button* buttonPreviousType = nullptr;
    Button* buttonNew = nullptr;
    Node* continueGroup = nullptr;
    Button* buttonContinue = nullptr;
    Text* newGameText = nullptr;
    Text* continueText = nullptr;
    Text* gridSize = nullptr;
    Text* timeContinue = nullptr;
    Text* movesContinue = nullptr;
    DailyView* dailyView = nullptr; // the daily card at the top
    OurGamesController* ourGames = nullptr; // the other games' entry at the bottom
    // The names of the three types; the pager's pages show them (its two page objects are
    // refilled as it pages).
    std::string classicText, snakeText, spiralText;
    bool selecting = false;
    bool init = false;
    // The settings key of the type home showed last, kept across runs.
    static constexpr const char* LAST_TYPE_KEY = "home.last_type";

    // Open the settings and theme dialogs (set by their owner).
    std::function<void()> openSettings;
    std::function<void()> openTheme;
    // Opens the leave dialog (set by the dialog's owner); the back key on home calls it.
    std::function<void()> openLeaveDialog;
    // The list of the maker's other games (set by its owner): the counters that mark each
    // badge as seen, the badge's switch, and the entry's set-up on entering home (given
    // whether the badge shows).
    std::vector<std::string> badgeIds;
    std::function<void(bool on)> setOurGamesBadge;
    std::function<void(bool badge)> initOurGames;
    // The badge has been dealt with in this run.
    bool badgeChecked = false;

    // Lays the page out into the screen's content node and wires its buttons.
    void Build(Node& content);

    void Start() override;

    void OnEnterScene() override;
    void OnLeaveScene() override;
    bool OnScenePrepare() override { return init; }
    // Asks the leave dialog; the screen stays the back key's receiver.
    void OnEscape(bool& removeLast) override;

    void OnClickNewGame();
    void OnClickContinue();
    void OnClickTheme();
    void OnClickSettings();
    void OnClickNextType();
    void OnClickPreviousType();
    void OnPanelChanged(int index);
    void onPanelSelecting();
    void onPanelSelected();

    void InitContinueButton(GameType gameType);
    void CheckModeButtons();
    // Shows the badge once a run, after the first game, while a badge id is still unseen.
    bool CheckOurGamesBadges();

    int GetNumberOfCells(PageScroller&) override { return TYPE_COUNT; }
    void OnCellFill(Node& page, int index) override;

    // Saves the game as soon as `dialog` (the leave dialog on home) has opened.
    static void SaveWhenOpened(BasePopup& dialog);
    // "mm:ss", or "h:mm:ss" from an hour on.
    static std::string ShortTime(float seconds);

private:
    bool typeRestored = false; // the stored type was read on the first visit
    void BuildLayout(Node& content);
    Node& BuildPager(Node& body, float height);
    void BuildBottom(Node& body);
    const std::string& TypeName(int index) const;
    void RefillPages();
};

} // namespace korvel
