#pragma once
// The application root: the one object that builds and owns everything the app runs on,
// in start-up order, in its constructor: the engine (and with it the engine services), the
// sound set, the layer nodes, the player services (null objects where a subsystem is still
// to come), the player's data owners and the game root (`GameController`) over them, the telemetry,
// the string tables and the themes, the interface (navigator, dialogs from the app's dialog
// list, back key, bar, the five screens and their handlers), the start-up host, and then
// start-up itself, which runs from the first frame on (the save is written when the app
// pauses or quits). The static facades forward to what it made. `main` (through Main) and
// the tests' TestApp build it the same way; nothing else builds a root.
//
// Layers under the canvas root, bottom to top (drawing order):
//   "Screens"        the five screens
//   "NavigationBar"  the bar under the screens' tabs
//   "Dialogs"        open dialogs, the newest on top
//   "Fader"          the full-screen fade between screens
//   "Overlay"        above everything (toasts, the debug layer)
//   "Advertising"    the house adverts, made with the advertising driver; outside the
//                    interface's input switch, as a network's advert is
// A PATH is looked for in the dialogs first, then the screens, then anywhere.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayerServices.h"
#include "consent/IPrivacySettings.h"
#include "startup/GameInfo.h"
#include "save/IGameServicesPlatform.h"
#include "startup/IStartupHost.h"
#include "platform/Engine.h"
#include "ui/Interface.h"

namespace korvel {

class AdsController;
class AudioOutput;
class CompletionFlow;
class HouseAdsSdk;
class IAdsSdk;
class Device;
struct DataOwners;
class GameController;
class Interface;
class KorvelData;
class LocalizationController;
class LocalizationTables;
class Node;
class SoundSet;
class Telemetry;
class ThemeController;
class UpdateAlertController;

struct KorvelAppSetup {
    EngineOptions engine;
    // The game root and its save; off only for tests that build their own root.
    bool gameController = true;
    // Game services to sign in with; none: the desktop folder slot of the settings.
    std::unique_ptr<IGameServicesPlatform> gameServices;
    // Synthesise the sound set and, with openAudio, play it through the audio device.
    bool sounds = false;
    bool openAudio = false;
    std::string locale; // overrides the device language ("--locale")
    // The screens and dialogs start-up drives; none: the headless host, which completes
    // each of its steps at once.
    std::unique_ptr<IStartupHost> startupHost;
    // Replaces the app configuration of assets/gameinfo.json (tests).
    std::optional<GameInfo> info;
    // The player services (tests give fakes); a null object for each one left empty.
    PlayerServices services;
    // The interface's options as a test sets them: its dialogs join the app's list (one
    // of the same name replaces the app's), the rest is taken as given.
    InterfaceOptions interface;
    // The advertising switch for this run instead of the configuration's ("--ads").
    std::optional<bool> advertiseIsOn;
    // The advertising SDK the driver talks to (tests give a fake); none: the house adverts.
    std::function<std::unique_ptr<IAdsSdk>()> adsSdk;
    // Sets the device up before anything is built on it (a test's notch).
    std::function<void(Device&)> device;
    // The game's interface: the five screens, the navigation bar and the dialogs on the
    // layers, driven by start-up (the real app; tests that build their own scene leave it off).
    bool gameInterface = false;
};

class KorvelApp final : public IPrivacySettings {
public:
    static constexpr int EXIT_USAGE = 2;

    // The `korvel` executable: loops over a KorvelAppRun. Returns the process exit code: 0
    // done, 1 a step failed (an expectation, a file), 2 bad options, bad script, a missing
    // node, or no display without --headless.
    static int Main(const std::vector<std::string>& args);

    explicit KorvelApp(KorvelAppSetup setup);
    ~KorvelApp() override;
    KorvelApp(const KorvelApp&) = delete;
    KorvelApp& operator=(const KorvelApp&) = delete;

    // The canvas scaler's width/height match for a screen: a tablet-like screen (at least
    // 0.6 times as wide as high) keeps the reference height, a phone blends towards it.
    static float ScreenMatch(float width, float height);

    Engine& GetEngine() { return *engine; }
    Node& Root();
    GameController* Game() { return game.get(); }
    DataOwners* Owners() { return owners.get(); }
    IStartupHost* StartupHost() { return startupHost.get(); }
    SoundSet* Sounds() { return sounds.get(); }

    // The game's interface (null without gameInterface).
    Interface* GetInterface() const { return ui.get(); }
    PlayerServices& Services() { return services; }
    // The completion of a game as the play screen runs it (null without gameInterface).
    CompletionFlow* Completion() const { return completion.get(); }
    KorvelData* Data() const { return data.get(); }
    Node& Screens() { return *screens; }
    Node& NavigationBar() { return *navigationBar; }
    Node& Dialogs() { return *dialogs; }
    Node& Fader() { return *fader; }
    Node& Overlay() { return *overlay; }

    // The advertising driver (null while advertising is off or before start-up made it),
    // and the house adverts it shows when no other SDK was given.
    AdsController* Advertising() const { return adsController.get(); }
    HouseAdsSdk* HouseAds() const { return houseAds; }

    // The app quits: raises the engine's quit (which saves). Safe to call twice.
    void Quit();

    // Delete my data (the privacy settings' last step): nothing of the player's stays in
    // the data folder or the cloud slot, nothing is saved again, and the app quits.
    void OnDeleteMyData() override;
    std::string GetUrlPrivacyPolicy() override;

    // Start the app afresh (after a sign-in): the progress is saved, this root stops at
    // the end of the frame, and whoever runs it (Main, TestApp) builds a new one on the same
    // data folder, so start-up runs again from its first step with every subscriber new.
    void RequestReload();
    bool ReloadRequested() const { return reloadRequested; }

    // The app's state as one JSON object: "screen" (the active screen's name), "dialogs"
    // (open dialogs, bottom to top), then what each state writer adds (the board will add
    // its rows, size, type, moves, time and solved).
    using Json = nlohmann::ordered_json;
    nlohmann::ordered_json State() const;
    void AddStateWriter(std::function<void(Json&)> writer) { stateWriters.push_back(std::move(writer)); }

private:
    void BuildLayers();
    // The interface on the layers, and the screens' handlers wired to what they open.
    void BuildInterface(InterfaceOptions options);
    void WireScreens();
    // The advertising driver's template: the driver over its SDK, registered with `Ads`
    // and started.
    void MakeAdvertising(const GameInfo& info);

    // Declared in the order they are made; they go in the reverse order, the game root
    // (which holds on to everything) first.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AudioOutput> audio;
    std::unique_ptr<SoundSet> sounds;
    PlayerServices services;
    std::unique_ptr<DataOwners> owners;
    std::unique_ptr<GameController> game;
    std::unique_ptr<Telemetry> telemetry;
    std::unique_ptr<LocalizationTables> localizationTables;
    std::unique_ptr<LocalizationController> localization;
    std::unique_ptr<ThemeController> themes;
    std::unique_ptr<KorvelData> data; // the board's pieces and the level texts
    std::unique_ptr<Interface> ui;
    std::unique_ptr<CompletionFlow> completion;
    std::unique_ptr<IStartupHost> startupHost;
    std::unique_ptr<UpdateAlertController> updateAlert;
    ScopedSubscription appStarted;
    std::function<std::unique_ptr<IAdsSdk>()> adsSdk;
    std::unique_ptr<AdsController> adsController;
    HouseAdsSdk* houseAds = nullptr;
    Node* screens = nullptr;
    Node* navigationBar = nullptr;
    Node* dialogs = nullptr;
    Node* fader = nullptr;
    Node* overlay = nullptr;
    std::vector<std::function<void(Json&)>> stateWriters;
    uint64_t quitToken = 0;
    bool reloadRequested = false;
    ScopedSubscription ourGameClick; // a tap on another game's cell, passed to the hub
};

} // namespace korvel
