#pragma once
// How the player-service dialogs look, on the whole app in a language, a screen shape and a
// text size:
// a dialog opened and settled, in a theme, then written as a picture under <build>/looks and
// checked the way a person looking at it would: the card in the theme's panel colour, and
// every label shown with its text drawn and fitting its box (no clipped translation).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/Clip.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"
#include "platform/TextScale.h"
#include "support/PixelProbe.h"
#include "themes/ThemeController.h"
#include "ui/BasePopup.h"
#include "ui/UiApp.h"

namespace korvel {

struct LookShape {
    const char* locale;
    int width, height;
    int textSize = TextScale::NORMAL; // the player's text size, in percent
};

inline std::string LookShapeName(const ::testing::TestParamInfo<LookShape>& info) {
    std::string name = std::string(info.param.locale) + "_" + std::to_string(info.param.width) + "x" +
                       std::to_string(info.param.height);
    if (info.param.textSize != TextScale::NORMAL) name += "_text" + std::to_string(info.param.textSize);
    return name;
}

class ServiceDialogLooks : public ::testing::TestWithParam<LookShape> {
protected:
    ServiceDialogLooks() : ui(GetParam().locale, {}, Shape()) {
        if (GetParam().textSize != TextScale::NORMAL) EXPECT_TRUE(TextScale::SetPercent(GetParam().textSize));
    }

    static TestAppOptions Shape() {
        TestAppOptions options;
        options.engine.screenWidth = GetParam().width;
        options.engine.screenHeight = GetParam().height;
        return options;
    }

    // Opens the dialog through `open`, lets it settle and checks and writes its picture as
    // <name>_<locale>_theme<theme>_<W>x<H>.png. `between` runs before the picture (a page).
    void Look(const std::string& name, const std::function<BasePopup*()>& open, int theme,
              const std::function<void(BasePopup&)>& between = {}) {
        SCOPED_TRACE(name + " theme " + std::to_string(theme));
        ThemeController::RaiseOnThemeChanged(theme);
        BasePopup* popup = open();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(ui.app.RunUntil([popup] { return !popup->IsOpening(); }, 3));
        if (between) between(*popup);
        ui.app.Advance(0.4);
        Screenshot shot = ui.app.Capture();
        std::filesystem::create_directories(std::string(KORVEL_BINARY_DIR) + "/looks");
        const int textSize = GetParam().textSize;
        std::string file = std::string(KORVEL_BINARY_DIR) + "/looks/" + name + "_" + GetParam().locale +
                           "_theme" + std::to_string(theme) + "_" + std::to_string(GetParam().width) + "x" +
                           std::to_string(GetParam().height) +
                           (textSize != TextScale::NORMAL ? "_text" + std::to_string(textSize) : "") + ".png";
        ASSERT_TRUE(shot.SavePng(file));
        Rect canvas = ui.app.Root().WorldRect();
        EXPECT_TRUE(Shows(AtNode(shot, canvas, *popup->tweenTarget.Get(), 0.5f, 0.015f),
                          ui.theme->GetBaseColor(theme, "panel")))
            << "the card in the panel colour";
        EXPECT_GT(ExpectLabelsFit(shot, canvas, popup->GetNode()), 2);
        popup->CloseDialog(true);
        ui.app.Step();
    }

public:
    // Checks every shown label under `under`: inside the canvas, its text fitting its box and
    // drawn. Returns how many labels it checked.
    static int ExpectLabelsFit(const Screenshot& shot, const Rect& canvas, Node& under) {
        int labels = 0;
        under.Visit([&](Node& node) {
            if (!node.IsVisible()) return false;
            const Text* text = node.Get<Text>();
            if (!text || !text->enabled || text->text.empty()) return true;
            ++labels;
            Rect box = node.WorldRect();
            // Lines scrolled out of a list's view, wholly or in part, are not all on the picture.
            for (const Node* up = node.Parent(); up; up = up->Parent())
                if (const Clip* clip = up->Get<Clip>();
                    clip && clip->enabled && !Inside(box, Clip::Area(*up)))
                    return true;
            EXPECT_TRUE(Inside(box, canvas)) << "\"" << text->text << "\" leaves the canvas";
            const TextLayout& layout = TextMeasure::LayoutIn(*text, {box.width, box.height});
            EXPECT_LE(layout.width, box.width + 1)
                << "\"" << text->text << "\" is too wide: " << layout.width << " at " << layout.pixelSize
                << " px in " << box.width;
            EXPECT_TRUE(layout.lines.size() <= 1 || layout.height <= box.height + 1)
                << "\"" << text->text << "\" is too tall: " << layout.height << " in " << box.height;
            EXPECT_GT(MarkedIn(shot, canvas, node), 10) << "\"" << text->text << "\" is drawn";
            return true;
        });
        return labels;
    }

    static bool Inside(const Rect& inner, const Rect& outer) {
        return inner.Left() + 1 >= outer.Left() && inner.Right() <= outer.Right() + 1 &&
               inner.Bottom() + 1 >= outer.Bottom() && inner.Top() <= outer.Top() + 1;
    }

protected:
    UiApp ui;
};

} // namespace korvel
