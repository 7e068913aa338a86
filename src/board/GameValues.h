#pragma once
// The look and animation settings shared by the board, its celebrations and the result
// dialogs. One record for the app (Current()); tests may change it and put it back.

#include <functional>
#include <string>

#include "platform/Ease.h"

namespace korvel {

struct TileTween {
    float duration;
    Ease ease;
};

struct CircleEffect {
    Ease ease;
    float duration;
    float delay;
};

struct EndTween {
    Ease ease;
    float duration;
    float scale;
};

struct GameValues {
    float tileTweenDuration = 0.2f;
    Ease tileTweenEase = Ease::InOutSine;
    Ease circleEase = Ease::Linear;
    float circleDuration = 1.5f;
    float circleDelay = 0.066f;
    float endScale = 1.15f;
    float endDuration = 0.2f;
    Ease endScaleEase = Ease::Linear;
    float sceneChangeTime = 0.55f;
    bool useTileBlur = false;
    std::string tileSimple = "art/tile_simple.svg";
    std::string tileCircle = "art/tile_circle.svg";
    bool useSimpleTile = false;
    // The remote setting "number_tile_variant" (0 when remote settings are not wired in).
    std::function<int()> numberTileVariant;

    static GameValues& Current();

    // tileSimple when asked for, locally or by the remote setting being 1; else tileCircle.
    const std::string& GetNumberBG() const;
    TileTween GetTileTween() const { return {tileTweenDuration, tileTweenEase}; }
    CircleEffect GetCircleEffect() const { return {circleEase, circleDuration, circleDelay}; }
    EndTween GetEndTweenTile() const { return {endScaleEase, endDuration, endScale}; }
};

} // namespace korvel
