// Pictures of the effects to look at, at 1080 x 1920 and 1080 x 2400: the blurred still
// behind a dialog card, the confetti burst, the circle reveal at half. Written to
// <build>/looks/effects_<what>_<width>x<height>.png; each is checked at a few pixels.

#include "platform/BlurredStill.h"
#include "platform/CircleReveal.h"
#include "platform/Gradient.h"
#include "platform/ParticleEmitter.h"
#include "platform/SoftShadow.h"
#include "platform/Text.h"
#include "render/EffectScene.h"
#include "support/PixelProbe.h"

#include <filesystem>

namespace korvel {
namespace {

const Color INK = Color::FromHex(0x1d2540);
const std::vector<Color> CONFETTI = {Color::FromHex(0xff5a5f), Color::FromHex(0xffc93c),
                                     Color::FromHex(0x5f7fff), Color::FromHex(0x3ddc97),
                                     Color::FromHex(0xb084f5)};

class EffectsShotTest : public EffectScene, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override { Open(GetParam().first, GetParam().second); }
    std::string Shot(const std::string& what) {
        std::string folder = std::string(KORVEL_BINARY_DIR) + "/looks";
        std::filesystem::create_directories(folder);
        std::string path = folder + "/effects_" + what + "_" + std::to_string(GetParam().first) + "x" +
                           std::to_string(GetParam().second) + ".png";
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        return path;
    }
    // The canvas's top left and scale on this output (the canvas is fitted and centred).
    Pixel AtCanvas(const Screenshot& shot, float x, float y) {
        DrawRect out = renderer->CanvasToOutput({x, y, 1, 1});
        return shot.At(static_cast<int>(out.x), static_cast<int>(out.y));
    }
    static Text& Label(Node& node, const std::string& text, float size, Color color) {
        auto& label = node.Add<Text>();
        label.text = text;
        label.font = "NotoSans-Bold";
        label.fontSize = size;
        label.color = color;
        return label;
    }
    // A screen to blur: a title, rows of coloured cards with numbers.
    void Screen() {
        auto& page = root.Add<Gradient>();
        page.from = Color::FromHex(0xf4f1ea);
        page.to = Color::FromHex(0xe3ddd0);
        Label(Box(root, "title", 48, 96, 984, 96), "Statistics", 64, INK);
        for (int i = 0; i < 12; ++i) {
            Node& card = Box(root, "card", 48 + (i % 3) * 336.0f, 260 + (i / 3) * 336.0f, 312, 312);
            auto& face = Fill(card, CONFETTI[i % CONFETTI.size()]);
            face.shape = ImageShape::RoundedRect;
            face.cornerRadius = 48;
            Label(card, std::to_string(i + 1), 96, Color::White());
        }
    }
    // A dialog card with its soft shadow, a title, a body line and a pill button.
    Node& DialogCard(Node& dialog) {
        Node& card = Box(dialog, "panel", 90, 620, 900, 680);
        card.Add<SoftShadow>();
        auto& face = Fill(card, Color::White());
        face.shape = ImageShape::RoundedRect;
        face.cornerRadius = 48;
        Label(Box(card, "title", 64, 64, 772, 80), "Well done!", 56, INK);
        Label(Box(card, "body", 64, 190, 772, 160), "You solved it in 01:42 with 57 moves.", 40,
              INK.WithAlpha(0.7f));
        Node& button = Box(card, "buttonNext", 170, 480, 560, 132);
        auto& pill = Fill(button, Color::FromHex(0x5f7fff));
        pill.shape = ImageShape::RoundedRect;
        pill.cornerRadius = 66;
        Label(button, "New Game", 44, Color::White());
        return card;
    }
};

TEST_P(EffectsShotTest, BlurredStillBehindADialogCard) {
    Screen();
    Node& dialog = Box(root, "CompletePopup", 0, 0, 1080, 1920);
    Node& backdrop = Box(dialog, "staticBluredScreen", 0, 0, 1080, 1920);
    auto& still = backdrop.Add<BlurredStill>();
    still.Capture();
    backdrop.Get<Image>()->color = Color::FromHex(0xc8c8c8); // dimmed a little, as the fade leaves it
    DialogCard(dialog);
    Draw();
    auto shot = renderer->Capture();
    Shot("blurred_still");
    ASSERT_TRUE(still.HasStill());
    // The first card's face, far from its edges and outside the dialog, is the card's colour
    // dimmed; its corner, where the card met the page, is a blend of both.
    Pixel face = AtCanvas(shot, 150, 420);
    EXPECT_NEAR(face.r, 0xff * 0xc8 / 255, 12);
    Pixel corner = AtCanvas(shot, 52, 264);
    EXPECT_GT(corner.g, 0x5a * 0xc8 / 255 + 10);
    ExpectColor(AtCanvas(shot, 540, 700), 255, 255, 255); // the card itself is sharp
    still.Release();
    EXPECT_EQ(renderer->RuntimeTextureCount(), 0u);
}

TEST_P(EffectsShotTest, ConfettiBurst) {
    Screen();
    Node& fxNode = Box(root, "fxGroup", 90, 1500, 900, 20);
    auto& fx = fxNode.Add<ParticleEmitter>(
        [](ParticleEmitter& e) { e.settings = ParticleSettings::Confetti(CONFETTI); });
    fx.Play();
    for (int i = 0; i < 36; ++i) // 0.6 s after the burst
        fx.Simulate(1 / 60.0f);
    auto shot = Draw();
    Shot("confetti");
    EXPECT_EQ(fx.AliveCount(), 150u);
    // Confetti above the emitter, where the page alone would be pale.
    int coloured = 0;
    for (const auto& p : fx.Particles()) {
        Pixel px = AtCanvas(shot, p.position.x, 1920 - p.position.y);
        coloured += std::min({px.r, px.g, px.b}) < 0xd0;
    }
    EXPECT_GT(coloured, 100);
}

TEST_P(EffectsShotTest, CircleRevealAtHalf) {
    Screen();
    Node& dialog = Box(root, "CompletePopup", 0, 0, 1080, 1920);
    Node& backdrop = Box(dialog, "backgroundEffect", 0, 0, 1080, 1920);
    auto& reveal = backdrop.Add<CircleReveal>();
    reveal.color = Color::FromHex(0x5f7fff);
    reveal.material->SetFloat(CircleReveal::OFFSET, 0.5f);
    reveal.material->SetFloat(CircleReveal::IN_OUT, 0);
    reveal.material->SetFloat(CircleReveal::WIDTH, 1.080f);
    reveal.material->SetFloat(CircleReveal::HEIGHT, 1.920f);
    Label(Box(dialog, "titleText", 90, 900, 900, 120), "Well done!", 72, Color::White());
    auto shot = Draw();
    Shot("circle_reveal_half");
    ExpectColor(AtCanvas(shot, 540, 760), 0x5f, 0x7f, 0xff); // inside the circle
    Pixel corner = AtCanvas(shot, 150, 420);                 // outside: the screen under it
    EXPECT_NEAR(corner.r, 0xff, 3);
    EXPECT_NEAR(corner.g, 0x5a, 3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EffectsShotTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2400}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
} // namespace korvel
