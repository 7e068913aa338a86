#pragma once
// The scene shown until the real screens exist: a title, a CJK label, SVG icons, a 4 x 4
// board whose tiles slide into the blank (tap a tile next to it, or the "Slide a tile"
// button for a seeded choice), and a progress ring of the tiles in place.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Tween.h"

namespace korvel {

class SoundSet;

struct DemoOptions {
    uint64_t seed = 1;
    bool shuffle = true;
    std::string locale = "en";
    std::string clockText; // shown in the footer
};

class DemoScene {
public:
    static constexpr int SIDE = 4;
    static constexpr float SLIDE_SECONDS = 0.25f;

    // Builds the scene under `parent` (the canvas root). `sounds` may be null.
    DemoScene(Node& parent, const DemoOptions& options, SoundSet* sounds);

    Node& Root() const { return *root; }
    // Slides the tile at a cell into the blank when they are neighbours; false otherwise.
    bool SlideCell(int cell);
    // Slides a seeded choice among the blank's neighbours (never straight back).
    void SlideAny();
    int Moves() const { return moves; }
    int TilesInPlace() const;
    // The number on each cell, 0 for the blank (row by row from the top left).
    const std::vector<int>& Cells() const { return cells; }

private:
    Node& Place(Node& node, float x, float y, float w, float h) const;
    Node& AddLabel(Node& parent, const std::string& name, const std::string& text, const std::string& font,
                   float size, uint32_t rgb, float x, float y, float w, float h);
    Node& AddIcon(Node& parent, const std::string& name, const std::string& sprite, uint32_t rgb, float x,
                  float y, float size);
    void BuildBoard();
    void BuildProgress();
    void BuildButton();
    void BuildNavigation();
    void UpdateProgress(bool animate);
    Vec2 CellPosition(int cell) const;
    std::vector<int> Neighbours(int cell) const;

    DemoOptions options;
    SoundSet* sounds;
    std::mt19937_64 random;
    Node* root = nullptr;
    Node* board = nullptr;
    Node* ring = nullptr;
    Node* progressText = nullptr;
    Node* movesText = nullptr;
    std::vector<Node*> tiles; // tiles[n - 1] shows n
    std::vector<int> cells;
    int blank = SIDE * SIDE - 1;
    int lastBlank = -1;
    int moves = 0;
    Tween ringTween;
    float cellSize = 0;
};

} // namespace korvel
