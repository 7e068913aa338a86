#include "startup/LoadingPopup.h"

#include "platform/Engine.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"
#include "log/GameLog.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

namespace {
constexpr float LOGO = 288, SPINNER = 96, SPINNER_TURN = 1.2f; // seconds a turn
constexpr float TITLE_TOP = LOGO + UiStyle::GROUP, TITLE_HEIGHT = 96;
constexpr float SPINNER_TOP = TITLE_TOP + TITLE_HEIGHT + UiStyle::ABOVE_SECTION;
} // namespace

LoadingPopup::LoadingPopup() : BasePopup(TYPE_NAME) {
    // The content appears through Show(); the close fades the whole dialog into the home
    // screen underneath.
    settings.usePopupFade = false;
    settings.usePopupFadeOut = true;
    settings.popupCloseDuration = UiStyle::DIALOG_CLOSE;
}

BasePopup* LoadingPopup::Build(Node& holder) {
    Node& root = holder.AddChild(TYPE_NAME);
    root.Stretch();
    auto& popup = root.Add<LoadingPopup>();
    popup.popupGroup = &root;
    root.Add<Group>();

    Node& backdrop = root.AddChild("background");
    backdrop.Stretch();
    UiBuild::Panel(backdrop, "background", 0);
    popup.background = backdrop.Get<Image>();

    Node& content = root.AddChild("loadingGroup");
    content.Stretch();
    popup.loadingGroup = &content.Add<Group>();
    // Logo, name and spinner stand in a column whose logo ends at the screen's middle,
    // whatever the screen's height.
    Node& column = content.AddChild("column");
    column.anchorMin = {0, 0.5f};
    column.anchorMax = {1, 0.5f};
    column.pivot = {0.5f, 1};
    column.anchoredPosition = {0, LOGO};
    column.sizeDelta = {0, SPINNER_TOP + SPINNER};
    // The logo keeps its own colours.
    auto& logo = UiBuild::PlaceCentred(column, "logo", 0, LOGO, LOGO).Add<Image>();
    logo.shape = ImageShape::Sprite;
    logo.sprite = "art/app_icon.svg";
    logo.preserveAspect = true;
    logo.raycastTarget = false;
    Node& name = UiBuild::Row(column, "title", TITLE_TOP, TITLE_HEIGHT, UiStyle::MARGIN);
    UiBuild::Label(name, "", {UiStyle::SCREEN_TITLE, true, "title"}, "Korvel");
    Node& ring = UiBuild::PlaceCentred(column, "spinner", SPINNER_TOP, SPINNER, SPINNER);
    // It turns about its own centre.
    ring.pivot = {0.5f, 0.5f};
    ring.anchoredPosition.y -= SPINNER / 2;
    auto& arc = ring.Add<Image>();
    arc.shape = ImageShape::Ring;
    arc.ringThickness = 10;
    arc.fillAmount = 0.3f;
    arc.raycastTarget = false;
    UiBuild::ThemeColor(ring, "general");
    popup.spinner = &ring;
    return &popup;
}

void LoadingPopup::Setup() {
    if (loadingGroup) loadingGroup->alpha = 0;
    isDone = false;
}

void LoadingPopup::Show() {
    GameLog::Print(GameLog::LOADING(), "Loading Show");
    Engine* engine = Engine::Current();
    if (!engine || !loadingGroup) {
        isDone = true;
        return;
    }
    if (spinner) Tween::Rotate(*spinner, -360, SPINNER_TURN).SetEase(Ease::Linear).SetLoops(-1);
    // From the end of this frame: the dialog is on screen before its content fades in.
    engine->GetScheduler().EndOfFrame(
        [this] {
            Group* group = loadingGroup;
            Tween::Value(0.0f, 1.0f, APPEAR_SECONDS, [group](float a) { group->alpha = a; })
                .SetEase(Ease::Linear)
                .BindTo(Owner(*this))
                .OnComplete([this] {
                    loadingGroup->alpha = 1;
                    isDone = true;
                });
        },
        Owner(*this));
}

} // namespace korvel
