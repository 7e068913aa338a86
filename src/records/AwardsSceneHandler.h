#pragma once
// The awards screen ("AwardsScene"): three tabs (daily, events, achievements) over pages
// that snap sideways. The daily page lists one block per year of daily progress, newest
// first, each a grid of its months' cups (unlocked once every day has a medal), in a list
// that recycles its blocks; with no progress it shows its empty state, as the events page
// always does. The screen's one handler and back-key receiver; laid out by
// AwardsSceneLayout.cpp.

#include <functional>
#include <vector>

#include "platform/Node.h"
#include "records/AwardsProgress.h"
#include "records/ScrollLoop.h"
#include "ui/ScreenHandler.h"

namespace korvel {

class Button;
class ScrollRect;
class SnapScrollRect;
class Text;

class AwardsSceneHandler : public ScreenHandler {
public:
    static constexpr const char* SCENE = "AwardsScene";
    static constexpr int TAB_COUNT = 3;
    static constexpr float TAB_MOVE = 0.33f;

    Text* titleText = nullptr;
    Text* dailyTabText = nullptr;
    Text* eventsTabText = nullptr;
    Text* achTabText = nullptr;
    Button* buttonBack = nullptr;
    Button* buttonSettings = nullptr;
    NodeRef dailyScrollGroup, eventScrollGroup;
    NodeRef dailyEmptyGroup, eventEmptyGroup;
    ScrollLoop scrollLoop;
    ScrollRect* dailyScroll = nullptr;
    SnapScrollRect* contentScroller = nullptr;
    NodeRef tabContent;
    NodeRef line; // the marker under the selected tab
    std::vector<Button*> buttons;
    std::vector<Text*> labels;
    bool loaded = false;
    int lastIndex = -1;
    std::vector<AwardYear> yearDataForShow;

    // The daily progress as the screen shows it, read on every entry (set by the owner of
    // the daily store, which also sorts each year's months where it keeps them).
    std::function<std::vector<AwardYear>()> getDailyDate;
    std::function<void()> openSettings;

    void Build(Node& content);

    void OnEnterScene() override;
    bool OnScenePrepare() override { return loaded; }

    void SelectTab(int index, bool fast = false);
    // Presents a won month's cup again: continue and the back key close the dialog, home
    // goes home.
    void OpenCup(int year, int month);
    // The blocks the list shows now, by index.
    const std::vector<NodeRef>& ShownBlocks() const { return shown; }
    // Places the blocks in view and parks the others (after a scroll, a refill).
    void FillList();

private:
    void Wire();
    std::vector<float> tops;
    float total = 0;
    std::vector<NodeRef> shown; // one per year; null when parked
    bool wired = false;
};

} // namespace korvel
