/*
 * Builds tweens and steers them through a handle. Each factory makes a core, and Start() hands it
 * to the current runner and returns a Tween that shares it. The setters change that core in place
 * and return the handle, so calls can be chained after the tween was handed over. On an empty
 * handle they do nothing, and the queries answer false or 0.
 */
#include "platform/Tween.h"

#include <algorithm>

#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/LogStream.h"
#include "platform/Node.h"
#include "platform/PunchTweener.h"
#include "platform/Text.h"
#include "platform/TweenRunner.h"
#include "platform/ValueTweener.h"

namespace korvel {

using detail::TweenCore;

namespace {
// Shared by all tweens: the first one made without a runner warns, later ones stay silent.
bool warnedNoRunner = false;

// A tween of something on a node: it animates `subject` (the node, or the component it
// changes), so it does nothing more and ends once that is gone, whoever it is bound to.
template <class T>
std::shared_ptr<TweenCore> NodeTween(Node& node, Owner subject, std::function<T()> getter,
                                     std::function<void(T)> setter, T to, float duration) {
    auto core = std::make_shared<detail::ValueTweener<T>>(std::move(getter), std::move(setter), to, duration);
    core->subject = std::move(subject);
    // The node itself, even when subject is one of its components; KillTweensOf() passes this same
    // address to the runner.
    core->target = &node;
    return core;
}
} // namespace

Tween Tween::Start(std::shared_ptr<TweenCore> core) {
    // The runner must get the core before it is moved into the handle, which leaves it null here.
    // Without a runner the caller still gets a filled handle, so chained setters need no check.
    if (TweenRunner* runner = TweenRunner::Current())
        runner->Add(core);
    else if (!warnedNoRunner) {
        warnedNoRunner = true;
        LogStream::Write(LogType::Warning, "Tween made without a running engine: it will not play");
    }
    return Tween(std::move(core));
}

// No node is named, so nothing here ties the tween to what the setter captures: that must live as
// long as the tween may run.
Tween Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
    return Start(std::make_shared<detail::ValueTweener<float>>(from, to, duration, std::move(setter)));
}

Tween Tween::Value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter) {
    return Start(std::make_shared<detail::ValueTweener<Vec2>>(from, to, duration, std::move(setter)));
}

Tween Tween::Value(korvel::Color from, korvel::Color to, float duration,
                   std::function<void(korvel::Color)> setter) {
    return Start(
        std::make_shared<detail::ValueTweener<korvel::Color>>(from, to, duration, std::move(setter)));
}

// The node and component pointers captured below are safe: each is the tween's subject,
// and a tween never runs once its subject is gone.
Tween Tween::Move(Node& node, Vec2 canvasPoint, float duration) {
    Node* n = &node;
    return Start(NodeTween<Vec2>(
        node, node, [n] { return n->WorldPivot(); }, [n](Vec2 v) { n->SetWorldPivot(v); }, canvasPoint,
        duration));
}

Tween Tween::AnchoredMove(Node& node, Vec2 position, float duration) {
    Node* n = &node;
    return Start(NodeTween<Vec2>(
        node, node, [n] { return n->anchoredPosition; }, [n](Vec2 v) { n->anchoredPosition = v; }, position,
        duration));
}

Tween Tween::Scale(Node& node, Vec2 scale, float duration) {
    Node* n = &node;
    return Start(NodeTween<Vec2>(
        node, node, [n] { return n->localScale; }, [n](Vec2 v) { n->localScale = v; }, scale, duration));
}

// The angle is handled as a plain number and no shorter way round is sought: from 350 to 10 it
// goes down by 340 degrees, not up by 20.
Tween Tween::Rotate(Node& node, float degrees, float duration) {
    Node* n = &node;
    return Start(NodeTween<float>(
        node, node, [n] { return n->localRotation; }, [n](float v) { n->localRotation = v; }, degrees,
        duration));
}

// Takes a group first, then an image, then a text; with a group, the colour of an image on the
// same node is left alone. A node with none of them is given a group, which is not removed here
// when the tween ends.
Tween Tween::Fade(Node& node, float alpha, float duration) {
    std::function<float()> getter;
    std::function<void(float)> setter;
    Owner subject;
    Group* group = node.Get<Group>();
    Image* image = group ? nullptr : node.Get<Image>();
    Text* text = group || image ? nullptr : node.Get<Text>();
    if (image) {
        subject = Owner(*image);
        getter = [image] { return image->color.a; };
        setter = [image](float a) { image->color.a = a; };
    } else if (text) {
        subject = Owner(*text);
        getter = [text] { return text->color.a; };
        setter = [text](float a) { text->color.a = a; };
    } else {
        if (!group) group = &node.Add<Group>();
        subject = Owner(*group);
        getter = [group] { return group->alpha; };
        setter = [group](float a) { group->alpha = a; };
    }
    return Start(
        NodeTween<float>(node, std::move(subject), std::move(getter), std::move(setter), alpha, duration));
}

// An image wins over a text, and a group plays no part. Alpha is part of the colour, so this and a
// Fade() that picked the same image write the same field. With neither component it warns and
// still returns a tween, with the node as subject and no getter or setter.
Tween Tween::Color(Node& node, korvel::Color color, float duration) {
    std::function<korvel::Color()> getter;
    std::function<void(korvel::Color)> setter;
    Owner subject(node);
    if (auto* image = node.Get<Image>()) {
        subject = Owner(*image);
        getter = [image] { return image->color; };
        setter = [image](korvel::Color c) { image->color = c; };
    } else if (auto* text = node.Get<Text>()) {
        subject = Owner(*text);
        getter = [text] { return text->color; };
        setter = [text](korvel::Color c) { text->color = c; };
    } else {
        LogStream::Write(LogType::Warning, "Color tween on " + node.Path() + ", which has no image or text");
    }
    return Start(NodeTween<korvel::Color>(node, std::move(subject), std::move(getter), std::move(setter),
                                          color, duration));
}

// Goes past NodeTween(): the punch tweener is given the node itself, with no getter, setter or end
// value.
Tween Tween::PunchScale(Node& node, Vec2 punch, float duration, int vibrato, float elasticity) {
    return Start(std::make_shared<detail::PunchTweener>(node, punch, duration, vibrato, elasticity));
}

int Tween::KillTweensOf(const Node& node, bool complete) {
    TweenRunner* runner = TweenRunner::Current();
    return runner ? runner->KillTarget(&node, complete) : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (core) core->ease = ease;
    return *this;
}

Tween& Tween::SetMotion(Motion motion) {
    if (core) core->motion = motion;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core) core->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core) {
        // Any negative count becomes -1 and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
        core->loops = loops < 0 ? -1 : std::max(1, loops);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (core) core->unscaled = unscaled;
    return *this;
}

Tween& Tween::BindTo(Owner owner) {
    // The subject is left as it is, so a tween of a component stays tied to that component as
    // well.
    if (core) core->owner = std::move(owner);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    // Replaces a function set earlier, as the other callback setters do: the core holds one of
    // each kind.
    if (core) core->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core) core->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core) core->onStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core) core->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (core) core->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (core) core->Kill(complete);
}

void Tween::Pause() {
    if (core) core->paused = true;
}

void Tween::Play() {
    if (core) core->paused = false;
}

void Tween::Complete() {
    if (core) core->Complete();
}

bool Tween::IsActive() const {
    // A paused tween still counts as active; IsPlaying() tells the two apart.
    return core && !core->Finished();
}
bool Tween::IsPlaying() const {
    return IsActive() && !core->paused;
}
double Tween::Duration() const {
    return core ? core->Duration() : 0;
}
double Tween::FullDuration() const {
    return core ? core->FullDuration() : 0;
}
} // namespace korvel
