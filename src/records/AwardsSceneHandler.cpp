/*
 * Fills the awards screen on entry and then reacts to taps and scrolling. Entry sorts the years,
 * turns their heights into running tops and scrolls to the start; FillList then borrows pooled
 * blocks for the years in view and gives back those that left it, and runs again when the list
 * scrolls. yearDataForShow, tops and shown are parallel, one element per year, so they have to be
 * rebuilt together. Tab taps and page snaps both end in SelectTab, which uses lastIndex to drop
 * repeats.
 */
#include "records/AwardsSceneHandler.h"

#include <algorithm>

#include "localization/Loc.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "records/AwardPopup.h"
#include "records/AwardsDailyCell.h"
#include "sound/SoundPlayer.h"
#include "themes/ChangeThemeGraphic.h"
#include "themes/ThemeController.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"
#include "ui/SnapScrollRect.h"

namespace korvel {

namespace {

void Recolor(Text* text, const std::string& key) {
    if (text) ChangeThemeGraphic::Recolor(text->GetNode(), key);
}

} // namespace

void AwardsSceneHandler::Wire() {
    // Entering the screen again calls this again; without the guard the handlers would be
    // subscribed twice and one tap would act twice.
    if (wired) return;
    wired = true;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i])
            buttons[i]->onClick.Subscribe(Owner(*this), [this, i] {
                GameLog::Print(GameLog::UI(), "Button", "Tab", int(i));
                SoundPlayer::PlayUIClick();
                SelectTab(int(i));
            });
    if (contentScroller)
        contentScroller->OnItemCentered.Subscribe(Owner(*this), [this](int index) {
            // A report for the tab already selected is dropped; a new index, as after a drag to
            // another page, moves the marker and the label colours.
            if (index != lastIndex) SelectTab(index);
        });
    if (dailyScroll) dailyScroll->onValueChanged.Subscribe(Owner(*this), [this](Vec2) { FillList(); });
    if (buttonBack)
        buttonBack->onClick.Subscribe(Owner(*this), [] {
            GameLog::Print(GameLog::UI(), "Button", "Back");
            SoundPlayer::PlayUIClick();
            GameScene::ChangeTo(GameScene::MAIN);
        });
    if (buttonSettings)
        buttonSettings->onClick.Subscribe(Owner(*this), [this] {
            GameLog::Print(GameLog::UI(), "Button", "Settings");
            SoundPlayer::PlayUIClick();
            if (openSettings) openSettings();
        });
    scrollLoop.onProvide = [](Node& item, int index) {
        if (auto* cell = item.Get<AwardsDailyCell>()) cell->ScrollCellIndex(index);
    };
}

void AwardsSceneHandler::OnEnterScene() {
    ScreenHandler::OnEnterScene();
    Wire();
    // OnScenePrepare answers with this flag, so the screen counts as unready until the last line
    // of this method.
    loaded = false;
    if (titleText) Loc::GetLocStringAsync(titleText, "button_awards");
    if (dailyTabText) Loc::GetLocStringAsync(dailyTabText, "label_daily");
    if (eventsTabText) Loc::GetLocStringAsync(eventsTabText, "label_events");
    if (achTabText) Loc::GetLocStringAsync(achTabText, "label_achievement");

    // With no callback set, the list is empty and the screen shows its empty state.
    yearDataForShow = AwardsProgress::ForShow(getDailyDate ? getDailyDate() : std::vector<AwardYear>{});
    bool any = !yearDataForShow.empty();
    if (Node* group = dailyScrollGroup.Get()) group->SetActive(any);
    if (Node* empty = dailyEmptyGroup.Get()) empty->SetActive(!any);
    // The list is rebuilt on every entry: every block goes back to the pool first.
    for (NodeRef& ref : shown)
        if (Node* block = ref.Get()) scrollLoop.ReturnObject(*block);
    shown.assign(yearDataForShow.size(), NodeRef());
    tops.clear();
    total = 0;
    for (const AwardYear& year : yearDataForShow) {
        // A block's top is the sum of the heights before it: heights 912 and 512 give tops 0 and
        // 912 and a total of 1424.
        tops.push_back(total);
        total += AwardsDailyCell::Height(year);
    }
    if (dailyScroll) {
        if (Node* content = dailyScroll->content.Get()) content->sizeDelta.y = total;
        dailyScroll->StopMovement();
        dailyScroll->SetVerticalNormalizedPosition(1);
    }
    FillList();
    for (Text* label : labels) Recolor(label, "title");
    // Forgetting the last tab makes SelectTab run in full even if tab 0 was selected before; the
    // loop above has just given the labels their unselected colour.
    lastIndex = -1;
    SelectTab(0, true);
    loaded = true;
}

void AwardsSceneHandler::FillList() {
    if (!dailyScroll) return;
    Node* content = dailyScroll->content.Get();
    Node* viewport = dailyScroll->viewport.Get();
    // A scroll view without a viewport of its own clips at its own node, so that node's height is
    // used.
    if (!viewport) viewport = &dailyScroll->GetNode();
    if (!content) return;
    float top = content->anchoredPosition.y; // how far the list has moved up
    float height = viewport->Size().y;
    // Pulling the list past its start makes top negative; clamping it to 0 measures the range from
    // the first block.
    AwardsProgress::Range range = AwardsProgress::Visible(tops, total, std::max(0.0f, top), height);
    for (int i = 0; i < int(shown.size()); ++i) {
        bool inView = i >= range.first && i < range.end;
        Node* block = shown[size_t(i)].Get();
        if (!inView && block) {
            scrollLoop.ReturnObject(*block);
            shown[size_t(i)] = NodeRef();
        } else if (inView && !block) {
            Node* made = scrollLoop.GetObject(*content);
            // A slot that got no block stays null, so the next call tries it again.
            if (!made) continue;
            if (auto* cell = made->Get<AwardsDailyCell>()) {
                // The cell gets its list and callback before ProvideData, which runs
                // ScrollCellIndex on it. The pointer is to the member itself, so it stays valid
                // while this handler lives.
                cell->years = &yearDataForShow;
                cell->onCupClick = [this](int year, int month) { OpenCup(year, month); };
            }
            made->anchoredPosition.y = -tops[size_t(i)];
            scrollLoop.ProvideData(*made, i);
            shown[size_t(i)] = NodeRef(*made);
        }
    }
}

void AwardsSceneHandler::OpenCup(int year, int month) {
    auto close = [] { Popup::CloseByType<AwardPopup>(); };
    AwardPopup::Show(month, year, close,
                     [] {
                         Popup::CloseByType<AwardPopup>();
                         GameScene::ChangeTo(GameScene::MAIN);
                     },
                     close);
}

void AwardsSceneHandler::SelectTab(int index, bool fast) {
    if (index < 0 || index >= TAB_COUNT) return;
    // Snapping comes before the repeat check, so choosing the current tab again can still bring
    // back a page that has moved off it.
    if (contentScroller && contentScroller->currentIndex != index) contentScroller->Snap(index, fast);
    if (index == lastIndex) return;
    if (lastIndex >= 0 && lastIndex < int(labels.size())) Recolor(labels[size_t(lastIndex)], "title");
    if (index < int(labels.size())) Recolor(labels[size_t(index)], "general");
    lastIndex = index;
    if (Node* marker = line.Get()) {
        float share = 1.0f / float(TAB_COUNT), to = share * float(index);
        Tween::KillTweensOf(*marker);
        // The tween may call this on later frames, so it holds a NodeRef and checks it instead of
        // keeping a plain pointer to the marker.
        auto place = [ref = NodeRef(*marker), share](float x) {
            // Moving both anchors keeps the marker one tab wide: for index 2 of three tabs they go
            // to 2/3 and 1.
            if (Node* m = ref.Get()) m->anchorMin.x = x, m->anchorMax.x = x + share;
        };
        if (fast)
            place(to);
        else
            Tween::Value(marker->anchorMin.x, to, TAB_MOVE, place).SetEase(Ease::OutExpo).BindTo(*marker);
    }
}

} // namespace korvel
