#pragma once
// The statistics screen ("StatsScene"): a row of tabs (the eight difficulties, then the
// daily challenges) over a pager with one page per tab, each page a StatsView of one
// record. Tapping a tab or swiping the pages moves both; entering opens the page of the
// last game played. The screen's one handler and back-key receiver; laid out by
// StatsSceneLayout.cpp.

#include <functional>
#include <string>
#include <vector>

#include "board/Difficulty.h"
#include "platform/Node.h"
#include "ui/IPageScrollerDelegate.h"
#include "ui/ScreenHandler.h"

namespace korvel {

class Button;
class PageScroller;
class Record;
class ScrollRect;
class StatsView;
class Text;

class StatsSceneHandler : public ScreenHandler, public IPageScrollerDelegate {
public:
    static constexpr const char* SCENE = "StatsScene";
    static constexpr int PAGE_COUNT = 9;
    static constexpr int DAILY_PAGE = PAGE_COUNT - 1;
    static constexpr int VISIBLE_TABS = 4;
    static constexpr float TAB_MOVE = 0.33f;

    struct Tab {
        Button* button = nullptr;
        Text* label = nullptr;
    };

    Text* titleText = nullptr;
    Button* buttonBack = nullptr;
    Button* buttonSettings = nullptr;
    NodeRef snapLine;       // the marker under the selected tab
    ScrollRect* tabScroller = nullptr;
    std::vector<Tab> tabs;
    NodeRef tabLine;
    PageScroller* pageScroller = nullptr;
    std::vector<Record*> statsData;
    bool created = false;
    bool fast = false;
    int selected = -1;
    // The pages in order; the daily page's difficulty is None.
    static const std::vector<Difficulty>& PageDifficulties();

    // Open the settings dialog and keep the progress (set by their owner); a reset and an
    // expired day streak are saved through it.
    std::function<void()> openSettings;
    std::function<void()> saveProgress;
    // Asks whether to reset a page; runs the reset once the player agrees. By default the
    // app's one-button message dialog asks.
    std::function<void(std::function<void()> reset)> confirmReset;

    // Lays the page out into the screen's content node and wires its buttons.
    void Build(Node& content);

    void OnEnterScene() override;
    void OnLeaveScene() override;
    bool OnScenePrepare() override { return created; }

    int GetNumberOfCells(PageScroller& scroller) override;
    void OnCellFill(Node& page, int index) override;

    // The page the screen opens on: the last game's (the daily page after a daily, page 0
    // when nothing was played).
    static int EntryPage();
    void OnTabClick(int index);
    // Places a node over tab `index` of the strip (a tab, the marker).
    static void TabSlot(Node& node, int index);
    // The strip's scroll position that shows tab `index` with whole tabs (0 … 1).
    static float StripPosition(int index);
    // The view on the shown page, or null.
    StatsView* ShownView() const;
    int CurrentPage() const;

private:
    void BuildTabs();
    void SelectTab(int index);
    void FollowPages();
    // Animates a tab label to a theme colour (at once when `fast`).
    void FadeTo(Text* label, const std::string& key);
    void WireTabs();
    bool wiredTabs = false;
};

} // namespace korvel
