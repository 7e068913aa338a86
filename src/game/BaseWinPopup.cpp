/*
 * Plays the circle that uncovers or covers a result dialog's backdrop, with the content and
 * particle fades that go with it. A dialog's Build binds the parts and calls OnCreated, which
 * hides the content; Start then measures the backdrop, and TweenCircle needs that measure.
 * Animations started here are kept in `tweens`, while the material that draws the circle is shared
 * by the result dialogs.
 */
#include "game/BaseWinPopup.h"

#include <algorithm>

#include "board/GameValues.h"
#include "platform/CircleReveal.h"
#include "platform/Group.h"
#include "platform/Material.h"
#include "platform/MotionPolicy.h"
#include "platform/ParticleEmitter.h"
#include "platform/PicturesAhead.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"
#include "ui/UiStyle.h"

namespace korvel {

std::shared_ptr<Material> BaseWinPopup::circleMat;

BaseWinPopup::~BaseWinPopup() {
    // The circle's callbacks capture `this`, so no tween may outlive the dialog.
    for (Tween& tween : tweens)
        tween.Kill();
}

void BaseWinPopup::OnCreated() {
    // The card shows with the reveal, which makes its pictures ahead on its own.
    settings.openLead = 0;
    Node* effect = backgroundEffect.Get();
    auto* reveal = effect ? effect->Get<CircleReveal>() : nullptr;
    if (reveal) {
        // Only the first dialog copies its material; later ones reuse that copy, so values left by
        // an earlier circle must be reset below.
        if (!circleMat) circleMat = std::make_shared<Material>(*reveal->material);
        reveal->material = circleMat;
    }
    if (circleMat) {
        circleMat->SetFloat(OFFSET_ID, 0);
        circleMat->SetFloat(INOUT_ID, 0);
    }
    SetShowAlpha(0);
    // The content shows only after the reveal has begun: its pictures are made meanwhile, a
    // part a frame, instead of all in the frame that first shows them.
    auto& ahead = GetNode().GetOrAdd<PicturesAhead>();
    for (NodeRef& ref : showGroup)
        if (Node* group = ref.Get())
            for (size_t i = 0; i < group->ChildCount(); ++i)
                ahead.nodes.emplace_back(group->Child(i));
}

void BaseWinPopup::Start() {
    BasePopup::Start();
    // A backdrop of 1080 by 1920 units gives a bound of 1.08 by 1.92; without one it stays 1 by 1.
    if (Node* effect = backgroundEffect.Get()) bound = effect->Size() / 1000.0f;
}

void BaseWinPopup::SetCoveredLayers(bool on) {
    for (Node* layer : {staticBluredScreen.Get(), fader.Get()})
        if (layer) layer->SetActive(on);
}

void BaseWinPopup::SetShowAlpha(float alpha) {
    for (NodeRef& ref : showGroup)
        if (Node* node = ref.Get()) node->GetOrAdd<Group>().alpha = alpha;
}

// Looks at the whole list, so a content fade that a derived dialog pushed there counts as well.
bool BaseWinPopup::IsCircleTweening() const {
    return std::any_of(tweens.begin(), tweens.end(), [](const Tween& t) { return t.IsActive(); });
}

void BaseWinPopup::HideCircleThen(std::function<void()> ended) {
    // Both subscriptions share this one holder, so whichever event comes first empties it for the
    // other.
    auto pending = std::make_shared<std::function<void()>>(std::move(ended));
    auto once = [pending] {
        if (!*pending) return;
        // Emptied before the call: `ended` may close the dialog, and the close event would
        // otherwise run it a second time.
        auto run = std::move(*pending);
        *pending = nullptr;
        run();
    };
    onTweenedCircle.Subscribe(Owner(*this), once);
    onClose.Subscribe(Owner(*this), once);
    if (!TweenCircle(0)) once();
}

bool BaseWinPopup::TweenCircle(int direction) {
    if (!circleMat) return false;
    const bool reveal = direction == 1;
    circleMat->SetFloat(OFFSET_ID, 0);
    circleMat->SetFloat(INOUT_ID, reveal ? 0.0f : 1.0f);
    circleMat->SetFloat(WIDTH_ID, bound.x);
    circleMat->SetFloat(HEIGHT_ID, bound.y);
    if (!reveal)
        for (ParticleEmitter* fx : fxGroup)
            fx->Stop();
    // A finished reveal switched these layers off, so they must be back before a closing circle
    // uncovers them.
    SetCoveredLayers(true);

    CircleEffect effect = GameValues::Current().GetCircleEffect();
    if (Node* group = backgroundGroup.Get()) {
        Group& fade = group->GetOrAdd<Group>();
        if (reveal) {
            fade.alpha = 0;
            tweens.push_back(Tween::Fade(*group, 1, effect.duration / 2).SetUnscaledTime());
        } else {
            fade.alpha = 1;
        }
    }

    // The hide fades the particles out with the circle; the reveal leaves them opaque.
    std::vector<Color> startColors, endColors;
    // The colours are taken once, so each step blends from the originals and not from an already
    // faded value.
    for (ParticleEmitter* fx : fxGroup) {
        startColors.push_back(fx->settings.startColor);
        endColors.push_back(fx->settings.endColor);
    }
    std::shared_ptr<Material> material = circleMat;
    Tween circle = Tween::Value(0.0f, 1.0f, effect.duration,
                                [this, material, reveal, startColors, endColors](float v) {
                                    material->SetFloat(OFFSET_ID, v);
                                    if (reveal) return;
                                    // The content goes three times as fast as the circle: alpha is
                                    // 0.7 at v = 0.1 and reaches 0 at a third of the way, where
                                    // the clamp holds it.
                                    SetShowAlpha(std::max(0.0f, 1 - 3 * v));
                                    Color clear = Color::White().WithAlpha(0);
                                    for (size_t i = 0; i < fxGroup.size(); ++i) {
                                        fxGroup[i]->settings.startColor = Lerp(startColors[i], clear, v);
                                        fxGroup[i]->settings.endColor = Lerp(endColors[i], clear, v);
                                    }
                                })
                       .SetEase(effect.ease)
                       .SetUnscaledTime()
                       .BindTo(GetNode());
    // The offset is already back at 0, so the backdrop waits out the delay before its circle
    // moves.
    if (!reveal) circle.SetDelay(effect.delay);
    circle.OnComplete([this, reveal] {
        // A full circle hides everything behind the backdrop: those layers need no drawing.
        if (reveal) SetCoveredLayers(false);
        tweens.erase(
            std::remove_if(tweens.begin(), tweens.end(), [](const Tween& t) { return !t.IsActive(); }),
            tweens.end());
        // A subscriber may close the dialog: drop the list only while the dialog lives.
        std::weak_ptr<void> alive = GetLifetime().Weak();
        onTweenedCircle.Raise();
        if (!alive.expired()) onTweenedCircle.Clear();
    });
    tweens.push_back(circle);
    return true;
}

void BaseWinPopup::Celebrate() {
    if (!MotionPolicy::Reduced()) {
        for (ParticleEmitter* fx : fxGroup)
            fx->Play();
        return;
    }
    Node* band = highlight.Get();
    if (!band) return;
    // The band hugs the title it stands behind, with a page margin's room either side.
    Node* parent = band->Parent();
    Node* title = parent ? parent->FindChild("titleText") : nullptr;
    if (const Text* text = title ? title->Get<Text>() : nullptr) {
        const float room = title->Size().x + 2 * UiStyle::MARGIN;
        // The title's own box caps the width: with a 900 box, a 500 text gives 500 plus two
        // margins, a 1200 text 900 plus two.
        const float wanted = std::min(room, TextMeasure::PreferredSize(*text).x + 2 * UiStyle::MARGIN);
        // With both anchors on the parent's centre, sizeDelta.x is the band's width itself, not a
        // difference from the parent's.
        band->anchorMin.x = band->anchorMax.x = 0.5f;
        band->anchoredPosition.x = 0;
        band->sizeDelta.x = wanted;
    }
    band->SetActive(true);
    Group& shown = band->GetOrAdd<Group>();
    shown.alpha = 0;
    tweens.push_back(
        Tween::Fade(*band, HIGHLIGHT_ALPHA, float(MotionPolicy::REDUCED_LIMIT)).SetUnscaledTime());
}

} // namespace korvel
