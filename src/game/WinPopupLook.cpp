#include "game/WinPopupLook.h"

#include <cmath>

#include "game/BaseWinPopup.h"
#include "game/RaysPicture.h"
#include "platform/CircleReveal.h"
#include "platform/Engine.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Material.h"
#include "platform/MotionPolicy.h"
#include "platform/Node.h"
#include "platform/ParticleEmitter.h"
#include "platform/Text.h"
#include "themes/ThemeController.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel::WinPopupLook {

namespace {
// The rays are a faint light over the backdrop, mixed opaque: a plain fill is the
// cheapest to draw.
constexpr float RAYS_LIGHT = 0.14f;
} // namespace

Color Themed(const std::string& group, const std::string& key, Color fallback) {
    ThemeController* theme = ThemeController::Instance();
    return theme ? theme->GetColor(group, key) : fallback;
}

Node& BuildBackdrop(BaseWinPopup& popup, Node& root, int siblingIndex) {
    Node& background = root.AddChild("background", siblingIndex);
    background.Stretch();
    background.Add<Group>().blocksRaycasts = false;
    Node& effect = background.AddChild("circle");
    effect.Stretch();
    auto& reveal = effect.Add<CircleReveal>();
    reveal.color = Themed("base", "winBackdrop", Color::Black());
    ThemeController::onThemeChanged.Subscribe(
        Owner(effect), [&reveal](int) { reveal.color = Themed("base", "winBackdrop", reveal.color); });
    popup.backgroundGroup = background;
    popup.backgroundEffect = effect;
    return background;
}

RaysPicture& BuildRays(Node& node, BaseWinPopup& popup) {
    node.pivot = {0.5f, 0.5f}; // they turn about their centre
    auto& rays = node.Add<RaysPicture>();
    auto tint = [&rays](int) {
        rays.color = Lerp(Themed("base", "winBackdrop", Color::Black()),
                          Themed("base", "winText", Color::White()), RAYS_LIGHT);
    };
    tint(0);
    ThemeController::onThemeChanged.Subscribe(Owner(node), tint);
    rays.clipCircle = popup.backgroundEffect;
    rays.clipShare = 0;
    node.SetActive(false);
    return rays;
}

WinTitle BuildWinTitle(BaseWinPopup& popup, Node& header, float top, float raysSize, float raysCentre) {
    Node& rays = UiBuild::PlaceCentred(header, "rays", 0, raysSize, raysSize);
    rays.pivot = {0.5f, 0.5f};
    rays.anchoredPosition = {0, -raysCentre};
    BuildRays(rays, popup);
    // Behind the title, the reduced-motion highlight: a pill of the title's colour.
    Node& band = UiBuild::Row(header, "highlight", top, WIN_TITLE_HEIGHT, UiStyle::MARGIN);
    UiBuild::Panel(band, "winText", WIN_TITLE_HEIGHT / 2);
    band.Get<Image>()->raycastTarget = false;
    band.Add<Group>().alpha = 0;
    band.SetActive(false);
    popup.highlight = band;
    Node& title = UiBuild::Row(header, "titleText", top, WIN_TITLE_HEIGHT, UiStyle::MARGIN);
    Text& text = UiBuild::Label(title, "", {WIN_TITLE_SIZE, true, "winText", TextAlign::Center, false});
    return {rays, text};
}

ParticleEmitter& BuildConfetti(Node& node) {
    return node.Add<ParticleEmitter>([](ParticleEmitter& e) {
        // The celebration's own colours, chosen per theme to read on its backdrop: the hint
        // gold (twice as many), the win title's and the flags'.
        e.settings = ParticleSettings::Confetti(
            {Themed("game", "tileHint", Color::White()), Themed("base", "winText", Color::White()),
             Themed("base", "winFlag", Color::White()), Themed("game", "tileHint", Color::White())});
        e.settings.bursts = {{0, 160}, {0.4f, 120}};
        e.settings.speed = {900, 1700};
        e.settings.angle = {45, 135};
        e.settings.lifetime = {2.5f, 3.5f};
    });
}

void TurnRays(const BaseWinPopup& popup, RaysPicture& rays, float speed) {
    Engine* engine = Engine::Current();
    // Reduced motion: the rays neither open with the backdrop nor turn; the calm backdrop,
    // its title with the highlight behind it and the still garland are all there is.
    if (!engine || MotionPolicy::Reduced()) return;
    const auto& material = BaseWinPopup::circleMat;
    if (material && material->GetFloat(BaseWinPopup::INOUT_ID) == 0)
        rays.clipShare = material->GetFloat(BaseWinPopup::OFFSET_ID);
    rays.angle = std::fmod(rays.angle - speed * float(engine->UnscaledDeltaTime()), 360.0f);
}

} // namespace korvel::WinPopupLook
