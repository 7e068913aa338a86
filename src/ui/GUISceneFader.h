#pragma once
// The full-screen colour drawn over every screen while the navigator switches them. It
// starts transparent and stays at whatever alpha its last fade left; the colour is the
// target colour (the theme's page background) at the faded alpha. It never takes taps,
// and while fully transparent it is not drawn at all.

#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "ui/SceneInstance.h"

namespace korvel {

class GUISceneFader : public Component, public SceneInstance<GUISceneFader> {
public:
    static constexpr const char* TYPE_NAME = "GUISceneFader";

    NodeRef fader; // the full-screen image
    Color fadeColor = Color::Clear();
    Color targetColor = Color::White();

    void OnAttach() override;

    void SetFaderColor(Color color);
    // Alpha from the current one to 0 over `seconds`.
    void FadeIn(float seconds);
    // Alpha from the current one to `alpha` over `seconds`.
    void FadeOut(float seconds, float alpha);
    // Brings a running fade to its end at once.
    void CompleteFade() { tween.Complete(); }

private:
    void FadeTo(float alpha, float seconds);
    void Show(float alpha);
    Tween tween;
    CurrentInstance<GUISceneFader> registration{this};
};

} // namespace korvel
