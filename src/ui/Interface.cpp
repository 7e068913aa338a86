/*
 * Puts the screens, bottom bar, fade, dialogs, input gates and back key together on layer nodes
 * supplied by the caller. The constructor adds its own nodes under those layers and notes them in
 * made, which the destructor walks to take them down again. The fade must exist before FollowTheme
 * colours it, and the gates come last because they take the finished nodes.
 */
#include "ui/Interface.h"

#include "platform/Engine.h"
#include "themes/ThemeController.h"
#include "themes/ThemeDataColors.h"
#include "ui/AlertPopup.h"
#include "ui/AssetDictionary.h"
#include "ui/BackButton.h"
#include "ui/GUISceneFader.h"
#include "ui/GameScene.h"
#include "ui/NavigationBarView.h"
#include "ui/PopupController.h"
#include "ui/UIController.h"

namespace korvel {

Interface::Interface(Engine& engine, InterfaceLayers l, InterfaceOptions options) : layers(l) {
    back = std::make_unique<BackButton>(engine);
    popups = std::make_unique<PopupController>(layers.dialogs);
    popups->LoadDialogDatabase(options.dialogs);

    contents = &layers.screens.AddChild("Scenes");
    contents->Stretch();
    holders = &layers.screens.AddChild("GameScene");
    holders->Stretch();
    made = {*contents, *holders};

    Node& navigation = layers.navigationBar.AddChild("navigation");
    bar = &navigation.Add<NavigationBarView>();
    made.emplace_back(navigation);

    Node& fade = layers.fader.AddChild("sceneFader");
    fade.Stretch();
    sceneFader = &fade.Add<GUISceneFader>();
    made.emplace_back(fade);
    FollowTheme();

    // One side at zero or below discards both: {0, 800} becomes the engine's width and height.
    Vec2 screen = options.screenSize;
    if (screen.x <= 0 || screen.y <= 0)
        screen = {float(engine.Options().screenWidth), float(engine.Options().screenHeight)};
    gates = std::make_unique<UIController>(
        std::vector<Node*>{contents, &navigation},
        std::vector<Node*>{&layers.screens, &layers.navigationBar, &layers.dialogs, &layers.overlay},
        options.applyScreenMatch, screen);
}

Interface::~Interface() {
    // The event outlives this object and its handler reaches sceneFader through this, so the
    // subscription ends before the fade node is destroyed.
    ThemeController::onThemeChanged.Unsubscribe(themeToken);
    // The scene goes: the navigator forgets its screens, so a new one is found afresh.
    GameScene::Clear();
    // A node already destroyed elsewhere gives null here and is skipped.
    for (auto& ref : made)
        if (Node* node = ref.Get()) node->Destroy();
    // Left to reverse declaration order, back would go first; these resets make it go last.
    gates.reset();
    popups.reset();
    back.reset();
}

void Interface::FollowTheme() {
    // The fade covers the page in the page's own colour.
    sceneFader->SetFaderColor(ThemeDataColors::Background());
    themeToken = ThemeController::onThemeChanged.Subscribe(
        [this](int) { sceneFader->SetFaderColor(ThemeDataColors::Background()); });
}

std::unique_ptr<Interface> BuildInterface(Engine& engine, Node& screens, Node& navigationBar, Node& dialogs,
                                          Node& fader, Node& overlay, InterfaceOptions options) {
    return std::make_unique<Interface>(
        engine, InterfaceLayers{screens, navigationBar, dialogs, fader, overlay}, std::move(options));
}

} // namespace korvel
