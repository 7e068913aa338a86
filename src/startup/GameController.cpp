#include "startup/GameController.h"

#include "save/DataController.h"
#include "startup/DataOwners.h"
#include "core/GameNotifications.h"
#include "startup/IStartupHost.h"
#include "save/PlatformController.h"
#include "save/PlatformUtils.h"
#include "startup/StartupSequence.h"
#include "save/CloudSave.h"
#include "save/FolderGameServices.h"
#include "save/GameServicesCloudController.h"
#include "save/GameServicesController.h"
#include "core/Wallet.h"
#include "localization/FontController.h"
#include "localization/LocalizationController.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/FontLibrary.h"
#include "platform/SettingsStore.h"
#include "platform/SoundSet.h"
#include "platform/TweenRunner.h"
#include "services/ScreenTimeoutController.h"
#include "sound/SoundPlayer.h"
#include "log/GameLog.h"
#include "telemetry/IAnalyticsService.h"
#include "telemetry/LocalLogger.h"
#include "telemetry/RemoteConfigKeys.h"
#include "telemetry/Telemetry.h"
#include "themes/ThemeController.h"

namespace korvel {

namespace {
constexpr int FRAME_RATE = 60;
// Room for the tweens and sequences of the busiest screen, made once instead of growing
// during the first animations.
constexpr size_t TWEEN_ROOM = 200 + 100;
} // namespace

GameController::GameController(DataOwners& owners) : owners(owners) {
    // The save asks this root whether it may write: not before start-up has loaded, not
    // during a screen switch, not after "delete my data".
    owners.dataController->saveAllowed = [] { return Loaded() && !SceneChanging() && !BlockSave(); };
    // A paused app saves (the guard decides whether it may).
    if ((engine = Engine::Current()))
        pauseToken = engine->onApplicationPause.Subscribe(
            [this](bool paused) { this->owners.dataController->OnApplicationPause(paused); });
}

GameController::~GameController() {
    sequence.reset(); // no step runs on a root being taken apart
    soundsReady.Cancel();
    ThemeController::onThemeChanged.Unsubscribe(themeToken);
    if (host && sceneEnteredToken) host->UnsubscribeDidSceneEntered(sceneEnteredToken);
    if (soundsStarted) SoundPlayer::Stop();
    if (CurrentInstance<Engine>::IsLive(engine)) {
        if (screenTimeoutWatched) ScreenTimeoutController::StopWatching();
        engine->onApplicationPause.Unsubscribe(pauseToken);
    }
}

GameController* GameController::Current() {
    return CurrentInstance<GameController>::Get();
}

bool GameController::Loaded() {
    GameController* root = Current();
    return root && root->loaded;
}
void GameController::SetLoaded(bool value) {
    if (GameController* root = Current()) root->loaded = value;
}
bool GameController::BlockSave() {
    GameController* root = Current();
    return root && root->blockSave;
}
bool GameController::SceneChanging() {
    GameController* root = Current();
    return root && (root->sceneChanging || (root->host && root->host->IsSceneChanging()));
}
void GameController::SetSceneChanging(bool value) {
    if (GameController* root = Current()) root->sceneChanging = value;
}

std::string GameController::FolderName() {
    return DataController::FolderName();
}

void GameController::Awake(GameControllerSetup setup) {
    if (awake) return;
    if (!engine || !setup.host || !setup.telemetry || !setup.localization || !setup.themes) {
        GameLog::Error(GameLog::LOADING(), "The root needs a running engine, a start-up host, the telemetry,",
                       "the localization and the themes; not started");
        return;
    }
    awake = true;
    info = std::move(setup.info);
    host = setup.host;
    forceGDPR = setup.forceGDPR;
    glyphFolder = setup.glyphFolder;
    owners.dataController->productName = info.PRODUCT_NAME;

    // The app root's services the sequence works with.
    telemetry = setup.telemetry;
    localizationController = setup.localization;
    themeController = setup.themes;
    consent = setup.consent;

    // 1. The analytics mapper joins the hub.
    telemetry->InitAnalytics();
    // 2. The session and the logs.
    telemetry->InitLogs(GenerateSessionId(), [this] { return GetAdditionalData(); });
    GameLog::Print(GameLog::LOADING(), "Start Session", sessionId);
    // 3. The theme and the navigator. (The cross-promotion cells' taps join OnOurGameClick
    // when those cells exist.)
    themeToken = ThemeController::onThemeChanged.Subscribe([this](int index) { ChangeTheme(index); });
    sceneEnteredToken =
        host->SubscribeDidSceneEntered([this](const std::string& name) { OnDidSceneEntered(name); });
    // 4. App-wide settings.
    ApplyStartupSettings(setup);
}

void GameController::ApplyStartupSettings(const GameControllerSetup& setup) {
    engine->targetFrameRate = FRAME_RATE;
    ScreenTimeoutController::StartWatching();
    screenTimeoutWatched = true;
    HandSoundsToPlayer(setup.sounds, setup.audio);
    host->SetSceneChangeTime(setup.sceneChangeTime);
    // The advertising switch. Multi-touch needs no switch: the input follows a single pointer.
    advertise = setup.advertise;
    if (advertise.setSwitch) advertise.setSwitch(info.advertiseIsOn);
    engine->GetTweens().Reserve(TWEEN_ROOM);
    telemetry->SetRemoteConfigDefaults(RemoteConfigKeys::Defaults);
}

// The set synthesises on its worker; the player gets the library once it is done, so
// start-up never waits for it (a sound asked for earlier plays nothing).
void GameController::HandSoundsToPlayer(SoundSet* sounds, AudioOutput* audio) {
    if (!sounds || !audio) return;
    auto start = [this, sounds, audio] {
        SoundPlayer::Start(*audio, *sounds);
        soundsStarted = true;
    };
    if (sounds->Ready())
        start();
    else
        soundsReady = engine->GetScheduler().WaitUntil([sounds] { return sounds->Ready(); }, start, lifetime);
}

void GameController::Start() {
    if (!awake || sequence) return;
    telemetry->StartServices();
    sequence = std::make_unique<StartupSequence>(*this);
    sequence->Start();
}

void GameController::LoadSaveData(std::function<void()> done) {
    loaded = false;
    owners.platformController->Init([this, done](bool signedIn) {
        GameLog::Print(GameLog::LOADING(), "Platform", "Done", signedIn);
        owners.dataController->WaitLoadGameData([this, done] {
            GameLog::Print(GameLog::LOADING(), "Complete");
            loaded = true;
            if (done) done();
        });
    });
}

const std::string& GameController::GenerateSessionId() {
    if (sessionId.empty()) sessionId = Device::NewUuid();
    return sessionId;
}

nlohmann::ordered_json GameController::GetAdditionalData() const {
    return {{"playServices", PlatformUtils::IsPlayServicesAvailable()},
            {"sessions", Wallet::GetCount("stats.app.started", 0)},
            {"totalGames", Wallet::GetCount("stats.game.total", 0)}};
}

void GameController::SendLocalLog() {
    if (telemetry) telemetry->SendLocalLog();
}

void GameController::ChangeTheme(int index) {
    if (!host || !themeController) return;
    host->SetFaderColor(themeController->GetBaseColor(index, "background"));
}

void GameController::OnDidSceneEntered(const std::string&) {
    sceneLoaded = true;
}

void GameController::OnLoadingClosed() {
    // Nothing to collect here: every owner frees what it holds as it goes.
    Wallet::Add("stats.app.started", 1);
    if (Wallet::GetCount("first_version", 0) == 0) Wallet::Set("first_version", info.BUNDLE_VERSION_CODE);
    GameNotifications::RaiseAppStarted();
    SendLocalLog();
}

void GameController::OnDeleteMyData() {
    GameLog::Print(GameLog::UI(), "Button", "Delete");
    blockSave = true;
    // The device's preferences and its install identifier go too: nothing of the player's
    // stays behind.
    if (SettingsStore* settings = SettingsStore::Current()) settings->Erase();
    if (engine && CurrentInstance<Engine>::IsLive(engine)) engine->GetDevice().ForgetDeviceId();
    owners.platformController->GetCloud().DeleteData();
    owners.dataController->DeleteLocalData();
    if (telemetry) {
        telemetry->ResetAnalyticsData();
        // The logger stops collecting as well: a pause before the app is gone would
        // otherwise write this run's lines back into a new file.
        telemetry->Local().DeActivate();
    }
    if (engine && CurrentInstance<Engine>::IsLive(engine)) engine->GetDevice().Quit();
}

} // namespace korvel
