#pragma once
// The play screen around the board. Entering it announces the level, counts a fresh game,
// builds the board, shows the game tutorial the first time a game type is played, then
// starts the game: the timer runs and the back key is taken. During play it shows the game
// type, the running time and the move count and keeps the level's time and moves up to
// date. Settings, theme, pause and the leave question stop the timer while their dialog is
// open; so does the app going to the background. A solved board stops the timer, records
// the win and, once the celebration has ended, hands over to the completion flow. Every
// save of the document stores the live board of an unfinished game.
//
// A component on the "PlayScene" holder beside the interface's frame, whose header (back
// button, title) it takes over; its board, figures and controls go into the frame's body.

#include <functional>
#include <memory>
#include <string>

#include "core/GameNotifications.h"
#include "platform/CurrentInstance.h"
#include "platform/Event.h"
#include "platform/Scheduler.h"
#include "ui/IEscape.h"
#include "ui/IGameScene.h"

namespace korvel {

class BasePopup;
class Button;
class Level;
class Node;
class PlaySceneFrame;
class HintButton;
class PuzzleController;
class Text;
struct ScreenFrame;

class PlaySceneHandler : public IGameScene, public IPrepareScene, public IEscape {
public:
    static constexpr const char* SCENE = "PlayScene";

    // The one play screen of the app, or null.
    static PlaySceneHandler* Instance() { return CurrentInstance<PlaySceneHandler>::Get(); }

    // Puts the handler on the screen's holder, builds its content into the frame's page and
    // makes its dialogs known. The holder is the node the frame sits on.
    static PlaySceneHandler& Attach(Node& holder, PlaySceneFrame& frame);

    PuzzleController* puzzleController = nullptr;
    Button* buttonBack = nullptr;
    Button* buttonSettings = nullptr;
    Button* buttonTheme = nullptr;
    Button* buttonPause = nullptr;
    Button* buttonHint = nullptr;
    HintButton* hint = nullptr;
    // The pause button's pictures: `play` (shown while the game runs) and `pause`.
    Node* play = nullptr;
    Node* pause = nullptr;
    Text* levelText = nullptr;
    Text* timerText = nullptr;
    Text* movesText = nullptr;
    bool isComplete = false;
    bool isTimerActive = false;
    bool levelLoaded = false;

    // What the app wires in. The completion flow for a solved level, given the play
    // screen's completion action to run once its dialog is set up.
    std::function<void(std::shared_ptr<Level>, std::function<void()> completeCallback)> showComplete;
    // Opens a dialog and lets `setup` see it before it starts opening (so the play screen
    // can stop its timer while it is open).
    using OpenDialog = std::function<void(const std::function<void(BasePopup&)>& setup)>;
    OpenDialog openSettings;
    OpenDialog openTheme;
    // Shows (true) or hides the banner advert.
    std::function<void(bool)> setBanner;

    std::shared_ptr<Level> CurrentLevel() const;
    PuzzleController* GetPuzzleController() const { return puzzleController; }

    void OnAttach() override;
    void OnDestroy() override;
    void Update() override;

    void OnEnterScene() override { InitGame(); }
    bool OnScenePrepare() override { return levelLoaded || noLevel; }
    void OnWillLeaveScene() override;
    void OnLeaveScene() override { ResetGame(); }
    void OnEscape(bool& removeCurrent) override;

    void InitGame();
    void RestartGame();
    void ResetGame();
    void SetMovesText(int moves);
    void ShowBanner();
    void HideBanner();
    void OffTimer();
    void OnTimer();

    void OnClickBack();
    void OnClickSettings();
    void OnClickTheme();
    void OnClickPause();

private:
    void BuildLayout(ScreenFrame& frame);
    void LoadBoard(const std::shared_ptr<Level>& level);
    void FitBoard();
    void BuildHint(Button& button);
    void OnLevelLoaded();
    void OnTileMove(int moves);
    void OnSolved();
    void OnGameCompleted();
    void OnSave();
    void OnApplicationPause(bool paused);
    void MakeReady();
    void StartGame();
    void LeaveLevel();
    void QuitLevel(BasePopup& leaveDialog);
    // Stops the timer (and hides the banner) while the dialog is open; when it closes, the
    // timer goes on if it ran before, unless `*resume` was cleared meanwhile.
    void PauseFor(BasePopup& dialog, std::shared_ptr<bool> resume = std::make_shared<bool>(true));
    void ShowTime(float seconds);
    bool Solved() const;

    Node* boardArea = nullptr;
    bool noLevel = false; // entered without a playable level: the screen shows, empty
    bool pausedByApp = false;
    bool quitting = false;
    int shownSecond = -1;
    ScopedTask loadTask;
    ScopedTask readyTask;
    ScopedSubscription didEnterWait;
    ScopedSubscription leftWait;
    EventToken saveToken = 0;
    CurrentInstance<PlaySceneHandler> registration{this};
};

} // namespace korvel
