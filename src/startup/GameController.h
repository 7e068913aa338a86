#pragma once
// The game root: it runs the start-up sequence over the data owners and the services the
// app root (KorvelApp) made and handed it, and carries the flags that gate saving; it owns
// no service of its own.
//
// Its life, as the app drives it:
//   GameController root(owners);    // over the data owners (tools and unit tests stop here)
//   root.Awake(setup);              // the wiring of creation: analytics, session and logs,
//                                   //   theme and screen subscriptions, start-up settings
//   root.Start();                   // the services, then the start-up sequence (frames on)
// `Loaded` turns true when the sequence has finished; saving is refused until then.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "startup/GameInfo.h"
#include "platform/CurrentInstance.h"
#include "platform/Lifetime.h"
#include "platform/Scheduler.h"

namespace korvel {

class AudioOutput;
class DataController;
struct DataOwners;
class Engine;
class FontController;
class IConsent;
class IStartupHost;
class LocalizationController;
class SoundSet;
class StartupSequence;
class Telemetry;
class ThemeController;

// The advertising switch and driver, which live above start-up: the switch takes the
// configuration's `advertiseIsOn` when the root is made; start-up makes the driver from its
// template (which registers it and starts its SDK) when the switch reads on.
struct AdvertiseHooks {
    std::function<void(bool on)> setSwitch;
    std::function<bool()> isOn;
    std::function<void()> advertiseTemplate;
};

// What the app configures the root with.
struct GameControllerSetup {
    GameInfo info = GameInfo::Load();
    // The screens and dialogs start-up drives, and the services the app root made that
    // start-up starts and drives; all required.
    IStartupHost* host = nullptr;
    Telemetry* telemetry = nullptr;
    LocalizationController* localization = nullptr;
    ThemeController* themes = nullptr;
    // The consent asked for during start-up; none: consent counts as given.
    IConsent* consent = nullptr;
    // The sound set handed to the sound player, and the output it plays through; both
    // optional (no sound).
    SoundSet* sounds = nullptr;
    AudioOutput* audio = nullptr;
    // Passed to the consent dialog.
    bool forceGDPR = false;
    AdvertiseHooks advertise;
    // Seconds of each half of a screen switch's fade, asked when start-up sets the navigator.
    std::function<float()> sceneChangeTime;
    std::string glyphFolder = std::string(KORVEL_SOURCE_ASSETS) + "/glyphs";
};

class GameController {
public:
    explicit GameController(DataOwners& owners);
    ~GameController();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // The newest live root of this run (or of this test); null when there is none.
    static GameController* Current();

    // Start-up has completed; saving is refused until then.
    static bool Loaded();
    static void SetLoaded(bool loaded);
    // Set by delete-my-data; saving stays blocked for the rest of the run.
    static bool BlockSave();
    // A screen switch is under way (the host's navigator, or the stand-in flag).
    static bool SceneChanging();
    static void SetSceneChanging(bool changing);

    // The wiring of creation (needs the running engine). Call once, before Start.
    void Awake(GameControllerSetup setup);
    // Starts the analytics and remote-configuration services, then the start-up sequence,
    // which runs on from the next frames.
    void Start();
    const StartupSequence* Sequence() const { return sequence.get(); }

    // The sign-in and save-data steps of start-up on their own, for tools and tests that
    // need the data but no app: sign in, load the cloud slot and the local file into the
    // data owners, then mark the app loaded. `done` runs when the data is in.
    void LoadSaveData(std::function<void()> done = {});

    // This run's session identifier: a new random UUID on the first call, the same after.
    const std::string& GenerateSessionId();
    // The facts attached to every log upload: "playServices", "sessions", "totalGames".
    nlohmann::ordered_json GetAdditionalData() const;
    // Uploads the previous run's log when "local_logger_enable" reads true.
    void SendLocalLog();
    // The fader takes the page background of theme `index`.
    void ChangeTheme(int index);
    void OnDidSceneEntered(const std::string& sceneName);
    // Runs once, when the loading dialog has finished closing.
    void OnLoadingClosed();
    // Delete my data: nothing of the player's stays, and nothing is saved again; the app quits.
    void OnDeleteMyData();
    std::string GetUrlPrivacyPolicy() const { return info.URL_PRIVACY(); }

    const GameInfo& Info() const { return info; }
    static std::string FolderName();
    bool SceneLoaded() const { return sceneLoaded; }
    IStartupHost* Host() const { return host; }

    DataOwners& Owners() { return owners; }

    // The app root's, handed over by Awake.
    Telemetry* telemetry = nullptr;
    LocalizationController* localizationController = nullptr;
    ThemeController* themeController = nullptr;
    IConsent* consent = nullptr;
    // Made by the start-up sequence's font step (when there is a font library).
    std::unique_ptr<FontController> fontController;

    bool forceGDPR = false;
    AdvertiseHooks advertise;

private:
    friend class StartupSequence;
    void ApplyStartupSettings(const GameControllerSetup& setup);
    void HandSoundsToPlayer(SoundSet* sounds, AudioOutput* audio);

    DataOwners& owners;
    Engine* engine = nullptr;
    GameInfo info;
    IStartupHost* host = nullptr;
    std::string glyphFolder;
    std::string sessionId;
    std::unique_ptr<StartupSequence> sequence;
    uint64_t pauseToken = 0;
    uint64_t themeToken = 0;
    uint64_t sceneEnteredToken = 0;
    bool awake = false;
    bool soundsStarted = false;
    bool screenTimeoutWatched = false;
    bool loaded = false;
    bool blockSave = false;
    bool sceneChanging = false;
    bool sceneLoaded = false;
    ScopedTask soundsReady;
    Lifetime lifetime;
    CurrentInstance<GameController> registration{this};
};

} // namespace korvel
