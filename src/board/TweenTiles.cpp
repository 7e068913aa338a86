/*
 * Builds the sequences that pulse the tiles of a solved board. Play picks the pattern: Linear
 * sorts the number tiles and lets DoByNumber pulse them in turn, while Daily sweeps the diagonals
 * and adds a glow. Both place a growing and a shrinking tween per tile on one timeline, with the
 * start callback at its head and the end callback after a pause. The pulse's scale, duration and
 * ease come from the current game values.
 */
#include "board/TweenTiles.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "board/BaseTile.h"
#include "board/FaceTile.h"
#include "board/GameValues.h"
#include "board/NumberTile.h"
#include "board/PuzzleController.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "themes/ThemeDataColors.h"

namespace korvel {

namespace {

Tween Grow(Node& node, float scaleX) {
    EndTween end = GameValues::Current().GetEndTweenTile();
    return Tween::Scale(node, Vec2{end.scale * scaleX, end.scale}, end.duration).SetEase(end.ease);
}

Tween Shrink(Node& node) {
    EndTween end = GameValues::Current().GetEndTweenTile();
    return Tween::Scale(node, 1.0f, end.duration).SetEase(end.ease);
}

// The tile's glow lights in the hint colour with its pulse and fades as it shrinks, so the
// wave reads as a sweep of light across the solved board.
void Glow(Sequence& sequence, BaseTile& tile, float at, float endDuration) {
    auto* face = dynamic_cast<FaceTile*>(&tile);
    if (!face || !face->hintGlow || tile.IsBlank() || tile.IsEmpty()) return;
    // Held by reference: a board taken down mid-wave leaves nothing to paint.
    ComponentRef<Image> glow(face->hintGlow);
    // The colour is taken once, when the sequence is built; the fades scale its own alpha, and the
    // same colour is put back at the end.
    Color lit = ThemeDataColors::HintColor();
    auto setAlpha = [glow, lit](float a) {
        if (Image* image = glow.Get()) image->color = lit.WithAlpha(lit.a * a);
    };
    // The alpha drops to zero before the node is switched on, so the glow does not flash at full
    // strength before it fades in.
    sequence.InsertCallback(at, [glow, setAlpha] {
        setAlpha(0);
        if (Image* image = glow.Get()) image->GetNode().SetActive(true);
    });
    sequence.Insert(at, Tween::Value(0.0f, 1.0f, endDuration, setAlpha).SetEase(Ease::OutSine));
    // Fading out takes twice as long as lighting up, so with a duration of 0.2 the glow lasts 0.6
    // while the tile's pulse is over after 0.4.
    sequence.Insert(
        at + endDuration,
        Tween::Value(1.0f, 0.0f, 2 * endDuration, setAlpha).SetEase(Ease::InSine).OnComplete([glow, lit] {
            Image* image = glow.Get();
            if (!image) return;
            image->GetNode().SetActive(false);
            image->color = lit; // a later hint glows in full
        }));
}

} // namespace

Sequence TweenTiles::Play(PuzzleController& controller, Callback start, Callback end, int tweenType) {
    switch (tweenType) {
    case 0:
    case 1:
    case 2:
        return Linear(controller.GetNumberMatrix(), std::move(start), std::move(end));
    case DAILY:
        return Daily(controller.GetNumberMatrix(), std::move(start), std::move(end));
    default:
        throw std::invalid_argument("Unknown tween type=" + std::to_string(tweenType));
    }
}

Sequence TweenTiles::Linear(const Array2D<BaseTile*>& matrix, Callback start, Callback end) {
    std::vector<NumberTile*> numbered;
    // The cast also yields null for an empty cell, so such cells drop out here together with tiles
    // of other kinds.
    for (BaseTile* tile : matrix.Cells())
        if (auto* number = dynamic_cast<NumberTile*>(tile)) numbered.push_back(number);
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const NumberTile* a, const NumberTile* b) { return a->Index() < b->Index(); });
    std::vector<Node*> nodes;
    for (NumberTile* tile : numbered)
        nodes.push_back(&tile->GetNode());
    return DoByNumber(&nodes, std::move(start), std::move(end), 0.5f, 0.1f, 1);
}

Sequence TweenTiles::DoByNumber(const std::vector<Node*>* tiles, Callback start, Callback end, float delay,
                                float delayByTile, float scaleX) {
    // Without a list neither callback is ever attached. An empty list is different: it still runs
    // start, the pause and end.
    if (!tiles) return {};
    float endDuration = GameValues::Current().GetEndTweenTile().duration;
    Sequence sequence = Sequence::Create();
    sequence.AppendCallback([start] {
        if (start) start();
    });
    // Counting from 1 puts the first pulse one step in: with steps of 0.1 and a duration of 0.2,
    // the third tile grows at 0.3 and shrinks from 0.5, overlapping its neighbours.
    float k = 1;
    for (Node* node : *tiles) {
        sequence.Insert(k * delayByTile, Grow(*node, scaleX));
        sequence.Insert(k * delayByTile + endDuration, Shrink(*node));
        ++k;
    }
    sequence.AppendInterval(0.5f);
    sequence.OnComplete([end] {
        if (end) end();
    });
    sequence.SetDelay(delay);
    return sequence;
}

Sequence TweenTiles::Daily(const Array2D<BaseTile*>& matrix, Callback start, Callback end) {
    float endDuration = GameValues::Current().GetEndTweenTile().duration;
    Sequence sequence = Sequence::Create();
    sequence.AppendCallback([start] {
        if (start) start();
    });
    // This bound can exceed the last real diagonal: a 4 × 6 board gives 10, though its far corner
    // lies on diagonal 8. The surplus rounds find no cell and add nothing.
    int last = 2 * std::max(matrix.Rows() - 1, matrix.Columns() - 1);
    float lastGrowthEnd = 0;
    for (int s = 0; s <= last; ++s) {
        float at = 0.1f * static_cast<float>(s + 1);
        for (int r = 0; r < matrix.Rows(); ++r) {
            int c = s - r;
            if (c < 0 || c >= matrix.Columns()) continue;
            BaseTile* tile = matrix.At(r, c);
            if (!tile) continue;
            sequence.Insert(at, Grow(tile->GetNode(), 1));
            sequence.Insert(at + endDuration, Shrink(tile->GetNode()));
            Glow(sequence, *tile, at, endDuration);
            lastGrowthEnd = std::max(lastGrowthEnd, at + endDuration);
        }
    }
    // The half second counts from the end of the last growth, not of the last shrink. On a full 4
    // × 4 board with a duration of 0.2 the last tile grows from 0.7 to 0.9, so end runs at 1.4 on
    // the timeline.
    sequence.InsertCallback(lastGrowthEnd + 0.5f, [end] {
        if (end) end();
    });
    sequence.SetDelay(0.5f);
    return sequence;
}

} // namespace korvel
