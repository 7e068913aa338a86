/*
 * Builds a small scene in memory, draws it and hands back the pixels, so a test can compare them
 * with known colours. Opening comes first and makes the renderer that the tree draws with; boxes
 * then go under the root, and each draw renders one frame and captures it.
 */
#pragma once
// A headless 1080 x 1920 renderer, a tree drawer and a full-canvas root on black, with
// helpers to place boxes by their top-left corner in y-down pixels.

#include <memory>
#include <string>

#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"

#include <gtest/gtest.h>

namespace korvel {

class EffectScene : public ::testing::Test {
protected:
    void SetUp() override { Open(1080, 1920); }
    void Open(int width, int height) {
        renderer = Renderer::CreateHeadless(width, height);
        ASSERT_NE(renderer, nullptr);
        tree = std::make_unique<RendererTree>(*renderer);
        tree->background = Color::Black();
        root.anchorMin = root.anchorMax = root.pivot = {0, 0};
        root.sizeDelta = {1080, 1920};
    }
    // Anchor and pivot both sit at the top left in a y-up layout, so y is negated: y = 100 becomes
    // -100, which is 100 px below the parent's top.
    static Node& Box(Node& parent, const std::string& name, float x, float y, float w, float h) {
        Node& node = parent.AddChild(name);
        node.anchorMin = node.anchorMax = {0, 1};
        node.pivot = {0, 1};
        node.anchoredPosition = {x, -y};
        node.sizeDelta = {w, h};
        return node;
    }
    static Image& Fill(Node& node, Color color) {
        auto& image = node.Add<Image>();
        image.color = color;
        return image;
    }
    Screenshot Draw() {
        tree->DrawFrame(root);
        return renderer->Capture();
    }
    // Destroyed in reverse order: the nodes, then the tree, then the renderer the tree was built
    // on.
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RendererTree> tree;
    Node root{"Root"};
};

inline void ExpectColor(Pixel p, int r, int g, int b, int tolerance = 3) {
    EXPECT_NEAR(p.r, r, tolerance);
    EXPECT_NEAR(p.g, g, tolerance);
    EXPECT_NEAR(p.b, b, tolerance);
}

} // namespace korvel
