/*
 * Keeps a full-screen image whose alpha is driven by one tween. Both fades go through FadeTo, and
 * Show applies each step to the image.
 */
#include "ui/GUISceneFader.h"

#include "platform/Image.h"

namespace korvel {

void GUISceneFader::OnAttach() {
    Node& image = GetNode().AddChild("fader");
    image.Stretch();
    auto& picture = image.Add<Image>();
    picture.raycastTarget = false;
    fader = image;
    Show(0);
}

void GUISceneFader::SetFaderColor(Color color) {
    targetColor = color;
}

void GUISceneFader::FadeIn(float seconds) {
    FadeTo(0, seconds);
}

void GUISceneFader::FadeOut(float seconds, float alpha) {
    FadeTo(alpha, seconds);
}

void GUISceneFader::FadeTo(float alpha, float seconds) {
    tween.Kill();
    Node* image = fader.Get();
    if (!image) return;
    // Starting from the current alpha lets a fade interrupted at 0.4 go on from there.
    tween = Tween::Value(fadeColor.a, alpha, seconds, [this](float a) { Show(a); }).BindTo(*image);
}

void GUISceneFader::Show(float alpha) {
    // The target colour is read here, so a newly set one appears at the next Show.
    fadeColor = targetColor.WithAlpha(alpha);
    Node* image = fader.Get();
    if (!image) return;
    image->Get<Image>()->color = fadeColor;
    image->SetActive(alpha > 0);
}

} // namespace korvel
