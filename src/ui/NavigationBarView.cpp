/*
 * Builds a four-tab bottom bar and marks the tab of the current screen. A tap on an unmarked tab
 * asks GameScene for the switch and marks the tab straight away; once a screen is entered, the
 * labels are loaded again and SetMarked redoes the marking. A theme change takes the same
 * SetMarked path with the remembered name. The three last pointers change together, null meaning
 * no marked tab. Visibility has two switches: the holder's active flag and the group's alpha and
 * input.
 */
#include "ui/NavigationBarView.h"

#include <algorithm>

#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"
#include "sound/SoundPlayer.h"
#include "themes/ThemeController.h"
#include "themes/ThemeDataColors.h"
#include "ui/GameScene.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {
constexpr float MARK_WIDTH = 144, MARK_HEIGHT = 80, LABEL_HEIGHT = 44;

// Falls back to the general colour at 12% opacity when the theme, its buttons set, the tab entry
// or the selected colour is missing.
Color TabMarkColor() {
    ThemeController* theme = ThemeController::Instance();
    const ThemeSet* set = theme ? theme->GetSet("buttons") : nullptr;
    const ThemeSet::ColorSet* tab = set ? set->Find("tab") : nullptr;
    auto color = tab ? tab->Find("selected") : std::nullopt;
    return color.value_or(ThemeDataColors::General().WithAlpha(0.12f));
}
} // namespace

// Scales 40 by the ratio of box height to the text's height at that size: a 44-high box and text
// 50 high give 44 * 40 / 50 = 35.2, while text 40 high would give 44 and is capped to 40. A height
// of zero or less yields 40 and avoids the division.
float NavigationBarView::SharedFontSize(float labelHeight, float preferredHeightAt40) {
    if (preferredHeightAt40 <= 0) return LABEL_MAX;
    return std::min(labelHeight * LABEL_MAX / preferredHeightAt40, LABEL_MAX);
}

void NavigationBarView::OnAttach() {
    Node& bar = GetNode();
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    bar.anchoredPosition = {0, 0};
    bar.sizeDelta = {0, HEIGHT};

    holder = &bar.AddChild("holder");
    holder->Stretch();
    menuGroup = &holder->Add<Group>();
    UiBuild::Panel(*holder, "navBar", 0);
    Node& line = holder->AddChild("separator");
    line.anchorMin = {0, 1};
    line.anchorMax = {1, 1};
    line.pivot = {0.5f, 1};
    line.sizeDelta = {0, 3};
    UiBuild::Panel(line, "separator", 0);

    // The members are passed by address because BuildTab fills them in.
    BuildTab(0, "homeButton", "art/home.svg",
             {&homeButton, &homeGraphic, &homeText, &selectHome, GameScene::MAIN});
    BuildTab(
        1, "dayChallengeButton", "art/daily.svg",
        {&dayChallengeButton, &dailyChallengeGraphic, &dailyChallengeText, &selectDaily, GameScene::DAILY});
    BuildTab(2, "awardsButton", "art/awards.svg",
             {&awardsButton, &awardsGraphic, &awardsText, &selectAwards, GameScene::AWARDS});
    BuildTab(3, "statsButton", "art/statistics.svg",
             {&statsButton, &statsGraphic, &statsText, &selectStats, GameScene::STATS});

    // Stays hidden until a screen other than play is entered.
    holder->SetActive(false);
    willToken = GameScene::OnWillSceneEntered.Subscribe(this, &NavigationBarView::OnWillSceneEntered);
    enteredToken = GameScene::OnSceneEntered.Subscribe(this, &NavigationBarView::OnSceneEntered);
    themeToken = ThemeController::onThemeChanged.Subscribe(
        [this](int) { SetMarked(markedScene.empty() ? GameScene::MAIN : markedScene); });
}

// The three events are static and can outlive the bar, so each subscription has to end here or it
// would call a dead object.
NavigationBarView::~NavigationBarView() {
    GameScene::OnWillSceneEntered.Unsubscribe(willToken);
    GameScene::OnSceneEntered.Unsubscribe(enteredToken);
    ThemeController::onThemeChanged.Unsubscribe(themeToken);
}

void NavigationBarView::BuildTab(int index, const char* name, const char* sprite, const Tab& tab) {
    // A quarter of the bar each, whatever the canvas width.
    Node& node = holder->AddChild(name);
    node.anchorMin = {index / 4.0f, 0};
    node.anchorMax = {(index + 1) / 4.0f, 1};
    node.sizeDelta = {0, 0};
    node.Add<Image>().color = Color::Clear(); // the whole tab is the touch target
    *tab.button = &node.Add<Button>();

    Node& select = UiBuild::PlaceCentred(node, "select", RELATED + 8, MARK_WIDTH, MARK_HEIGHT);
    auto& mark = select.Add<Image>();
    mark.shape = ImageShape::RoundedRect;
    mark.cornerRadius = MARK_HEIGHT / 2;
    // The mark and the icon let touches pass, leaving them to the tab's own image.
    mark.raycastTarget = false;
    select.SetActive(false);
    *tab.select = &select;

    // The extra offset, half the height difference, centres the icon vertically on the mark.
    Node& icon = UiBuild::PlaceCentred(node, "icon", RELATED + 8 + (MARK_HEIGHT - ICON) / 2, ICON, ICON);
    auto& picture = icon.Add<Image>();
    picture.shape = ImageShape::Sprite;
    picture.sprite = sprite;
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    *tab.graphic = &picture;

    Node& label = UiBuild::Row(node, "label", RELATED + 8 + MARK_HEIGHT + 8, LABEL_HEIGHT, 8);
    auto& text = label.Add<Text>();
    text.font = FONT_BOLD; // its own fallbacks carry the bold CJK cut
    text.fontSize = CAPTION;
    text.wrap = false;
    text.bestFit = true;
    text.bestFitMin = SMALLEST;
    text.bestFitMax = CAPTION;
    *tab.text = &text;

    // Captured by value because the caller's Tab is a temporary, gone before the first tap; the
    // member addresses inside it stay valid as long as the bar.
    Tab copy = tab;
    (*tab.button)->onClick.Subscribe([this, copy] { OnTab(copy); });
}

void NavigationBarView::OnTab(const Tab& tab) {
    if (lastSelect == *tab.select) return;
    SoundPlayer::PlayUIClick();
    GameScene::ChangeTo(tab.scene);
    Mark(*tab.graphic, *tab.text, *tab.select);
    // Keeps a theme change during the fade from marking the old tab again.
    markedScene = tab.scene;
}

void NavigationBarView::OnWillSceneEntered(const std::string& name) {
    // The name is the screen being left, so this acts on the way out of play. On the way in,
    // SetMarked hides the group instead.
    if (name == GameScene::PLAY) holder->SetActive(false);
}

void NavigationBarView::OnSceneEntered(const std::string& name) {
    LoadLabels();
    if (name != GameScene::PLAY) holder->SetActive(true);
    SetMarked(name);
}

void NavigationBarView::LoadLabels() {
    // The answer may come after the bar is gone, so the callback tests this reference before it
    // touches a member. Keys, values and labels share one order, and an answer without exactly
    // four values changes nothing.
    NodeRef self(GetNode());
    Loc::GetFromTableAsync(Loc::MAIN_TABLE,
                           [this, self](const std::vector<std::string>& values) {
                               if (!self || values.size() != 4) return;
                               Text* labels[] = {homeText, dailyChallengeText, awardsText, statsText};
                               for (size_t i = 0; i < 4; ++i)
                                   labels[i]->text = values[i];
                               // Measured at the largest size whatever size the last
                               // entry settled on (a best-fit label measures at its maximum).
                               float was = homeText->fontSize, wasMax = homeText->bestFitMax;
                               homeText->fontSize = homeText->bestFitMax = LABEL_MAX;
                               float preferred = TextMeasure::PreferredSize(*homeText).y;
                               homeText->fontSize = was;
                               homeText->bestFitMax = wasMax;
                               // Only the home label is measured; the others take its size so that
                               // the four match.
                               float size = SharedFontSize(homeText->GetNode().Size().y, preferred);
                               for (Text* label : labels) {
                                   label->fontSize = size;
                                   label->bestFitMax = size;
                                   // Keeps the minimum from exceeding the maximum when size falls
                                   // below SMALLEST.
                                   label->bestFitMin = std::min(size, SMALLEST);
                               }
                           },
                           {"button_home", "button_daily_challenges", "button_awards", "button_statistics"});
}

void NavigationBarView::SetMarked(const std::string& sceneName) {
    Color descr = ThemeDataColors::Descr();
    for (Image* graphic : {homeGraphic, dailyChallengeGraphic, awardsGraphic, statsGraphic})
        graphic->color = descr;
    for (Text* text : {homeText, dailyChallengeText, awardsText, statsText})
        text->color = descr;
    for (Node* select : {selectHome, selectDaily, selectAwards, selectStats}) {
        select->SetActive(false);
        select->Get<Image>()->color = TabMarkColor();
    }
    // Without this reset Mark would skip a tab that was already marked, leaving it in the plain
    // colour with its mark off.
    lastGraphic = nullptr;
    lastText = nullptr;
    lastSelect = nullptr;
    // Stored before the early return, so a theme change on the play screen comes back here and
    // keeps the bar hidden.
    markedScene = sceneName;
    if (sceneName == GameScene::PLAY) {
        ShowGroup(false);
        return;
    }
    if (sceneName == GameScene::MAIN)
        Mark(homeGraphic, homeText, selectHome);
    else if (sceneName == GameScene::DAILY)
        Mark(dailyChallengeGraphic, dailyChallengeText, selectDaily);
    else if (sceneName == GameScene::AWARDS)
        Mark(awardsGraphic, awardsText, selectAwards);
    else if (sceneName == GameScene::STATS)
        Mark(statsGraphic, statsText, selectStats);
}

void NavigationBarView::Mark(Image* graphic, Text* text, Node* select) {
    if (select != lastSelect) {
        select->SetActive(true);
        Color general = ThemeDataColors::General();
        graphic->color = general;
        text->color = general;
        if (lastSelect) {
            Color descr = ThemeDataColors::Descr();
            lastGraphic->color = descr;
            lastText->color = descr;
            lastSelect->SetActive(false);
        }
        lastGraphic = graphic;
        lastText = text;
        lastSelect = select;
    }
    ShowGroup(true);
}

// Input goes off with the alpha, so the unseen tabs take no taps.
void NavigationBarView::ShowGroup(bool on) {
    menuGroup->alpha = on ? 1 : 0;
    menuGroup->interactable = on;
    menuGroup->blocksRaycasts = on;
}

} // namespace korvel
