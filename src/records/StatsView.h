#pragma once
// One page of the statistics screen: the figures of one record in groups (cups and the day
// streak on the daily page; weekly win rate, moves and modes on a difficulty page), a small
// bar chart of the last winning times, and the reset button. The page remembers its scroll
// position in the record while the app runs. Built by StatsSceneLayout.cpp.

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Node.h"

namespace korvel {

class Button;
class Record;
class ScrollRect;
class Text;

class StatsView : public Component {
public:
    static constexpr size_t CHART_BARS = 10;

    ScrollRect* scroll = nullptr;
    std::vector<NodeRef> dailyOn;
    std::vector<NodeRef> dailyOff;
    Text* cupsTitleText = nullptr;
    Text* cupsWonTitleText = nullptr;
    Text* cupsWonText = nullptr;
    Text* gamesTitleText = nullptr;
    Text* gameStartedTitleText = nullptr;
    Text* gameStartedText = nullptr;
    Text* gamesWonTitleText = nullptr;
    Text* gamesWonText = nullptr;
    Text* winRateTitleText = nullptr;
    Text* winRateText = nullptr;
    Text* winRateThisWeekTitleText = nullptr;
    Text* winRateThisWeekText = nullptr;
    Text* modeTitleText = nullptr;
    Text* classicTitleText = nullptr;
    Text* classicValueText = nullptr;
    Text* snakeTitleText = nullptr;
    Text* snakeValueText = nullptr;
    Text* spiralTitleText = nullptr;
    Text* spiralValueText = nullptr;
    Text* timeTitleText = nullptr;
    Text* bestTimeTitleText = nullptr;
    Text* bestTimeText = nullptr;
    Text* averageTimeTitleText = nullptr;
    Text* averageTimeText = nullptr;
    Text* movesTitleText = nullptr;
    Text* bestMovesTitleText = nullptr;
    Text* bestMovesText = nullptr;
    Text* streaksTitleText = nullptr;
    Text* daysStreakTitleText = nullptr;
    Text* daysStreakText = nullptr;
    Text* currentStreakTitleText = nullptr;
    Text* currentStreakText = nullptr;
    Text* bestWinStreakTitleText = nullptr;
    Text* bestWinStreakText = nullptr;
    Button* buttonResetStats = nullptr;
    Text* resetStatsText = nullptr;
    Record* record = nullptr;

    // The groups of the page from the top, laid out one under the other (hidden ones take
    // no room); the chart's bars, oldest first.
    std::vector<NodeRef> groups;
    std::vector<NodeRef> chartBars;
    NodeRef chart;
    NodeRef chartEmpty;

    // Asks before a reset and runs `reset` once the player agrees (set by the screen).
    std::function<void(std::function<void()> reset)> confirmReset;
    // Keeps the records (set by the screen).
    std::function<void()> saveProgress;

    // The page template: a page object under the pager's content, with its view.
    static Node& BuildPage(Node& content);

    void Setup(Record* shown);
    void ShowRecord(Record* shown);
    // The reset button: asks, then clears the shown record, shows it again and saves.
    void OnClickReset();
    void ResetShown();

private:
    void OnScroll(float vertical);
    void ShowChart(const Record& shown);
    void Relayout();
    void Wire();
    bool wired = false;
};

} // namespace korvel
