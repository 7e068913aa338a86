// The loading dialog as it is drawn: on a tall phone its logo still ends at the screen's
// middle, and the spinner turns inside its own square instead of swinging round its edge.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "startup/LoadingPopup.h"
#include "platform/Node.h"
#include "platform/Screenshot.h"
#include "support/TestApp.h"
#include "ui/Popup.h"

namespace korvel {
namespace {

// Pixels of the shot inside [x0, x1) x [y0, y1) (y down) that differ from `ground`.
int Marked(const Screenshot& shot, int x0, int y0, int x1, int y1, Pixel ground) {
    int marked = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Pixel p = shot.At(x, y);
            marked += std::abs(p.r - ground.r) + std::abs(p.g - ground.g) + std::abs(p.b - ground.b) > 30;
        }
    return marked;
}

TEST(LoadingLooks, OnATallScreenTheLogoEndsAtTheMiddleAndTheSpinnerTurnsInItsSquare) {
    TestAppOptions options;
    options.gameInterface = true;
    options.engine.screenWidth = 1080;
    options.engine.screenHeight = 2400;
    TestApp app({}, std::move(options));
    app.Step();
    LoadingPopup* loading = Popup::GetByType<LoadingPopup>();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->spinner, nullptr);
    app.Advance(0.3); // the content fades in

    Rect canvas = app.Root().WorldRect();
    Node* logo = app.Find("LoadingPopup/loadingGroup/column/logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_NEAR(logo->WorldRect().y, canvas.y + canvas.height / 2, 1) << "the logo's bottom edge (y up)";

    // Over most of a turn, no stroke of the spinner leaves its square (a few pixels of
    // smoothing aside); some are always in it.
    Rect box = loading->spinner->WorldRect();
    for (int frame = 0; frame < 6; ++frame) {
        app.Advance(0.15);
        Screenshot shot = app.Capture();
        ASSERT_FALSE(shot.Empty());
        float scale = shot.Width() / canvas.width;
        int left = int(box.x * scale), right = int((box.x + box.width) * scale);
        int top = int((canvas.height - box.y - box.height) * scale),
            bottom = int((canvas.height - box.y) * scale);
        int pad = int(box.width * scale / 2), edge = 3;
        Pixel ground = shot.At(left - pad, top - pad);
        int inside = Marked(shot, left, top, right, bottom, ground);
        int l = left - edge, r = right + edge, t = top - edge, b = bottom + edge;
        int around = Marked(shot, l - pad, t - pad, r + pad, t, ground) +
                     Marked(shot, l - pad, b, r + pad, b + pad, ground) +
                     Marked(shot, l - pad, t, l, b, ground) + Marked(shot, r, t, r + pad, b, ground);
        EXPECT_GT(inside, 0) << "frame " << frame;
        EXPECT_EQ(around, 0) << "frame " << frame;
    }
}

} // namespace
} // namespace korvel
