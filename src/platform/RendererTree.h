#pragma once
// Draws the node tree each frame: pre-order in sibling order (later siblings on top), an
// inactive node hides its subtree, group alpha multiplies down the tree, the local scale and
// rotation of a node and its ancestors turn and size what it draws, and a Clip node
// clips its children to its rect.

#include "platform/Geometry.h"
#include "platform/Renderer.h"

namespace korvel {

class Node;

class RendererTree {
public:
    explicit RendererTree(Renderer& renderer) : renderer(renderer) {}

    // One whole frame: clears, draws the tree from `root`, ends the frame.
    void DrawFrame(Node& root);
    // Draws a subtree into the frame under way, with the alpha of the groups above it.
    void DrawNode(Node& node, float parentAlpha);

    // The canvas colour behind everything.
    Color background = Color::FromHex(0x1d2540);

    // A node's drawn quad: its rect through its visual transform, on the y-down canvas.
    struct Placement {
        DrawRect rect; // the unturned rect, centred where the node is drawn
        DrawTurn turn; // its rotation about the centre
        float scaleX = 1, scaleY = 1;
    };
    static Placement Place(const Node& node, float canvasHeight);

private:
    Renderer& renderer;
};

} // namespace korvel
