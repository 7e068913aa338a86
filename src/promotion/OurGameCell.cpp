#include "promotion/OurGameCell.h"

#include "localization/Loc.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "promotion/OurGamesPopup.h"
#include "sound/SoundPlayer.h"
#include "ui/Popup.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

Event<const std::string&> OurGameCell::onClickCell;

namespace {

constexpr float MARK_HEIGHT = 52;
constexpr float MARK_INSET = 12;
constexpr float CELL_RADIUS = 40;

// The "new" mark: a small pill in the cell's corner with a short word on it.
Node& NewMark(Node& cell) {
    // Over the right part of the cell's top, clear of the centred icon at any cell width.
    Node& mark = cell.AddChild("badgeNew");
    mark.anchorMin = {0.5f, 1};
    mark.anchorMax = {1, 1};
    mark.pivot = {1, 1};
    mark.anchoredPosition = {-MARK_INSET, -MARK_INSET};
    mark.sizeDelta = {-MARK_INSET, MARK_HEIGHT};
    UiBuild::Panel(mark, "warning", MARK_HEIGHT / 2);
    mark.Get<Image>()->raycastTarget = false;
    Node& caption = mark.AddChild("caption");
    caption.Stretch();
    caption.sizeDelta = {-2 * MARK_INSET, 0};
    Text& text = UiBuild::Label(caption, "label_our_game_new", {CAPTION, true, "buttonText", TextAlign::Center, false});
    text.bestFit = true;
    text.bestFitMax = CAPTION;
    text.bestFitMin = SMALLEST;
    return mark;
}

// The installed mark: a tick on a disc in the same corner, the same in every language.
Node& InstalledMark(Node& cell) {
    Node& mark = cell.AddChild("badge");
    mark.anchorMin = mark.anchorMax = mark.pivot = {1, 1};
    mark.anchoredPosition = {-MARK_INSET, -MARK_INSET};
    mark.sizeDelta = {64, 64};
    UiBuild::Panel(mark, "toggleOn", 32);
    mark.Get<Image>()->raycastTarget = false;
    Node& tick = mark.AddChild("tick");
    tick.Stretch();
    tick.sizeDelta = {-16, -16};
    UiBuild::Icon(tick, "art/check.svg", "buttonText");
    return mark;
}

} // namespace

std::string OurGameCell::BreakLines(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

OurGameCell& OurGameCell::Build(Node& parent) {
    Node& node = parent.AddChild("cell");
    OurGameCell& cell = node.Add<OurGameCell>();
    UiBuild::Panel(node, "background", CELL_RADIUS);
    cell.button = &node.Add<Button>();
    // A press shrinks the card a little and lets it spring back.
    Node* pressed = &node;
    cell.button->onPress.Subscribe([pressed] {
        Tween::KillTweensOf(*pressed);
        Tween::Scale(*pressed, PRESS_SCALE, PRESS_TIME).SetEase(Ease::OutBack);
    });
    auto release = [pressed] {
        Tween::KillTweensOf(*pressed);
        Tween::Scale(*pressed, 1.0f, PRESS_TIME).SetEase(Ease::OutBack);
    };
    cell.button->onClick.Subscribe(release);
    cell.button->onExit.Subscribe(release);
    cell.button->onClick.Subscribe(Owner(cell), [&cell] { cell.OnClick(); });

    // The icon takes the upper part, the name two lines under it; both scale with the cell.
    Node& icon = node.AddChild("icon");
    icon.anchorMin = {0.2f, 0.42f};
    icon.anchorMax = {0.8f, 0.78f};
    icon.sizeDelta = {0, 0};
    cell.icon = &icon.Add<Image>([](Image& i) {
        i.shape = ImageShape::Sprite;
        i.preserveAspect = true;
        i.raycastTarget = false;
    });
    Node& title = node.AddChild("title");
    title.anchorMin = {0, 0};
    title.anchorMax = {1, 0.41f};
    title.sizeDelta = {-2 * RELATED, -RELATED};
    title.anchoredPosition = {0, RELATED / 2};
    cell.title = &UiBuild::Label(title, "", {BODY, true, "title", TextAlign::Center, true});
    cell.title->bestFit = true;
    cell.title->bestFitMax = BODY;
    cell.title->bestFitMin = SMALLEST;
    cell.badge = &InstalledMark(node);
    cell.badgeNew = &NewMark(node);
    cell.badge->SetActive(false);
    cell.badgeNew->SetActive(false);
    return cell;
}

void OurGameCell::Setup(const OurGameInfo& info, bool isInstall, bool isCurrent, bool isNew) {
    game = info;
    current = isCurrent;
    if (icon) icon->sprite = info.icon;
    if (title) {
        NodeRef label(title->GetNode());
        Loc::GetLocStringAsync(info.locKey, [label](const std::string& text) {
            Node* node = label.Get();
            if (Text* t = node ? node->Get<Text>() : nullptr) t->text = BreakLines(text);
        });
    }
    if (badge) badge->SetActive(isInstall);
    if (badgeNew) badgeNew->SetActive(!isInstall && isNew);
}

void OurGameCell::OnClick() {
    GameLog::Print(GameLog::UI(), "Button", "Our Game", game.title);
    SoundPlayer::PlayUIClick();
    if (current) {
        // This game's own cell: there is nothing to go to.
        if (Popup::GetByType<OurGamesPopup>()) Popup::CloseByType<OurGamesPopup>();
        return;
    }
    if (!game.storeUrl.empty())
        if (Engine* engine = Engine::Current()) engine->GetDevice().OpenUrl(game.storeUrl);
    onClickCell.Raise(game.title);
}

} // namespace korvel
