#pragma once
// The play screen around the board. Entering it announces the level, counts a fresh game,
// builds the board, shows the game tutorial the first time a game type is played, then
// starts the game: the timer runs and the back key is taken. During play it shows the game
// type, the running time (unless the player chose relaxed play) and the move count. Undo and
// redo take moves back and play them again; holding the eye shows the goal order. Settings, theme, pause and the leave question
// stop the timer while their dialog is open; so does the app going to the background. A
// solved board stops the timer, records the win, drops the finished game from the level
// history and saves at once, so a process killed during the celebration loses nothing; once
// the celebration has ended it hands over to the completion flow.
//
// The game itself is one GameSession owned here: the board animates its taps, the timer
// adds to its time, and every save reads the unfinished game from it (the level history
// holds a pointer to it while the board is up).
//
// The screen's one handler and its one back-key receiver; PlaySceneLayout.cpp lays out its
// header, figures, board and controls.

#include <functional>
#include <memory>
#include <string>

#include "board/GameSession.h"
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
class HintButton;
class PuzzleController;
class Text;

class PlaySceneHandler : public IGameScene, public IPrepareScene, public IEscape {
public:
    static constexpr const char* SCENE = "PlayScene";

    // The one play screen of the app, or null.
    static PlaySceneHandler* Instance() { return CurrentInstance<PlaySceneHandler>::Get(); }

    // Lays the page out into the screen's content node.
    void Build(Node& content);

    PuzzleController* puzzleController = nullptr;
    Button* buttonBack = nullptr;
    Button* buttonSettings = nullptr;
    Button* buttonTheme = nullptr;
    Button* buttonPause = nullptr;
    Button* buttonHint = nullptr;
    // Take a move back and play it again; they look disabled when there is nothing to do.
    Button* buttonUndo = nullptr;
    Button* buttonRedo = nullptr;
    // Held down, it shows the goal order over the board; released, the board again.
    Button* buttonPeek = nullptr;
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
    // Whether a banner may show now: when it may, the board and the controls make room for
    // it at the bottom when the board is built, so the banner never covers them.
    std::function<bool()> bannerAvailable;
    // The strip at the bottom the banner fills; without room for a banner it is off.
    Node* bannerStrip = nullptr;

    std::shared_ptr<Level> CurrentLevel() const;
    PuzzleController* GetPuzzleController() const { return puzzleController; }
    // The game on the board (empty before the first board is built).
    const GameSession& Session() const { return session; }
    GameSession& Session() { return session; }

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
    void OnClickUndo();
    void OnClickRedo();
    // Shows or takes away the goal order over the board.
    void Peek(bool on);
    // Undo and redo look enabled exactly when they can do something.
    void RefreshUndoButtons();
    // The timer's figure hides in relaxed play (the time still runs and is recorded).
    void ShowTimerFigure();

private:
    void BuildLayout(Node& content);
    void LoadBoard(const std::shared_ptr<Level>& level);
    void FitBoard();
    // Gives the banner strip its height (none: no room) and the board what is left.
    void MakeRoomForBanner(bool room);
    void BuildHint(Button& button);
    void OnLevelLoaded();
    void OnTileMove(int moves);
    void OnSolved();
    void OnGameCompleted();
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
    // The session plays the current level and its board is up.
    bool Playing() const;
    // Tells the level history which game every save stores as unfinished (null: none).
    void ShareSession(bool on);

    Node* boardArea = nullptr;
    Node* controlsRow = nullptr;
    Node* timerGroup = nullptr;
    bool noLevel = false; // entered without a playable level: the screen shows, empty
    bool pausedByApp = false;
    bool quitting = false;
    int shownSecond = -1;
    GameSession session;
    ScopedTask loadTask;
    ScopedTask readyTask;
    ScopedSubscription didEnterWait;
    ScopedSubscription leftWait;
    CurrentInstance<PlaySceneHandler> registration{this};
};

} // namespace korvel
