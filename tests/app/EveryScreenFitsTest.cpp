// Every screen and dialog of the playable game, in every language the game ships and on
// the screen shapes of a phone, a tall phone, a tablet and a small phone: no text runs out
// of its box (best fit and wrapping must make it fit), no text box leaves the canvas or
// lies over a control it is not part of, and every control a finger can press is at least
// a touch target big, at the normal text size and at the largest the settings offer. The
// pictures of the same walk are taken by the shot tests; this walk checks what a person
// looking at them could miss in twelve languages.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/KorvelApp.h"
#include "app/ScriptRunner.h"
#include "board/Level.h"
#include "startup/GameController.h"
#include "startup/LoadingPopup.h"
#include "core/Wallet.h"
#include "game/TutorialGamePopup.h"
#include "platform/Button.h"
#include "platform/Clip.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"
#include "platform/TextScale.h"
#include "platform/Toggle.h"
#include "records/GameStats.h"
#include "support/TestApp.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"
#include "ui/UiStyle.h"

namespace korvel {
namespace {

// A rounding pixel is not a fault.
constexpr float SLACK = 1;

struct Fault {
    std::string where, path, what;
};

std::string PathOf(const Node& node) {
    std::string path = node.name;
    for (const Node* up = node.Parent(); up && up->Parent(); up = up->Parent())
        path = up->name + "/" + path;
    return path;
}

bool Pressable(const Node& node) {
    if (const Button* button = node.Get<Button>()) return button->enabled && button->interactable;
    if (const Toggle* toggle = node.Get<Toggle>()) return toggle->enabled && toggle->interactable;
    return false;
}

std::string Where(const Rect& r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) +
           " x " + std::to_string(int(r.height));
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.Left() + SLACK >= outer.Left() && inner.Right() <= outer.Right() + SLACK &&
           inner.Bottom() + SLACK >= outer.Bottom() && inner.Top() <= outer.Top() + SLACK;
}

bool Overlap(const Rect& a, const Rect& b) {
    return std::min(a.Right(), b.Right()) - std::max(a.Left(), b.Left()) > SLACK &&
           std::min(a.Top(), b.Top()) - std::max(a.Bottom(), b.Bottom()) > SLACK;
}

bool Below(const Node& node, const Node* ancestor) {
    for (const Node* up = &node; up; up = up->Parent())
        if (up == ancestor) return true;
    return false;
}

// What one look found on the canvas: the shown text boxes and the controls, each with the
// screen, dialog or bar it is part of.
struct Seen {
    struct Box {
        const Node* node;
        Rect rect;
        const Node* owner;
    };
    std::vector<Box> texts, controls;
};

// Walks the visible part of the tree under `node`. `owner` is the screen, dialog or bar the
// node is part of; `clip` the viewport its drawing is kept in (a pager's off-screen pages
// are not shown).
void Check(const Node& node, const std::string& where, std::vector<Fault>& faults, Seen& seen,
           const std::vector<const Node*>& owners, const Node* owner, const Rect* clip) {
    if (!node.IsVisible()) return;
    Rect rect = node.WorldRect();
    if (clip && !Overlap(rect, *clip)) return;
    if (std::find(owners.begin(), owners.end(), node.Parent()) != owners.end()) owner = &node;
    if (Pressable(node)) {
        if (rect.width + SLACK < UiStyle::TOUCH_TARGET || rect.height + SLACK < UiStyle::TOUCH_TARGET)
            faults.push_back({where, PathOf(node),
                              "a target of " + std::to_string(int(rect.width)) + " x " +
                                  std::to_string(int(rect.height))});
        seen.controls.push_back({&node, rect, owner});
    }
    if (const Text* text = node.Get<Text>(); text && text->enabled && !text->text.empty()) {
        const TextLayout& layout = TextMeasure::LayoutIn(*text, {rect.width, rect.height});
        bool tooWide = layout.width > rect.width + SLACK;
        // Lines are taller than their letters: a label may be one line box taller than its
        // text, not more lines than fit.
        bool tooTall = layout.lines.size() > 1 && layout.height > rect.height + SLACK;
        if (tooWide || tooTall)
            faults.push_back({where, PathOf(node),
                              "\"" + text->text + "\" takes " + std::to_string(layout.width) + " x " +
                                  std::to_string(layout.height) + " in " + std::to_string(int(rect.width)) +
                                  " x " + std::to_string(int(rect.height))});
        // Best fit may take a label back to its own floor, but a label free to wrap has room
        // for its floor grown by the text size: larger text is larger on every screen.
        const float floor = text->bestFitMin * TextScale::Factor();
        if (text->bestFit && text->wrap && text->followsTextSize && layout.pixelSize + SLACK < floor)
            faults.push_back({where, PathOf(node),
                              "\"" + text->text + "\" shrinks to " + std::to_string(layout.pixelSize) +
                                  " px, under its floor of " + std::to_string(int(floor)) +
                                  " at this text size"});
        seen.texts.push_back({&node, rect, owner});
    }
    Rect inner;
    if (const Clip* c = node.Get<Clip>(); c && c->enabled) {
        inner = Clip::Area(node);
        clip = &inner;
    }
    for (const auto& child : node.Children())
        Check(*child, where, faults, seen, owners, owner, clip);
}

// A text box must stay on the canvas and off every control of its own screen or dialog it
// is not part of. A control as big as the whole screen or dialog (the shade behind a
// dialog) lies under everything and counts for nothing.
void CheckPlaces(const Seen& seen, const Rect& canvas, const std::string& where, std::vector<Fault>& faults) {
    for (const Seen::Box& text : seen.texts) {
        if (!Inside(text.rect, canvas))
            faults.push_back({where, PathOf(*text.node),
                              "the text box " + Where(text.rect) + " leaves the canvas " + Where(canvas)});
        for (const Seen::Box& control : seen.controls) {
            if (control.owner != text.owner || Below(*text.node, control.node)) continue;
            if (control.owner && Inside(control.owner->WorldRect(), control.rect)) continue;
            if (Overlap(text.rect, control.rect))
                faults.push_back({where, PathOf(*text.node),
                                  "the text box " + Where(text.rect) + " lies over " + PathOf(*control.node) +
                                      " at " + Where(control.rect)});
        }
    }
}

struct Shape {
    const char* locale;
    int width, height;
    int textSize = TextScale::NORMAL; // the player's text size, in percent
};

class EveryScreen : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        TestAppOptions options;
        options.gameInterface = true;
        options.locale = GetParam().locale;
        options.engine.screenWidth = GetParam().width;
        options.engine.screenHeight = GetParam().height;
        app = std::make_unique<TestApp>(TestApp::SceneBuilder{}, std::move(options));
        ASSERT_TRUE(
            app->RunUntilWorkDone([] { return GameController::Loaded() && !Popup::GetByType<LoadingPopup>(); }));
        // Chosen once the home screen stands, as a player would: what is built re-lays out.
        if (GetParam().textSize != TextScale::NORMAL) ASSERT_TRUE(TextScale::SetPercent(GetParam().textSize));
    }

    // Lets a dialog or a screen (its fade out and in) finish moving, then checks the tree.
    void Look(const std::string& where, double settle = 1.3) {
        app->Advance(settle);
        KorvelApp& root = app->App();
        Seen seen;
        std::vector<const Node*> owners = {&root.Dialogs(), &root.NavigationBar()};
        if (Node* scenes = root.Screens().FindChild("Scenes")) owners.push_back(scenes);
        Check(app->Root(), where, faults, seen, owners, nullptr, nullptr);
        CheckPlaces(seen, app->Root().WorldRect(), where, faults);
    }
    bool Tap(const std::string& path) { return app->Tap(path); }
    bool TapTile(int number) {
        Node* tile = ScriptRunner::FindTile(app->Root(), number);
        if (!tile) return false;
        app->GetEngine().GetInput().Tap(*tile);
        app->Step();
        return true;
    }
    int Moves() {
        auto state = app->App().State();
        return state.contains("board") ? state["board"]["moves"].get<int>() : -1;
    }

    std::unique_ptr<TestApp> app;
    std::vector<Fault> faults;
};

TEST_P(EveryScreen, FitsItsTextsAndHasTargetsAFingerCanHit) {
    Look("home");
    for (const char* tab : {"dayChallengeButton", "awardsButton", "statsButton", "homeButton"}) {
        ASSERT_TRUE(Tap(std::string("navigation/") + tab));
        Look(tab);
    }
    ASSERT_TRUE(Tap("MainScene/safeArea/header/buttonTheme"));
    Look("theme chooser");
    app->Back();
    app->Advance(0.6);
    ASSERT_TRUE(Tap("MainScene/safeArea/header/buttonSettings"));
    Look("settings");
    app->Back();
    app->Advance(0.6);
    app->Back(); // home's back key asks before the app quits
    Look("quit");
    app->Back();
    app->Advance(0.6);

    for (int type = 0; type < 3; ++type) {
        std::string page = "new game, type " + std::to_string(type);
        ASSERT_TRUE(Tap("MainScene/safeArea/body/buttonNew"));
        Look(page);
        ASSERT_TRUE(Tap("SelectModePopup/safeArea/panel/content/buttonBigSize"));
        Look(page + ", large boards open");
        if (type == 2) break; // this one starts the game below
        app->Back();
        app->Advance(0.6);
        ASSERT_TRUE(Tap("MainScene/safeArea/body/typeArea/typeBlock/modeSnap/buttonNextType"));
        app->Advance(0.8);
    }
    // The spiral's first game: its tutorial, then the board.
    ASSERT_TRUE(Tap("SelectModePopup/safeArea/panel/content/smallSizes/modes[1]"));
    app->Advance(1.5);
    ASSERT_NE(Popup::GetByType<TutorialGamePopup>(), nullptr);
    Look("game tutorial");
    app->Back();
    Look("play 4 x 4");
    ASSERT_TRUE(Tap("PlayScene/safeArea/body/controls/buttonPause"));
    Look("pause");
    ASSERT_TRUE(Tap("PausePopup/safeArea/panel/content/buttonResume"));
    app->Advance(0.6);
    for (int number = 1; number <= 15 && Moves() < 1; ++number) {
        TapTile(number);
        app->Advance(0.3);
    }
    ASSERT_GE(Moves(), 1);
    ASSERT_TRUE(Tap("PlayScene/safeArea/header/buttonBack"));
    Look("leave");
    app->Back();
    app->Advance(0.6);

    // One slide from solved, to the result dialog after its reveal.
    Wallet::Set("tutorial.game.classic", 1);
    auto level = GameStats::Instance()->GetLevelByIndex(0, "default");
    level->SetCurrentPuzzle(Level::Rows{"1,2,3", "4,5,6", "7,0,8"});
    level->SetRestored(true);
    GameStats::Instance()->currentLevel = level;
    ASSERT_TRUE(GameScene::ChangeTo("PlayScene"));
    app->Advance(1.5);
    ASSERT_TRUE(TapTile(8));
    Look("result", 6);

    for (const Fault& fault : faults)
        ADD_FAILURE() << GetParam().locale << " " << GetParam().width << " x " << GetParam().height << " at "
                      << GetParam().textSize << " %, "
                      << fault.where << ": " << fault.path << ": " << fault.what;
}

std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    std::string name = info.param.locale;
    for (char& c : name)
        if (c == '-') c = '_';
    name += "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    if (info.param.textSize != TextScale::NORMAL) name += "_text" + std::to_string(info.param.textSize);
    return name;
}

// Every language on the reference phone.
INSTANTIATE_TEST_SUITE_P(Locales, EveryScreen,
                         ::testing::Values(Shape{"en", 1080, 1920}, Shape{"de", 1080, 1920},
                                           Shape{"es", 1080, 1920}, Shape{"fr", 1080, 1920},
                                           Shape{"it", 1080, 1920}, Shape{"ja", 1080, 1920},
                                           Shape{"ko", 1080, 1920}, Shape{"pt-BR", 1080, 1920},
                                           Shape{"ru", 1080, 1920}, Shape{"tr", 1080, 1920},
                                           Shape{"zh-Hans", 1080, 1920}, Shape{"zh-Hant", 1080, 1920}),
                         ShapeName);

// A tall phone (the canvas narrower than the reference), a tablet (wider) and a small phone,
// in the shortest, a long and a CJK language.
INSTANTIATE_TEST_SUITE_P(Shapes, EveryScreen,
                         ::testing::Values(Shape{"en", 1080, 2400}, Shape{"de", 1080, 2400},
                                           Shape{"ja", 1080, 2400}, Shape{"en", 1536, 2048},
                                           Shape{"de", 1536, 2048}, Shape{"ja", 1536, 2048},
                                           Shape{"en", 720, 1280}, Shape{"de", 720, 1280}),
                         ShapeName);

// The largest text size: every language on the reference phone, and the long and the CJK
// languages on the other shapes.
constexpr int LARGEST = TextScale::CHOICES.back();
INSTANTIATE_TEST_SUITE_P(
    LargestText, EveryScreen,
    ::testing::Values(Shape{"en", 1080, 1920, LARGEST}, Shape{"de", 1080, 1920, LARGEST},
                      Shape{"es", 1080, 1920, LARGEST}, Shape{"fr", 1080, 1920, LARGEST},
                      Shape{"it", 1080, 1920, LARGEST}, Shape{"ja", 1080, 1920, LARGEST},
                      Shape{"ko", 1080, 1920, LARGEST}, Shape{"pt-BR", 1080, 1920, LARGEST},
                      Shape{"ru", 1080, 1920, LARGEST}, Shape{"tr", 1080, 1920, LARGEST},
                      Shape{"zh-Hans", 1080, 1920, LARGEST}, Shape{"zh-Hant", 1080, 1920, LARGEST},
                      Shape{"de", 1080, 2400, LARGEST}, Shape{"ja", 1080, 2400, LARGEST},
                      Shape{"de", 1536, 2048, LARGEST}, Shape{"ja", 1536, 2048, LARGEST},
                      Shape{"de", 720, 1280, LARGEST}, Shape{"ru", 720, 1280, LARGEST}),
    ShapeName);

} // namespace
} // namespace korvel
