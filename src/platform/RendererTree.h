#pragma once
// Draws the node tree each frame: pre-order in sibling order (later siblings on top), an
// inactive node hides its subtree, group alpha multiplies down the tree, the local scale and
// rotation of a node and its ancestors turn and size what it draws, and a Clip node
// clips its children to its rect.
//
// What a node draws comes from its components: every IDrawable (Drawable.h) draws itself,
// every IDrawScope (DrawScope.h) wraps the subtree (grey-out, masks); a Text label is the
// one built-in picture. A node with DrawOnTop is drawn after the whole tree. Nodes under an
// opaque picture that paints the whole canvas (a dialog's still once it has faded in, a
// screen change's fader) are walked but not drawn: in the first frames under such a cover
// their pictures are made under an empty clip instead, a few milliseconds a frame, so the
// screen the cover lifts from (one built while covered) shows pictures that are ready.
//
// On a software surface the root's children are drawn as layers, bottom first. Each layer is
// keyed before it is drawn (DrawKey: placements, colours, pictures, texts; a picture without
// a key makes its layer unkeyed). Once the layers below a changing one have kept their keys
// for two frames and cost more to draw than a copy of the frame, the frame drawn up to there
// is kept aside; while their keys hold it is put back instead of drawing them (a dialog
// opening or closing over a still screen pays for the dialog only).

#include "platform/DrawKey.h"
#include "platform/Geometry.h"
#include "platform/Renderer.h"

#include <chrono>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace korvel {

class Node;
class Component;
class IDrawable;
class IDrawScope;
class DrawContext;

class RendererTree {
public:
    explicit RendererTree(Renderer& renderer) : renderer(renderer) {}

    // One whole frame: clears, draws the tree from `root`, ends the frame.
    void DrawFrame(Node& root);
    // Draws a subtree into the frame under way, with the alpha of the groups above it
    // (nodes above everything in it come last).
    void DrawNode(Node& node, float parentAlpha, ColorFilter filter = {});

    // The canvas colour behind everything.
    Color background = Color::FromHex(0x1d2540);
    // Lower layers cheaper than this to draw are drawn each frame: a copy of the frame costs
    // about as much. Infinite: nothing is kept.
    double keepSeconds = 0.0012;
    // A frame already this far into its work when a keep is due leaves it to a later one
    // (the layers have to hold on anyway to be put back).
    double keepLateSeconds = 0.0015;
    // Frames that showed kept lower layers instead of drawing them.
    uint64_t FramesPutBack() const { return framesPutBack; }
    // Stills drawn in one pass with the backdrop over them.
    uint64_t StillsDrawnWithBackdrop() const { return stillsWithBackdrop; }

    using Placement = DrawPlacement;
    // A node's drawn quad on the y-down drawing of a canvas `canvasHeight` high.
    static Placement Place(const Node& node, float canvasHeight);

private:
    struct Kinds {
        bool drawable = false;
        bool scope = false;
    };
    struct Deferred {
        Node* node;
        float alpha;
        ColorFilter filter;
        int order;
    };
    void Walk(Node& node, float parentAlpha, ColorFilter filter);
    // The last node in drawing order whose picture paints the whole canvas opaquely (a
    // captured still, an opaque fill), searched outside clips, scopes and nodes drawn on top;
    // null when there is none. Everything drawn before it would be painted over.
    Node* FindCover(Node& root);
    void FindCoverIn(Node& node, float parentAlpha, Node*& found);
    bool Covers(const Node& node, float alpha) const;
    void DrawPictures(DrawContext& ctx, size_t firstDrawable);
    // A made still and the plain backdrop right after it (a dialog's), both over the whole
    // output: drawn as one pass, the backdrop's node then skipped. False: drawn as they come.
    bool DrawStillUnderBackdrop(DrawContext& ctx, size_t firstDrawable);
    const Node* drawnBackdrop = nullptr; // drawn with the still under it in this frame
    uint64_t stillsWithBackdrop = 0;
    const Kinds& KindsOf(const Component& component);
    void DrawDeferred();

    Renderer& renderer;
    std::unordered_map<std::type_index, Kinds> kinds; // per component type: what it does when drawn
    std::vector<Deferred> onTop;
    std::vector<IDrawable*> drawableStack;
    std::vector<IDrawScope*> scopeStack;
    bool drawingOnTop = false;
    // While set, nodes are walked but their pictures not drawn: they lie under it.
    Node* cover = nullptr;
    bool stillPending = false; // while looking for the cover: a still is to be taken

    // The root's children as layers; false (nothing drawn) when the root itself draws.
    bool DrawLayers(Node& root, bool cleared);
    // What a subtree would draw, added to `key`; false when a picture in it has no key.
    bool KeyOf(Node& node, float parentAlpha, ColorFilter filter, DrawKey& key);
    bool FrameLate() const;
    // The frame drawn up to the first `count` layers, kept with their keys.
    struct KeptLayers {
        std::vector<uint64_t> keys;
        std::unique_ptr<uint32_t[]> pixels;
        size_t count = 0;
        int putBackRun = 0; // frames in a row shown from it
    };
    KeptLayers kept;
    uint64_t framesPutBack = 0;
    Node* keyCover = nullptr;    // the cover as the keying walk meets it
    size_t keyCoveredNodes = 0; // nodes that walk found under it
    std::vector<uint64_t> layerKeys, lastKeys; // 0: unkeyed
    std::vector<double> layerSeconds;         // each layer's drawing in the frame
    // After this many frames put back, the layers are drawn once more (their cached
    // pictures would be let go as unused).
    static constexpr int PUT_BACK_REFRESH = 240;


    // Making the pictures under the cover ahead of their showing, after the frame's drawing.
    void PrepareUnderCover(Node& root, Node& covering);
    bool ShareLeft();          // false once the frame's share for it is spent (and for the rest of the walk)
    bool preparing = false;    // walking under the cover to make its pictures
    bool reachedCover = false; // that walk came to the cover: the rest was drawn in the frame
    bool prepareCut = false;   // the frame's share ran out before the walk under the cover ended
    size_t coveredNodes = 0;   // walked under the cover in the frame's drawing
    std::chrono::steady_clock::time_point prepareStart;
    // The cover whose nodes were all made without anything new, and how many there were:
    // while both hold, nothing is made again.
    const Node* settledCover = nullptr;
    size_t settledNodes = 0;
};

} // namespace korvel
