#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/LogStream.h"
#include "platform/Node.h"
#include "platform/Sequence.h"
#include "platform/Text.h"
#include "platform/TweenRunner.h"

namespace korvel {

namespace detail {

void TweenCore::Advance(double dt) {
    if (!Alive() || completed) return;
    if (dt < 0) dt = 0; // time only runs forward
    position += dt;
    if (delayLeft < 0) delayLeft = delay;
    if (delayLeft > 0) {
        delayLeft -= dt;
        if (delayLeft > 0) return;
        dt = -delayLeft;
        delayLeft = 0;
    }
    if (!started) {
        started = true;
        Begin();
        if (onStart) onStart();
        if (!Alive()) return;
    }
    double duration = Duration();
    if (duration <= 0) {
        Goto(0, loopsDone);
        if (!Alive()) return;
        loopsDone = loops < 0 ? 1 : loops;
        completed = true;
        if (onStepComplete) onStepComplete();
        if (onComplete) onComplete();
        return;
    }
    loopTime += dt;
    while (loopTime >= duration) {
        Goto(duration, loopsDone);
        if (!Alive()) return;
        ++loopsDone;
        if (onStepComplete) onStepComplete();
        if (!Alive()) return;
        if (loops >= 0 && loopsDone >= loops) {
            completed = true;
            loopTime = duration;
            if (onComplete) onComplete();
            return;
        }
        loopTime -= duration;
        BeginLoop(loopsDone);
    }
    Goto(loopTime, loopsDone);
    if (Alive() && onUpdate) onUpdate();
}

void TweenCore::Rewind() {
    if (!Alive()) return;
    if (started) RewindState();
    completed = false;
    loopsDone = 0;
    loopTime = 0;
    delayLeft = -1;
    position = 0;
}

void TweenCore::Complete() {
    if (Finished()) return;
    if (loops < 0) {
        if (!started) {
            started = true;
            Begin();
        }
        Goto(Duration(), loopsDone);
        completed = true;
        if (onComplete) onComplete();
        return;
    }
    Advance(FullDuration() - position + 1);
}

void TweenCore::Kill(bool complete) {
    if (!Alive()) return;
    if (complete) Complete();
    if (killed) return;
    killed = true;
    Killed();
    if (onKill) onKill();
}

namespace {

template <class T> class ValueTweener : public TweenCore {
public:
    ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T to, double duration)
        : getter(std::move(getter)), setter(std::move(setter)), to(to), duration(duration) {}
    ValueTweener(T from, T to, double duration, std::function<void(T)> setter)
        : setter(std::move(setter)), from(from), to(to), duration(duration), hasFrom(true) {}

    double Duration() const override { return duration; }

protected:
    void Begin() override {
        if (!hasFrom && getter) from = getter();
    }
    void Goto(double loopTime, int loopIndex) override {
        double p = duration > 0 ? loopTime / duration : 1;
        if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) p = 1 - p;
        if (setter) setter(Lerp(from, to, EaseValue(ease, static_cast<float>(p))));
    }
    void RewindState() override {
        if (setter) setter(from);
    }

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T from{};
    T to{};
    double duration;
    bool hasFrom = false;
};

class PunchTweener : public TweenCore {
public:
    PunchTweener(Node& node, Vec2 punch, double duration, int vibrato, float elasticity)
        : node(&node), punch(punch), duration(duration), vibrato(std::max(1, vibrato)),
          elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}

    double Duration() const override { return duration; }

protected:
    void Begin() override { start = node->localScale; }
    void Goto(double loopTime, int) override {
        double p = duration > 0 ? std::min(1.0, loopTime / duration) : 1;
        double swing = (1 - p) * std::sin(p * 3.14159265358979 * vibrato);
        if (swing < 0) swing *= elasticity;
        node->localScale = start + punch * static_cast<float>(swing);
    }
    void RewindState() override { node->localScale = start; }

private:
    Node* node; // safe: the tween is bound to the node and stops with it
    Vec2 punch;
    Vec2 start;
    double duration;
    int vibrato;
    float elasticity;
};

} // namespace

class SequenceCore : public TweenCore {
public:
    struct Item {
        double start = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool done = false;
    };

    SequenceCore() { ease = Ease::Linear; }

    double Duration() const override { return duration; }

    void Place(double at, std::shared_ptr<TweenCore> tween) {
        tween->inSequence = true;
        lastStart = at;
        duration = std::max(duration, at + tween->FullDuration());
        items.push_back({at, std::move(tween), nullptr, false});
    }
    void PlaceCallback(double at, std::function<void()> fn) {
        lastStart = at;
        duration = std::max(duration, at);
        items.push_back({at, nullptr, std::move(fn), false});
    }
    void Prepend(double seconds) {
        for (auto& item : items)
            item.start += seconds;
        lastStart = 0; // a join after it starts with the interval
        duration += seconds;
    }
    void AppendInterval(double seconds) {
        lastStart = duration; // a join after it starts where the interval starts
        duration += seconds;
    }

    double duration = 0;
    double lastStart = 0;
    std::vector<Item> items;

protected:
    void Goto(double t, int) override {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].done || t < items[i].start) continue;
            if (items[i].callback) {
                items[i].done = true;
                auto fn = items[i].callback; // the callback may change this sequence
                fn();
                if (!Alive()) return;
                continue;
            }
            std::shared_ptr<TweenCore> child = items[i].tween;
            if (!child->Alive()) {
                items[i].done = true;
                continue;
            }
            child->Advance(t - items[i].start - child->position);
            if (child->Finished()) items[i].done = true;
            if (!Alive()) return;
        }
    }
    void BeginLoop(int) override { Replay(); }
    void RewindState() override { Replay(); }
    // The tweens inside are played by this sequence alone, so they end with it.
    void Killed() override {
        for (auto& item : items)
            if (item.tween && !item.tween->Finished()) item.tween->Kill(false);
    }

private:
    // Children back to their start values, the last placed first so the earliest wins.
    void Replay() {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (it->tween) it->tween->Rewind();
            it->done = false;
        }
    }
};

} // namespace detail

using detail::TweenCore;

namespace {
bool warnedNoRunner = false;

template <class T>
std::shared_ptr<TweenCore> NodeTween(Node& node, std::function<T()> getter, std::function<void(T)> setter,
                                     T to, float duration) {
    auto core = std::make_shared<detail::ValueTweener<T>>(std::move(getter), std::move(setter), to, duration);
    core->owner = Owner(node);
    core->target = &node;
    return core;
}
} // namespace

Tween Tween::Start(std::shared_ptr<TweenCore> core) {
    if (TweenRunner* runner = TweenRunner::Current())
        runner->Add(core);
    else if (!warnedNoRunner) {
        warnedNoRunner = true;
        LogStream::Write(LogType::Warning, "Tween made without a running engine: it will not play");
    }
    return Tween(std::move(core));
}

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

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    return Start(
        std::make_shared<detail::ValueTweener<float>>(std::move(getter), std::move(setter), to, duration));
}

// The node pointers captured below are safe: each tween is bound to its node and never
// runs once the node is destroyed.
Tween Tween::Move(Node& node, Vec2 canvasPoint, float duration) {
    Node* n = &node;
    return Start(NodeTween<Vec2>(
        node, [n] { return n->WorldPivot(); }, [n](Vec2 v) { n->SetWorldPivot(v); }, canvasPoint, duration));
}

Tween Tween::AnchoredMove(Node& node, Vec2 position, float duration) {
    Node* n = &node;
    return Start(NodeTween<Vec2>(
        node, [n] { return n->anchoredPosition; }, [n](Vec2 v) { n->anchoredPosition = v; }, position,
        duration));
}

Tween Tween::Scale(Node& node, Vec2 scale, float duration) {
    Node* n = &node;
    return Start(NodeTween<Vec2>(
        node, [n] { return n->localScale; }, [n](Vec2 v) { n->localScale = v; }, scale, duration));
}

Tween Tween::Rotate(Node& node, float degrees, float duration) {
    Node* n = &node;
    return Start(NodeTween<float>(
        node, [n] { return n->localRotation; }, [n](float v) { n->localRotation = v; }, degrees, duration));
}

Tween Tween::Fade(Node& node, float alpha, float duration) {
    std::function<float()> getter;
    std::function<void(float)> setter;
    if (auto* group = node.Get<Group>()) {
        getter = [group] { return group->alpha; };
        setter = [group](float a) { group->alpha = a; };
    } else if (auto* image = node.Get<Image>()) {
        getter = [image] { return image->color.a; };
        setter = [image](float a) { image->color.a = a; };
    } else if (auto* text = node.Get<Text>()) {
        getter = [text] { return text->color.a; };
        setter = [text](float a) { text->color.a = a; };
    } else {
        auto* added = &node.Add<Group>();
        getter = [added] { return added->alpha; };
        setter = [added](float a) { added->alpha = a; };
    }
    return Start(NodeTween<float>(node, std::move(getter), std::move(setter), alpha, duration));
}

Tween Tween::Colour(Node& node, korvel::Color colour, float duration) {
    std::function<korvel::Color()> getter;
    std::function<void(korvel::Color)> setter;
    if (auto* image = node.Get<Image>()) {
        getter = [image] { return image->color; };
        setter = [image](korvel::Color c) { image->color = c; };
    } else if (auto* text = node.Get<Text>()) {
        getter = [text] { return text->color; };
        setter = [text](korvel::Color c) { text->color = c; };
    } else {
        LogStream::Write(LogType::Warning, "Colour tween on " + node.Path() + ", which has no image or text");
    }
    return Start(NodeTween<korvel::Color>(node, std::move(getter), std::move(setter), colour, duration));
}

Tween Tween::PunchScale(Node& node, Vec2 punch, float duration, int vibrato, float elasticity) {
    auto core = std::make_shared<detail::PunchTweener>(node, punch, duration, vibrato, elasticity);
    core->owner = Owner(node);
    core->target = &node;
    return Start(core);
}

int Tween::KillTweensOf(const Node& node, bool complete) {
    TweenRunner* runner = TweenRunner::Current();
    return runner ? runner->KillTarget(&node, complete) : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (core) core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core) core->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core) {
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
    if (core) core->owner = std::move(owner);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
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
double Tween::Elapsed() const {
    return core ? core->position : 0;
}

// --- Sequence ---

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    Start(core);
    return Sequence(core);
}

namespace {
detail::SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
    return static_cast<detail::SequenceCore*>(core.get());
}
} // namespace

Sequence& Sequence::Append(Tween tween) {
    if (core && tween.core && tween.core != core)
        AsSequence(core)->Place(AsSequence(core)->duration, tween.core);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (core && tween.core && tween.core != core)
        AsSequence(core)->Place(AsSequence(core)->lastStart, tween.core);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
    if (core && tween.core && tween.core != core) AsSequence(core)->Place(std::max(0.0f, at), tween.core);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core) AsSequence(core)->AppendInterval(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (core) AsSequence(core)->Prepend(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (core) AsSequence(core)->PlaceCallback(AsSequence(core)->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (core) AsSequence(core)->PlaceCallback(std::max(0.0f, at), std::move(fn));
    return *this;
}

// --- TweenRunner ---

TweenRunner::~TweenRunner() = default;

TweenRunner* TweenRunner::Current() {
    return CurrentInstance<TweenRunner>::Get();
}

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) {
    tweens.push_back(std::move(tween));
}

void TweenRunner::Update(double dt, double unscaledDt) {
    // Tweens made by callbacks during this pass start next frame.
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> tween = tweens[i];
        if (tween->inSequence || tween->paused || tween->Finished()) continue;
        try {
            tween->Advance(tween->unscaled ? unscaledDt : dt);
        } catch (const std::exception& e) {
            LogStream::Write(LogType::Exception, std::string("Tween failed: ") + e.what());
            tween->Kill(false);
        } catch (...) {
            LogStream::Write(LogType::Exception, "Tween failed with an unknown exception");
            tween->Kill(false);
        }
    }
    std::erase_if(tweens, [](const auto& t) { return t->inSequence || t->Finished(); });
}

size_t TweenRunner::ActiveCount() const {
    size_t count = 0;
    for (auto& t : tweens)
        count += !t->inSequence && !t->Finished();
    return count;
}

int TweenRunner::KillTarget(const void* target, bool complete) {
    int killed = 0;
    for (size_t i = 0; i < tweens.size(); ++i) {
        std::shared_ptr<TweenCore> tween = tweens[i];
        if (tween->target == target && !tween->inSequence && !tween->Finished()) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenRunner::KillAll() {
    auto all = std::move(tweens);
    tweens.clear();
    for (auto& t : all)
        t->Kill(false);
}

} // namespace korvel
