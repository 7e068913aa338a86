#pragma once
// What a numbered tile and a block share: a face, a glow for hints, a motion-blur overlay,
// the press that hands the tile to the board, and the hint and blur animations.

#include <string>

#include "board/BaseTile.h"
#include "platform/Geometry.h"
#include "platform/Node.h"

namespace korvel {

class Image;
struct PointerEvent;

class FaceTile : public BaseTile {
public:
    // How much a hinted tile with no blank beside it grows: less than the gap between cells.
    static constexpr float HINT_SWELL = 1.05f;
    Image* hintGlow = nullptr;
    Image* background = nullptr;
    Image* blurImage = nullptr; // optional
    std::string blurH = "art/tile_blur_h.svg";
    std::string blurV = "art/tile_blur_v.svg";
    NodeRef holder; // the parent before a hint lifted the tile
    Vec2 startHint; // canvas position before a hint

    void OnAttach() override;
    bool Lifted() const override { return static_cast<bool>(holder); }
    void Init(PuzzleController& owner, int id) override;
    void DoHint(std::function<void()> callback) override;
    void DoHintBack(std::function<void()> callback) override;
    void DoHideHint(float duration, Ease ease) override;
    void CompleteHint() override;
    void DoBlur(float duration, Ease ease, bool horizontal) override;
    void ApplyTheme() override;

    // The press handler: hands the tile to the board.
    virtual void OnPointerDown(const PointerEvent& e);

protected:
    bool pressMoved = false; // the last press on this tile slid tiles
};

} // namespace korvel
