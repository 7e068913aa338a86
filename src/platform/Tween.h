#pragma once
// Tweens: a value moving from a start to an end over a duration along an ease curve.
// Made tweens play at once on the running engine's tween runner (after the frame's update
// subscribers). A tween on a node (or on one of its components) holds it weakly: once the
// node is destroyed or the component removed, the tween does nothing more and ends, even
// when BindTo gave it another owner. Handles are cheap
// shared references; an empty or finished handle ignores every call. The default ease is
// OutQuad; a sequence's own time runs linearly.
//
//   Tween::Scale(tile, {1.2f, 1.2f}, 0.2f).SetEase(Ease::OutBack).OnComplete([] { … });

#include <functional>
#include <memory>

#include "platform/Geometry.h"
#include "platform/TweenCore.h"

namespace korvel {

class Node;

class Tween {
public:
    Tween() = default;

    // A plain value handed to setter each frame.
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    static Tween Value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter);
    static Tween Value(korvel::Color from, korvel::Color to, float duration,
                       std::function<void(korvel::Color)> setter);

    // Node tweens, bound to the node. Move: the pivot to a canvas point; AnchoredMove: the
    // anchored position; Fade: the node's Group alpha (else its Image's, else its Text's
    // colour alpha; a Group is added when it has none); Color: Image or Text colour.
    static Tween Move(Node& node, Vec2 canvasPoint, float duration);
    static Tween AnchoredMove(Node& node, Vec2 position, float duration);
    static Tween Scale(Node& node, Vec2 scale, float duration);
    static Tween Scale(Node& node, float scale, float duration) {
        return Scale(node, Vec2{scale, scale}, duration);
    }
    static Tween Rotate(Node& node, float degrees, float duration);
    static Tween Fade(Node& node, float alpha, float duration);
    static Tween Color(Node& node, korvel::Color color, float duration);
    // Shakes the scale towards start + punch and back, vibrato swings that shrink to
    // nothing; elasticity (0 … 1) is how far each swing goes past the start the other way.
    static Tween PunchScale(Node& node, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);

    // Kills every tween (not in a sequence) on the node; with complete, ends them first.
    static int KillTweensOf(const Node& node, bool complete = false);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: -1 endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // What it animates, for the motion policy (everything is decoration unless named).
    Tween& SetMotion(Motion motion);
    // Runs on unscaled (real) time, untouched by the time scale.
    Tween& SetUnscaledTime(bool unscaled = true);
    // Dies with the owner (node tweens also end with their node).
    Tween& BindTo(Owner owner);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Stops it; with complete, it first jumps to its end and completes.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    void Complete();

    bool IsActive() const;  // alive and not finished
    bool IsPlaying() const; // active and not paused
    double Duration() const;
    double FullDuration() const;
    explicit operator bool() const { return IsActive(); }

protected:
    friend class Sequence;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core(std::move(core)) {}
    static Tween Start(std::shared_ptr<detail::TweenCore> core);
    std::shared_ptr<detail::TweenCore> core;
};

} // namespace korvel
