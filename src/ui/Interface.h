#pragma once
// The screens-and-dialogs framework put together on the app root's layer nodes:
//   screens        → "Scenes" (the screens' content, drawn) and "GameScene" (their
//                    handlers' holders), paired by index and name for the navigator; the
//                    app adds the screens (AddScreen);
//   navigationBar  → "navigation", the bottom bar;
//   dialogs        → the parent of every open dialog;
//   fader          → the screen-switch fade;
//   overlay        → only gated (input off covers it too).
// It owns the single instances of the dialog controller, the input gates and the back
// key, and follows the theme for the fade colour. Nothing switches until the caller
// asks for the first screen (GameScene::ChangeTo("MainScene")).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Node.h"
#include "ui/AssetDictionary.h"

namespace korvel {

class Engine;
class PopupController;
class UIController;
class BackButton;
class GUISceneFader;
class NavigationBarView;

struct InterfaceLayers {
    Node& screens;
    Node& navigationBar;
    Node& dialogs;
    Node& fader;
    Node& overlay;
};

struct InterfaceOptions {
    // The dialog database: every dialog that can be opened, by type name.
    std::vector<AssetDictionary> dialogs;
    // Receives the canvas scaler's width/height match once (the root applies it).
    std::function<void(float match)> applyScreenMatch;
    // The screen in pixels (for the match); zero: the running engine's screen.
    Vec2 screenSize;
};

class Interface {
public:
    Interface(Engine& engine, InterfaceLayers layers, InterfaceOptions options = {});
    ~Interface();
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;

    PopupController& Popups() { return *popups; }
    BackButton& Back() { return *back; }
    GUISceneFader& Fader() { return *sceneFader; }
    NavigationBarView& Bar() { return *bar; }

    // Adds a screen: its content node under "Scenes" and its one handler on a holder under
    // "GameScene", both named H::SCENE; the handler lays its page out into the content
    // (H::Build). Screens are added in the navigator's order before the first switch.
    template <class H> H& AddScreen() {
        Node& content = contents->AddChild(H::SCENE);
        Node& holder = holders->AddChild(H::SCENE);
        H& handler = holder.Add<H>();
        handler.Build(content);
        return handler;
    }
    // The handler of an added screen, or null.
    template <class H> H* Screen() const {
        Node* holder = holders->FindChild(H::SCENE);
        return holder ? holder->Get<H>() : nullptr;
    }

private:
    void FollowTheme();

    InterfaceLayers layers;
    std::vector<NodeRef> made; // nodes this interface added to the layers
    std::unique_ptr<PopupController> popups;
    std::unique_ptr<UIController> gates;
    std::unique_ptr<BackButton> back;
    GUISceneFader* sceneFader = nullptr;
    NavigationBarView* bar = nullptr;
    Node* contents = nullptr; // "Scenes": the screens' content, drawn
    Node* holders = nullptr;  // "GameScene": the screens' handlers
    EventToken themeToken = 0;
};

// What the app root calls once its layer nodes stand.
std::unique_ptr<Interface> BuildInterface(Engine& engine, Node& screens, Node& navigationBar, Node& dialogs,
                                          Node& fader, Node& overlay, InterfaceOptions options = {});

} // namespace korvel
