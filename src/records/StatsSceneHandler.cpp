/*
 * Ties a row of tabs to a pager of statistics pages, both using the same index. Each entry drops
 * an expired day streak, rebuilds the tabs and statsData, reloads the pager and jumps without
 * animation to the page of the last game. From then on the pager leads: a tab tap asks it to jump,
 * its snap event selects the tab, and its scroll position moves the marker. The pages show records
 * borrowed from RecordController, which the pager requests through GetNumberOfCells and
 * OnCellFill.
 */
#include "records/StatsSceneHandler.h"

#include <algorithm>

#include "board/Mode.h"
#include "localization/Loc.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "records/GameStats.h"
#include "records/Record.h"
#include "records/RecordController.h"
#include "records/StatsView.h"
#include "sound/SoundPlayer.h"
#include "themes/ChangeThemeGraphic.h"
#include "themes/ThemeController.h"
#include "ui/AlertPopup.h"
#include "ui/GameScene.h"
#include "ui/PageScroller.h"
#include "ui/Popup.h"

namespace korvel {

namespace {

void Recolor(Text* text, const std::string& key) {
    if (text) ChangeThemeGraphic::Recolor(text->GetNode(), key);
}

} // namespace

void StatsSceneHandler::FadeTo(Text* label, const std::string& key) {
    if (!label) return;
    auto* theme = label->GetNode().Get<ChangeThemeGraphic>();
    ThemeController* themes = ThemeController::Instance();
    if (!theme || !themes) return;
    theme->id = key; // a theme change from now on gives the new colour
    Color to = themes->GetBaseColor(key);
    Node& node = label->GetNode();
    // Ends a fade still running on this label, which would otherwise keep writing its own colour
    // over the new one.
    Tween::KillTweensOf(node);
    if (fast) {
        label->color = to;
        return;
    }
    // The callback holds a plain Text pointer, so it checks the node reference first and writes
    // nothing once the node is gone.
    Tween::Value(label->color, to, TAB_MOVE, [text = label, ref = NodeRef(node)](Color c) {
        if (ref.Get()) text->color = c;
    }).SetEase(Ease::OutExpo).BindTo(node);
}

const std::vector<Difficulty>& StatsSceneHandler::PageDifficulties() {
    static const std::vector<Difficulty> pages = {Difficulty::Easy,   Difficulty::Basic, Difficulty::Medium,
                                                  Difficulty::Hard,   Difficulty::Expert, Difficulty::Pro,
                                                  Difficulty::Master, Difficulty::Legend, Difficulty::None};
    return pages;
}

int StatsSceneHandler::EntryPage() {
    GameStats* stats = GameStats::Instance();
    if (!stats) return 0;
    if (stats->lastMode == Mode::Daily) return DAILY_PAGE;
    if (stats->lastMode != Mode::Game) return 0;
    int index = static_cast<int>(stats->lastDifficulty);
    // The enum value doubles as the page index, so the order in PageDifficulties must agree with
    // Difficulty. A value outside 0 to 7 opens page 0.
    return index >= 0 && index < DAILY_PAGE ? index : 0;
}

void StatsSceneHandler::OnEnterScene() {
    ScreenHandler::OnEnterScene();
    if (titleText) Loc::GetLocStringAsync(titleText, "button_statistics");
    // OnScenePrepare returns this flag, so the screen reports itself as not ready until the tabs
    // and pages below are set up.
    created = false;
    // An expired day streak is dropped before anything shows it, and kept once the screen
    // is in (the save waits for the screen change to end).
    RecordController* records = RecordController::Instance();
    if (records) {
        Record& daily = records->TryGetOrAddRecord(Mode::Daily, Difficulty::None);
        // TryResetDaysStreak returns nothing, so comparing the streak before and after shows
        // whether there is a change to save.
        int before = daily.DaysStreak;
        daily.TryResetDaysStreak();
        if (daily.DaysStreak != before) {
            GameLog::Print(GameLog::DATA(), "Days Streak", "Expired", before);
            if (Engine* engine = Engine::Current())
                engine->GetScheduler().WaitUntil(
                    [] { return !GameScene::IsChanging(); },
                    [this] {
                        if (saveProgress) saveProgress();
                    },
                    Owner(*this));
        }
    }
    BuildTabs();
    if (pageScroller) {
        pageScroller->ReloadData();
        // While this is set, FadeTo applies colours at once, so the screen opens with its tab
        // already highlighted.
        fast = true;
        // BuildTabs has just put every used label back to "default", so there is no earlier tab
        // for SelectTab to fade out.
        selected = -1;
        int page = EntryPage();
        pageScroller->JumpTo(page, pageScroller->snapEase, 0);
        SelectTab(page);
        fast = false;
    }
    created = true;
}

void StatsSceneHandler::OnLeaveScene() {
    ScreenHandler::OnLeaveScene();
}

void StatsSceneHandler::BuildTabs() {
    // The old pointers are dropped before anything else. Without a RecordController the list stays
    // empty and the pager is told there are no pages, though the tabs still get their labels.
    statsData.clear();
    RecordController* records = RecordController::Instance();
    const std::vector<Difficulty>& pages = PageDifficulties();
    for (size_t j = 0; j < tabs.size(); ++j) {
        bool used = j < pages.size();
        if (Node* node = tabs[j].button ? &tabs[j].button->GetNode() : nullptr) node->SetActive(used);
        if (!used) continue;
        Recolor(tabs[j].label, "default");
        if (tabs[j].label)
            Loc::GetLocStringAsync(tabs[j].label, int(j) == DAILY_PAGE ? "label_daily" : DifficultyLocKey(pages[j]));
    }
    if (!records) return;
    for (size_t j = 0; j < pages.size(); ++j) {
        bool daily = int(j) == DAILY_PAGE;
        // Creates what is missing, so a difficulty not yet played still has a page and the
        // position in statsData stays equal to the tab index.
        Record& record = records->TryGetOrAddRecord(daily ? Mode::Daily : Mode::Game, pages[j]);
        record.scrollNormalizedPosition = 1; // every entry opens the pages at their top
        statsData.push_back(&record);
    }
}

int StatsSceneHandler::GetNumberOfCells(PageScroller&) {
    return int(statsData.size());
}

void StatsSceneHandler::OnCellFill(Node& page, int index) {
    bool used = index >= 0 && index < int(statsData.size());
    page.SetActive(used);
    if (!used) return; // the pager's spare object past the last page
    const std::vector<Difficulty>& pages = PageDifficulties();
    page.name = "Stats: " + (index == DAILY_PAGE ? std::string("daily") : DifficultyLowerName(pages[index]));
    StatsView* view = page.Get<StatsView>();
    if (!view) return;
    view->saveProgress = [this] {
        if (saveProgress) saveProgress();
    };
    // The hook is looked up when the player asks for a reset, not when the page is filled, so an
    // owner may set or replace confirmReset later.
    view->confirmReset = [this](std::function<void()> reset) {
        if (confirmReset) {
            confirmReset(std::move(reset));
            return;
        }
        Popup::OpenByType<AlertPopup>([reset = std::move(reset)](AlertPopup& popup) {
            popup.Setup("stats_reset_confirm", reset);
        });
    };
    view->Setup(statsData[index]);
}

void StatsSceneHandler::WireTabs() {
    // Subscribing again would add the same handlers a second time, so the wiring is done once per
    // handler object.
    if (wiredTabs) return;
    wiredTabs = true;
    for (size_t j = 0; j < tabs.size(); ++j)
        if (tabs[j].button)
            tabs[j].button->onClick.Subscribe(Owner(*this), [this, j] { OnTabClick(int(j)); });
    if (pageScroller) {
        // Swipes and tab taps both reach SelectTab through this event, which keeps the highlight
        // in step with the page being moved to.
        pageScroller->onSnapStarted.Subscribe(Owner(*this), [this](int, int to) { SelectTab(to); });
        // The marker under the tabs follows the pages as they move, dragged or snapping.
        if (pageScroller->scrollRect)
            pageScroller->scrollRect->onValueChanged.Subscribe(Owner(*this), [this](Vec2) { FollowPages(); });
    }
    if (buttonBack) buttonBack->onClick.Subscribe(Owner(*this), [] { GameScene::ChangeTo(GameScene::MAIN); });
    if (buttonSettings)
        buttonSettings->onClick.Subscribe(Owner(*this), [this] {
            SoundPlayer::PlayUIClick();
            if (openSettings) openSettings();
        });
}

void StatsSceneHandler::OnTabClick(int index) {
    // A tap on the tab of the current page does nothing, not even a click sound. Otherwise the
    // jump is started here and the highlight is left to the snap event.
    if (!pageScroller || index == pageScroller->CurrentIndex()) return;
    GameLog::Print(GameLog::UI(), "Button", "Tab", index);
    SoundPlayer::PlayUIClick();
    pageScroller->JumpTo(index, Ease::OutExpo, TAB_MOVE);
}

void StatsSceneHandler::SelectTab(int index) {
    if (index < 0 || index >= int(tabs.size())) return;
    // Selecting the same tab again skips the fade to "default", so its label goes straight to
    // "general".
    if (selected >= 0 && selected < int(tabs.size()) && selected != index) FadeTo(tabs[selected].label, "default");
    FadeTo(tabs[index].label, "general");
    selected = index;
    if (tabScroller) {
        tabScroller->StopMovement();
        tabScroller->SetHorizontalNormalizedPosition(StripPosition(index));
    }
}

float StatsSceneHandler::StripPosition(int index) {
    // The tab before the selected one stays in view, so the player sees there is more.
    int hidden = PAGE_COUNT - VISIBLE_TABS;
    // With 9 tabs and 4 visible, 5 are hidden. Tabs 0 and 1 give position 0, tab 4 gives 3/5 =
    // 0.6, and tabs 6 to 8 are clamped to 1, the end of the strip.
    int first = std::clamp(index - 1, 0, hidden);
    return hidden > 0 ? float(first) / float(hidden) : 0.0f;
}

void StatsSceneHandler::FollowPages() {
    Node* marker = snapLine.Get();
    if (!marker || !pageScroller) return;
    float share = 1.0f / float(PAGE_COUNT);
    // The marker is one ninth of the row wide, so its left edge travels over the other eight
    // ninths. A scroll value of 0.5 puts it at about 0.444 to 0.556, over the fifth tab; clamping
    // keeps it inside the row when the value leaves 0 to 1.
    float at = std::clamp(pageScroller->ScrollValue(), 0.0f, 1.0f) * float(PAGE_COUNT - 1) * share;
    marker->anchorMin.x = at;
    marker->anchorMax.x = at + share;
}

int StatsSceneHandler::CurrentPage() const {
    return pageScroller ? pageScroller->CurrentIndex() : 0;
}

StatsView* StatsSceneHandler::ShownView() const {
    if (!pageScroller) return nullptr;
    // The current page may have no cell, for example when there are no pages, so callers must be
    // ready for null.
    auto it = pageScroller->cells.find(pageScroller->CurrentIndex());
    return it == pageScroller->cells.end() ? nullptr : it->second->Get<StatsView>();
}

} // namespace korvel
