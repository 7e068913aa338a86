/*
 * Builds the node trees for the kinds of board piece and returns each to the caller, who owns it.
 * Component pointers stored in a piece refer to nodes of its own tree, so they are valid only as
 * long as that tree. Numbered tiles and blocks share the glow, face and overlay helpers, which are
 * called in the order their children are added.
 */
#include "board/BoardPieces.h"

#include "board/BaseTile.h"
#include "board/BlockTile.h"
#include "board/GridCell.h"
#include "board/NumberTile.h"
#include "board/OutlineCell.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"

namespace korvel {

namespace {

// A child covering its parent, grown by `margin` of the parent's size on every side.
Node& Cover(Node& parent, const char* name, float margin = 0) {
    // Anchors are fractions of the parent: a margin of 0.06 runs from -0.06 to 1.06, making the
    // child 112% of the parent's size.
    Node& n = parent.AddChild(name);
    n.Stretch();
    n.anchorMin = {-margin, -margin};
    n.anchorMax = {1 + margin, 1 + margin};
    return n;
}

Image& Picture(Node& node, const std::string& sprite, bool takesTaps) {
    auto& image = node.Add<Image>();
    image.shape = ImageShape::Sprite;
    image.sprite = sprite;
    image.raycastTarget = takesTaps;
    return image;
}

// Glow, face, overlay: what numbered tiles and blocks share.
template <class T> T& Face(Node& tile, const std::string& sprite, Node*& faceParent) {
    // `faceParent` tells the caller where further face parts belong: the number group for a
    // numbered tile, the tile itself for a block.
    auto& piece = tile.Add<T>();
    auto& glow = Cover(tile, "hintGlow", 0.06f).Add<Image>();
    glow.shape = ImageShape::RoundedRect;
    glow.raycastTarget = false;
    glow.GetNode().SetActive(false);
    piece.hintGlow = &glow;
    faceParent = &tile;
    // Resolved at compile time, so a type without a `numberGroup` member still compiles.
    if constexpr (std::is_same_v<T, NumberTile>) {
        Node& group = Cover(tile, "numberGroup");
        piece.numberGroup = &group.Add<Group>();
        faceParent = &group;
    }
    // The background is the one picture here that takes taps; glow and blur let them through.
    piece.background = &Picture(Cover(*faceParent, "background"), sprite, true);
    return piece;
}

// Called after the face is complete, so the blur is the last child. It starts with zero alpha and
// stays unseen until something raises it.
void Overlay(Node& tile, FaceTile& piece) {
    auto& blur = Picture(Cover(tile, "blurImage"), piece.blurH, false);
    blur.color.a = 0;
    piece.blurImage = &blur;
}

} // namespace

std::unique_ptr<Node> BuildNumberTile() {
    auto tile = std::make_unique<Node>("NumberTile");
    Node* faceParent = nullptr;
    auto& piece = Face<NumberTile>(*tile, "art/tile_circle.svg", faceParent);
    auto& label = Cover(*faceParent, "label").Add<Text>();
    label.font = "NotoSans-Bold";
    label.alignment = TextAlign::Center;
    label.wrap = false;
    label.followsTextSize = false;
    piece.label = &label;
    Overlay(*tile, piece);
    return tile;
}

std::unique_ptr<Node> BuildBlockTile() {
    auto tile = std::make_unique<Node>("BlockTile");
    Node* faceParent = nullptr;
    auto& piece = Face<BlockTile>(*tile, "art/tile_block.svg", faceParent);
    Overlay(*tile, piece);
    return tile;
}

std::unique_ptr<Node> BuildBaseTile() {
    auto tile = std::make_unique<Node>("BaseTile");
    // A hole needs no image or text, only the component that holds its cell.
    tile->Add<BaseTile>();
    return tile;
}

std::unique_ptr<Node> BuildGridCell() {
    auto cell = std::make_unique<Node>("GridCell");
    auto& piece = cell->Add<GridCell>();
    piece.gridGroup = &cell->Add<Group>();
    auto& image = cell->Add<Image>();
    image.shape = ImageShape::RoundedRect;
    image.raycastTarget = false;
    piece.gridImage = &image;
    return cell;
}

std::unique_ptr<Node> BuildOutlineCell() {
    auto cell = std::make_unique<Node>("OutlineCell");
    auto& piece = cell->Add<OutlineCell>();
    piece.outlineGroup = &cell->Add<Group>();
    piece.outlineGroup->blocksRaycasts = false;
    return cell;
}

} // namespace korvel
