/*
 * Runs a dialog from attach to destruction. OnAttach registers it for the back key; OpenDialog and
 * CloseDialog each build one Sequence from the parts that are bound and enabled in the settings.
 * The sequence's completion then turns input on, or hands the dialog to the PopupController to be
 * destroyed. Both phases share the one sequence member, so an animated close kills an opening that
 * still runs. isClosing is never reset, so a dialog closes once.
 */
#include "ui/BasePopup.h"

#include <algorithm>
#include <vector>

#include "platform/BlurredStill.h"
#include "platform/Engine.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/PicturesAhead.h"
#include "platform/SafeAreaFitter.h"
#include "log/GameLog.h"
#include "ui/BackButton.h"
#include "ui/PopupController.h"

namespace korvel {

Event<BasePopup&> BasePopup::closing;

namespace {

void SetColor(Node* node, Color color) {
    if (!node) return;
    if (auto* image = node->Get<Image>()) image->color = color;
}

Color ColorOf(Node* node) {
    auto* image = node ? node->Get<Image>() : nullptr;
    return image ? image->color : Color::Clear();
}

// A 0 → 1 blend between two colours on an image node.
Tween Blend(Node& node, Color from, Color to, float duration, Ease ease) {
    // The tween holds a NodeRef instead of the node, and SetColor ignores null, so a step after
    // the node is destroyed does nothing.
    NodeRef ref(node);
    return Tween::Value(0.0f, 1.0f, duration,
                        [ref, from, to](float t) { SetColor(ref.Get(), Lerp(from, to, t)); })
        .SetEase(ease)
        .BindTo(node);
}

} // namespace

BasePopup::~BasePopup() {
    // The sequence goes first because its callbacks capture this; then the back key's list and the
    // controller let go of the dialog.
    sequence.Kill();
    BackButton::RemoveBack(this);
    if (PopupController* controller = PopupController::Peek()) controller->RemovePopup(this);
}

void BasePopup::OnAttach() {
    GameLog::Print(GameLog::GAME(), "OpenDialog:", popupName);
    BackButton::AddBack(this);
}

void BasePopup::Start() {
    Node* area = safeArea.Get();
    auto* fitter = area ? area->Get<SafeAreaFitter>() : nullptr;
    if (Engine* engine = Engine::Current(); fitter && engine) fitter->Fit(engine->GetDevice());
}

Sequence BasePopup::NewSequence() {
    // The dialog animates on real time: a game paused by time scale still opens dialogs.
    Sequence s = Sequence::Create();
    s.SetUnscaledTime().BindTo(GetNode());
    return s;
}

void BasePopup::SetContentInput(bool on) {
    if (Node* group = popupGroup.Get()) group->GetOrAdd<Group>().interactable = on;
}

void BasePopup::OpenDialog() {
    if (isOpening) return;
    isOpening = true;
    onOpening.Raise();
    SetContentInput(false);
    sequence.Kill();
    sequence = NewSequence();
    // The opening animations are all inserted at lead, so they run side by side after it: with
    // openLead 0.1 and faderOpenDuration 0.2 the backdrop blends from 0.1 s to 0.3 s. A negative
    // lead counts as 0.
    const float lead = std::max(0.0f, settings.openLead);
    if (lead > 0) PrepareAhead(lead);
    if (settings.useFade) {
        auto [from, to] = GetFadeColor();
        if (Node* backdrop = fader.Get()) {
            // The start colour is set now, because the blend does not begin until lead has passed.
            SetColor(backdrop, from);
            sequence.Insert(lead,
                            Blend(*backdrop, from, to, settings.faderOpenDuration, settings.faderOpenEase));
        }
        if (Node* still = staticBluredScreen.Get()) {
            auto [stillFrom, stillTo] = GetStillColor();
            SetColor(still, stillFrom);
            if (auto* blur = still->Get<BlurredStill>()) blur->Capture();
            sequence.Insert(
                lead, Blend(*still, stillFrom, stillTo, settings.faderOpenDuration, settings.faderOpenEase));
        }
    }
    Node* panel = tweenTarget.Get();
    if (Node* anchor = tweenStartAnchor.Get(); anchor && panel) {
        // The resting place is read before the panel jumps to the anchor; read afterwards it would
        // be the anchor's own position and the panel would not fly.
        Vec2 home = panel->WorldPivot();
        panel->SetWorldPivot(anchor->WorldPivot());
        sequence.Insert(lead,
                        Tween::Move(*panel, home, settings.moveOpenDuration).SetEase(settings.moveOpenEase));
    }
    if (settings.useScale && panel) {
        panel->localScale = settings.scaleOpenStart;
        sequence.Insert(
            lead, Tween::Scale(*panel, Vec2{1, 1}, settings.scaleOpenDuration).SetEase(settings.scaleOpenEase));
    }
    if (Node* content = popupGroup.Get(); content && settings.usePopupFade) {
        content->GetOrAdd<Group>().alpha = settings.popupOpenAlpha;
        sequence.Insert(lead,
                        Tween::Fade(*content, 1, settings.popupOpenDuration).SetEase(settings.popupOpenEase));
    }
    sequence.OnComplete([this] {
        SetContentInput(true);
        isOpening = false;
        onOpen.Raise();
    });
}

namespace {

// The parts of a subtree to make one after another: down to `depth` levels, each node after
// its children, so no one walk makes a whole big group at once.
void ListParts(Node& node, int depth, std::vector<NodeRef>& out) {
    // An inactive node is left out with its whole subtree. From depth 2 the grandchildren are
    // listed first, each child follows its own children, and the node itself comes last; anything
    // deeper gets no entry of its own.
    if (!node.active) return;
    if (depth > 0)
        for (size_t i = 0; i < node.ChildCount(); ++i)
            ListParts(node.Child(i), depth - 1, out);
    out.emplace_back(node);
}

} // namespace

void BasePopup::PrepareAhead(float lead) {
    // The card waits hidden: shown at its start it would stand empty while the rest is made.
    Node* panel = tweenTarget.Get();
    if (panel) {
        Group& group = panel->GetOrAdd<Group>();
        // The alpha the card had is put back when the lead ends, so a card set to 0.5 returns to
        // 0.5 and not to 1.
        const float shown = group.alpha;
        group.alpha = 0;
        NodeRef ref(*panel);
        sequence.InsertCallback(lead, [ref, shown] {
            if (Node* node = ref.Get()) node->GetOrAdd<Group>().alpha = shown;
        });
    }
    // A dialog that lists its own parts to make ahead keeps its list.
    Node* content = popupGroup.Get();
    // This return comes after the hiding above, so a dialog with its own list still has its card
    // hidden during the lead.
    if (!content || GetNode().Get<PicturesAhead>()) return;
    auto& ahead = GetNode().Add<PicturesAhead>();
    ahead.frameShare = AHEAD_SHARE;
    for (size_t i = 0; i < content->ChildCount(); ++i)
        ListParts(content->Child(i), PART_DEPTH, ahead.nodes);
    // Then the card's own pictures (its shape and shadow): the walk stops at the content,
    // transparent until it fades in.
    if (panel) ahead.nodes.emplace_back(*panel);
}

void BasePopup::CloseDialog(bool immediately) {
    if (isClosing) return;
    isClosing = true;
    SetContentInput(false);
    // Both closing events come before the two paths split, so listeners hear them for an immediate
    // close as well, while the dialog still exists.
    closing.Raise(*this);
    onClosing.Raise();
    if (immediately) {
        // On both paths DestroyDialog is the last step and no member is touched after it, as the
        // dialog may be gone by then.
        onClose.Raise();
        if (PopupController* controller = PopupController::Instance()) controller->DestroyDialog(this);
        return;
    }
    // An unfinished opening is abandoned where it stands.
    sequence.Kill();
    // The opening clears this flag in its completion, which the kill cuts off, so it is cleared
    // here.
    isOpening = false;
    sequence = NewSequence();
    // The closing animations all start together at this wait, as the opening ones do at lead.
    float wait = settings.faderCloseWait;
    if (wait != 0) sequence.AppendInterval(wait);
    if (settings.useFade) {
        auto [from, to] = GetFadeColor();
        // The blend starts from the colour shown now, not from the full one, so a close halfway
        // through the opening does not make the backdrop jump. It ends at the colour the opening
        // began with.
        if (Node* backdrop = fader.Get())
            sequence.Insert(wait, Blend(*backdrop, ColorOf(backdrop), from, settings.faderCloseDuration,
                                        settings.faderCloseEase));
        if (Node* still = staticBluredScreen.Get()) {
            NodeRef ref(*still);
            // The still is released at the end of its own blend, which can come before the whole
            // sequence is over.
            sequence.Insert(wait, Blend(*still, ColorOf(still), GetStillColor().first,
                                        settings.faderCloseDuration, settings.faderCloseEase)
                                      .OnComplete([ref] {
                                          Node* n = ref.Get();
                                          if (auto* blur = n ? n->Get<BlurredStill>() : nullptr)
                                              blur->Release();
                                      }));
        }
    }
    Node* panel = tweenTarget.Get();
    // The panel flies to where the anchor is when the close begins, even if the anchor has moved
    // since the opening.
    if (Node* anchor = tweenStartAnchor.Get(); anchor && panel)
        sequence.Insert(wait, Tween::Move(*panel, anchor->WorldPivot(), settings.moveCloseDuratrion)
                                  .SetEase(settings.moveCloseEase));
    if (settings.useScale && panel)
        sequence.Insert(wait, Tween::Scale(*panel, settings.scaleCloseTarget, settings.scaleCloseDuratrion)
                                  .SetEase(settings.scaleCloseEase));
    if (Node* content = popupGroup.Get(); content && settings.usePopupFadeOut) {
        content->GetOrAdd<Group>().alpha = 1;
        sequence.Insert(wait, Tween::Fade(*content, settings.popupCloseAlpha, settings.popupCloseDuration)
                                  .SetEase(settings.popupCloseEase));
    }
    sequence.OnComplete([this] {
        onClose.Raise();
        if (PopupController* controller = PopupController::Instance()) controller->DestroyDialog(this);
    });
}

void BasePopup::OnClickFader() {
    // CloseDialog has the same check, but without this one a second tap during the closing would
    // raise onCancel again.
    if (isClosing) return;
    onCancel.Raise();
    CloseDialog(false);
}

void BasePopup::TogglePause() {
    // Pausing holds whichever animation is current, opening or closing; with no sequence the flag
    // is left as it is.
    if (!sequence) return;
    paused = !paused;
    if (paused)
        sequence.Pause();
    else
        sequence.Play();
}

} // namespace korvel
