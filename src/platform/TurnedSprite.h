#pragma once
// An SVG sprite at a turn that stays (a tilted flag): on the software surface the software
// renderer would turn the picture again on every frame; here it is turned once per pixel
// size and turn, kept with the sprites, and each frame copies it unturned.

#include <cstdint>
#include <string>

#include "platform/RendererTypes.h"

namespace korvel {

class Renderer;

namespace TurnedSprite {

// Draws as Renderer::DrawSvg draws the sprite; false when that does not apply here (no turn,
// an accelerated renderer, a picture stretched out of its aspect, a sprite that draws
// nothing): draw it through DrawSvg then.
bool Draw(Renderer& renderer, const std::string& sprite, const DrawRect& canvasRect, const DrawColor& tint,
          const DrawTurn& canvasTurn, bool preserveAspect);

// `pixels` (ARGB8888, straight alpha, `width` x `height`) turned clockwise by `degrees` about
// their centre, smoothly resampled, into `turned` (`turnedWidth` x `turnedHeight`, the
// turned picture's centre at its centre).
void Turn(const uint32_t* pixels, int width, int height, float degrees, uint32_t* turned, int turnedWidth,
          int turnedHeight);

} // namespace TurnedSprite
} // namespace korvel
