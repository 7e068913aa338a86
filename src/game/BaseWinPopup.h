#pragma once
// The common base of the result dialogs: a circle that reveals (or hides) the dialog's
// full-size backdrop, the content that fades in once the result is shown, and the
// celebration particles that stop and fade when the dialog is hidden again.
//
// The builder binds `backgroundGroup` (a node with a Group), `backgroundEffect` (its
// full-size node with a CircleReveal), the `showGroup` nodes and the `fxGroup` emitters.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "ui/BasePopup.h"

namespace korvel {

class Material;
class ParticleEmitter;

class BaseWinPopup : public BasePopup {
public:
    using BasePopup::BasePopup;
    ~BaseWinPopup() override;

    static constexpr const char* OFFSET_ID = "_Offset";
    static constexpr const char* INOUT_ID = "_InOut";
    static constexpr const char* WIDTH_ID = "_Width";
    static constexpr const char* HEIGHT_ID = "_Height";
    // How strongly the highlight shows over the backdrop: a faint light, like the rays'.
    static constexpr float HIGHLIGHT_ALPHA = 0.2f;

    // One reveal material for every result dialog, made from the first one's.
    static std::shared_ptr<Material> circleMat;

    NodeRef backgroundGroup;
    NodeRef backgroundEffect;
    std::vector<NodeRef> showGroup;
    std::vector<ParticleEmitter*> fxGroup; // components of nodes under this dialog
    // What stands in for the celebration when motion is reduced: a soft band behind the win
    // title (a node with a Group), hidden until the result plays in.
    NodeRef highlight;
    // Width and height of backgroundEffect's rect in thousands of units, taken at Start.
    Vec2 bound{1, 1};

    // Raised once when the reveal (or hide) ends; its subscribers are then dropped.
    Event<> onTweenedCircle;

    // The creation set-up, once the builder has bound the parts (the component itself is
    // attached before them).
    virtual void OnCreated();
    void Start() override;

    // 1 reveals the dialog; any other value hides it again. False when there is no circle
    // to play (the dialog was built without one).
    bool TweenCircle(int direction);
    // Hides the dialog behind its closing circle and runs `ended` once: when the circle has
    // closed, at once without a circle, or when the dialog closes first.
    void HideCircleThen(std::function<void()> ended);
    bool IsCircleTweening() const;
    // The result playing in: the confetti flies, or with reduced motion the one gentle
    // highlight fades in instead (and stays).
    void Celebrate();

protected:
    std::vector<Tween> tweens; // every animation the dialog started

private:
    void SetShowAlpha(float alpha);
    // The blurred still and the dim backdrop under the full circle.
    void SetCoveredLayers(bool on);
};

} // namespace korvel
