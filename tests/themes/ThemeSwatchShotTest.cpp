// Draws a swatch board per authored theme (page, dialog, board, buttons, calendar row,
// navigation bar) headless, so the themes can be looked at side by side. Writes
// <build>/looks/theme_<n>_<name>.png and checks that the board really shows the theme.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/Renderer.h"
#include "themes/ThemeData.h"

namespace korvel {
namespace {

DrawColor Draw(const ThemeColor& c) {
    return {c.r, c.g, c.b, c.a};
}

struct Swatch {
    Renderer& r;
    const ThemeData& theme;

    DrawColor Base(const std::string& key) const { return Draw(theme.Find("base")->Find(key)); }
    DrawColor Game(const std::string& key) const { return Draw(theme.Find("game")->Find(key)); }
    DrawColor State(const std::string& group, const std::string& entry, const std::string& state) const {
        return Draw(*theme.FindSet(group)->Find(entry)->Find(state));
    }
    void Box(DrawRect rect, DrawColor color, float radius = 0) {
        r.DrawShape({radius > 0 ? ShapeKind::RoundedRect : ShapeKind::Solid, radius}, rect, color);
    }
    void Label(const std::string& text, DrawRect rect, DrawColor color, float size, bool bold = false,
               TextAlignH align = TextAlignH::Left) {
        TextStyle style;
        style.font = bold ? "gotham" : "common";
        style.size = size;
        style.alignH = align;
        r.DrawText(text, style, rect, color);
    }

    void DrawAll() {
        r.BeginFrame(Base("background"));
        Label(theme.themeName, {60, 60, 960, 110}, Base("title"), 84, true);
        Label("Secondary text reads like this", {60, 175, 960, 60}, Base("descr"), 42);
        Label("Accent figures and links: 12:34", {60, 240, 960, 60}, Base("general"), 42);

        // The board: outline, grid, eight tiles and the blank, one tile glowing as a hint.
        const float side = 600, x0 = 240, y0 = 340, cell = side / 3;
        Box({x0 - 14, y0 - 14, side + 28, side + 28}, Game("gridOutline"), 36);
        Box({x0, y0, side, side}, Game("grid"), 26);
        for (int i = 0; i < 8; ++i) {
            DrawRect tile{x0 + (i % 3) * cell + 8, y0 + (i / 3) * cell + 8, cell - 16, cell - 16};
            if (i == 5) Box({tile.x - 8, tile.y - 8, tile.w + 16, tile.h + 16}, Game("tileHint"), 28);
            Box(tile, Game("tile"), 22);
            Label(std::to_string(i + 1), tile, Game("tileNumber"), 96, true, TextAlignH::Center);
        }

        // A dialog panel with its texts and buttons.
        Box({60, 1000, 960, 420}, Base("panel"), 40);
        Label("Dialog title", {110, 1030, 860, 80}, Base("title"), 56, true);
        Label("Dialog text in the secondary colour", {110, 1110, 860, 60}, Base("descr"), 40);
        const char* states[] = {"normal", "pressed", "disabled"};
        for (int i = 0; i < 3; ++i) {
            DrawRect button{110 + i * 290.0f, 1200, 260, 100};
            Box(button, State("buttons", "primary", states[i]), 50);
            Label(states[i], button, Base("buttonText"), 38, true, TextAlignH::Center);
        }
        DrawRect secondary{110, 1320, 400, 80};
        Box(secondary, State("buttons", "secondary", "normal"), 40);
        Label("Secondary", secondary, Base("title"), 36, false, TextAlignH::Center);
        DrawRect ripple{560, 1320, 400, 80};
        Box(ripple, State("ripple", "primary", "normal"), 40);
        Box({ripple.x + 120, ripple.y + 10, 160, 60}, State("ripple", "primary", "ripple"), 30);
        // Separator, toggles on and off, a locked cup.
        Box({60, 1450, 960, 4}, Base("separator"));
        Box({60, 1480, 140, 70}, Base("toggleOn"), 35);
        Box({230, 1480, 140, 70}, Base("toggleOff"), 35);
        r.DrawShape({ShapeKind::Circle}, {400, 1475, 80, 80}, Base("cupLocked"));
        Box({510, 1480, 250, 70}, State("gradient", "card", "0"), 20);
        Box({760, 1480, 260, 70}, State("gradient", "card", "1"), 20);

        // A calendar row: active days, the selected day on its mark, inactive future days.
        for (int d = 0; d < 7; ++d) {
            DrawRect day{60 + d * 137.0f, 1580, 130, 100};
            DrawColor color = d < 4 ? Base("dateActive") : Base("dateInActive");
            if (d == 3) {
                r.DrawShape({ShapeKind::Circle}, {day.x + 15, day.y, 100, 100}, Base("dateMark"));
                color = Base("dateSelect");
            }
            Label(std::to_string(d + 10), day, color, 48, true, TextAlignH::Center);
        }

        // The navigation bar: the active item in the accent colour.
        Box({0, 1720, 1080, 200}, Base("navBar"));
        const char* icons[] = {"home", "daily", "awards", "statistics"};
        for (int i = 0; i < 4; ++i)
            r.DrawSvg(icons[i], {75 + i * 270.0f, 1760, 120, 120},
                      i == 0 ? Base("general") : Base("navInactive"));
        r.EndFrame();
    }
};

bool Near(Pixel p, DrawColor c) {
    auto close = [](uint8_t v, float f) { return std::abs(int(v) - int(std::lround(f * 255))) <= 3; };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

TEST(ThemeSwatchShots, OneBoardPerTheme) {
    auto themes = ThemeData::LoadFile(std::string(KORVEL_SOURCE_ASSETS) + "/themes.json");
    ASSERT_GE(themes.size(), 4u);
    std::string folder = std::string(KORVEL_BINARY_DIR) + "/looks";
    std::filesystem::create_directories(folder);
    auto renderer = Renderer::CreateHeadless(540, 960);
    ASSERT_NE(renderer, nullptr);
    for (size_t i = 0; i < themes.size(); ++i) {
        SCOPED_TRACE(themes[i].themeName);
        Swatch swatch{*renderer, themes[i]};
        swatch.DrawAll();
        Screenshot shot = renderer->Capture();
        ASSERT_FALSE(shot.Empty());
        // Output is half the canvas: page corner, a tile's face and the nav bar show their colours.
        EXPECT_TRUE(Near(shot.At(5, 5), swatch.Base("background")));
        EXPECT_TRUE(Near(shot.At((240 + 30) / 2, (340 + 30) / 2), swatch.Game("tile")));
        EXPECT_TRUE(Near(shot.At(1060 / 2, 1900 / 2), swatch.Base("navBar")));
        std::string name = themes[i].themeName;
        EXPECT_TRUE(shot.SavePng(folder + "/theme_" + std::to_string(i) + "_" + name + ".png"));
    }
}

} // namespace
} // namespace korvel
