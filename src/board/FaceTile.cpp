#include "board/FaceTile.h"

#include "board/GameValues.h"
#include "board/PuzzleController.h"
#include "platform/Image.h"
#include "platform/PointerHandler.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "themes/ThemeDataColors.h"

namespace korvel {

void FaceTile::OnAttach() {
    BaseTile::OnAttach();
    auto& pointer = GetNode().GetOrAdd<PointerHandler>();
    pointer.onPointerDown.Subscribe(Owner(*this), [this](const PointerEvent& e) { OnPointerDown(e); });
    // A drag after a press that moved nothing becomes a swipe once it is a clear one (a
    // drifting tap never is); one gesture is one move at most.
    auto drag = [this](const PointerEvent& e) {
        if (pressMoved || !controller) return;
        Vec2 delta = e.position - e.pressPosition;
        if (controller->IsSwipe(delta)) pressMoved = controller->OnSwipe(*this, delta);
    };
    pointer.onBeginDrag.Subscribe(Owner(*this), drag);
    pointer.onDrag.Subscribe(Owner(*this), drag);
}

void FaceTile::Init(PuzzleController& owner, int id) {
    BaseTile::Init(owner, id);
    // Tiles are reused between boards, so a glow from an earlier hint is switched off here.
    if (hintGlow) hintGlow->GetNode().SetActive(false);
    ApplyTheme();
}

void FaceTile::OnPointerDown(const PointerEvent& e) {
    pressMoved = controller && controller->OnPointerDown(*this, e);
}

void FaceTile::ApplyTheme() {
    if (hintGlow) hintGlow->color = ThemeDataColors::HintColor();
    if (background) background->color = ThemeDataColors::TileColor();
    if (blurImage) {
        Color tile = ThemeDataColors::TileColor();
        // Takes the tile's colour but zero alpha, so recolouring does not make the overlay
        // visible.
        blurImage->color = {tile.r, tile.g, tile.b, 0};
    }
}

void FaceTile::DoHint(std::function<void()> callback) {
    Node& node = GetNode();
    Node* parent = node.Parent();
    if (parent && parent->Parent()) {
        // Lifted to the grandparent so that it draws above every other tile.
        holder = parent;
        Vec2 at = node.WorldPivot();
        node.SetParent(*parent->Parent());
        node.SetWorldPivot(at);
    }
    startHint = node.WorldPivot();
    if (controller) controller->RefreshGrid(coords);
    Vec2 size = node.Size();
    TileTween tween = GameValues::Current().GetTileTween();
    if (hintGlow) hintGlow->GetNode().SetActive(true);
    auto done = [callback] {
        if (callback) callback();
    };
    // The nudge leans a quarter of a tile into the blank beside it, the way the tile will
    // go, so it never covers a neighbour; a tile with no blank beside it swells in place
    // by less than the gap between cells.
    Coords step = controller ? controller->BlankStepFrom(coords) : Coords{0, 0};
    if (step.row != 0 || step.col != 0) {
        // Canvas y grows upwards, rows grow downwards.
        Vec2 lean{static_cast<float>(step.col) * size.x / 4, -static_cast<float>(step.row) * size.y / 4};
        Tween::Move(node, startHint + lean, tween.duration / 1.5f).SetEase(tween.ease).OnComplete(done);
    } else {
        Tween::Scale(node, HINT_SWELL, tween.duration / 1.5f).SetEase(tween.ease).OnComplete(done);
    }
}

void FaceTile::DoHintBack(std::function<void()> callback) {
    TileTween tween = GameValues::Current().GetTileTween();
    if (hintGlow) hintGlow->GetNode().SetActive(false);
    if (GetNode().localScale.x != 1) Tween::Scale(GetNode(), 1.0f, tween.duration / 1.5f).SetEase(tween.ease);
    Tween::Move(GetNode(), startHint, tween.duration / 1.5f).SetEase(tween.ease).OnComplete([this, callback] {
        CompleteHint();
        if (callback) callback();
    });
}

void FaceTile::DoHideHint(float, Ease) {
    if (hintGlow) hintGlow->GetNode().SetActive(false);
}

void FaceTile::CompleteHint() {
    GetNode().localScale = {1, 1};
    if (Node* parent = holder.Get()) {
        Node& node = GetNode();
        Vec2 at = node.WorldPivot();
        node.SetParent(*parent);
        node.SetWorldPivot(at);
    }
    holder = NodeRef{};
    if (controller) controller->RefreshGrid(coords);
}

void FaceTile::DoBlur(float duration, Ease, bool horizontal) {
    if (!blurImage) return;
    blurImage->sprite = horizontal ? blurH : blurV;
    Color tile = ThemeDataColors::TileColor();
    Node& overlay = blurImage->GetNode();
    // Stops a blur still running, so that two sequences do not both write the alpha.
    Tween::KillTweensOf(overlay);
    blurImage->color = {tile.r, tile.g, tile.b, 0};
    Image* image = blurImage;
    auto setAlpha = [image](float a) { image->color.a = a; };
    // Fades up to the tile's own alpha and down again, half the time each: 0.1 s and 0.1 s for a
    // duration of 0.2. The sequence is bound to the overlay's node because setAlpha holds a raw
    // Image pointer.
    Sequence::Create()
        .Append(Tween::Value(0.0f, tile.a, duration / 2, setAlpha).SetEase(Ease::Linear))
        .Append(Tween::Value(tile.a, 0.0f, duration / 2, setAlpha).SetEase(Ease::Linear))
        .BindTo(Owner(overlay));
}

} // namespace korvel
