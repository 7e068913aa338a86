#include "app/KorvelApp.h"

#include "about/AboutDialog.h"
#include "ads/Ads.h"
#include "ads/AdsAdvertising.h"
#include "ads/AdsAvailable.h"
#include "ads/AdsController.h"
#include "ads/HouseAdsSdk.h"
#include "app/AppOptions.h"
#include "app/DialogList.h"
#include "app/InterfaceStartupHost.h"
#include "app/KorvelAppRun.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "board/KorvelData.h"
#include "consent/ConsentService.h"
#include "core/GameNotifications.h"
#include "save/GameServicesController.h"
#include "board/PuzzleController.h"
#include "board/SeededRandom.h"
#include "save/DataController.h"
#include "startup/DataOwners.h"
#include "startup/GameController.h"
#include "startup/HeadlessStartupHost.h"
#include "save/IGameServicesPlatform.h"
#include "home/MainSceneHadler.h"
#include "home/SelectModePopup.h"
#include "game/CompletionFlow.h"
#include "game/DailyAwardPopup.h"
#include "game/LeavePopup.h"
#include "game/PlaySceneHandler.h"
#include "game/TutorialGamePopup.h"
#include "daily/DailyAwardsSource.h"
#include "daily/DailyController.h"
#include "daily/DailySceneHandler.h"
#include "records/AwardPopup.h"
#include "records/AwardsSceneHandler.h"
#include "records/LeaderboardController.h"
#include "records/StatsSceneHandler.h"
#include "save/GameServicesLeaderboard.h"
#include "localization/LocalizationController.h"
#include "board/GameValues.h"
#include "platform/AudioOutput.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/LocalizationTables.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"
#include "platform/SdlWindowBackend.h"
#include "platform/SettingsStore.h"
#include "platform/SoundSet.h"
#include "promotion/CrossPromotion.h"
#include "promotion/OurGameCell.h"
#include "services/SettingsPopup.h"
#include "console/ConsoleEntry.h"
#include "rating/RatingPrompt.h"
#include "rating/UpdateAlertController.h"
#include "core/GameNotifications.h"
#include "startup/LoadingPopup.h"
#include "telemetry/LocalLogger.h"
#include "telemetry/IAnalyticsService.h"
#include "telemetry/Telemetry.h"
#include "themechooser/ChooseThemePopup.h"
#include "themes/ThemeController.h"
#include "platform/Text.h"
#include "log/GameLog.h"
#include "sound/SoundPlayer.h"
#include "ui/GameScene.h"
#include "ui/Interface.h"
#include "ui/Popup.h"
#include "ui/UIController.h"
#include "log/GameLog.h"
#include "telemetry/RemoteConfig.h"
#include "telemetry/RemoteConfigKeys.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace korvel {

namespace {

Node& AddLayer(Node& root, const char* name) {
    Node& layer = root.AddChild(name);
    layer.Stretch();
    return layer;
}

// The newest active child of a holder (the screen shown, the dialog on top).
std::vector<std::string> ActiveChildNames(const Node& holder) {
    std::vector<std::string> names;
    for (const auto& child : holder.Children())
        if (child->active && !child->IsDestroyed()) names.push_back(child->name);
    return names;
}

} // namespace

float KorvelApp::ScreenMatch(float width, float height) {
    // One rule for the screen fit: the interface's.
    return UIController::ScreenMatch(width, height);
}

KorvelApp::KorvelApp(KorvelAppSetup setup) {
    // The engine, and with it the clock, input, files, the settings store and the device.
    EngineOptions options = setup.engine;
    options.canvasScaler.matchWidthOrHeight =
        ScreenMatch(static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight));
    engine = std::make_unique<Engine>(options);
    if (!setup.locale.empty()) engine->GetDevice().SetLanguage(setup.locale);
    if (setup.device) setup.device(engine->GetDevice());

    // The sound set (synthesised on its worker) and the output it plays through.
    if (setup.sounds) {
        audio = std::make_unique<AudioOutput>();
        if (setup.openAudio) audio->Open();
        sounds = std::make_unique<SoundSet>(*audio);
        engine->onApplicationPause.Subscribe([this](bool paused) {
            if (audio) audio->SetPaused(paused);
        });
    }

    // The layers every screen and dialog lives in, and the board on screen for programs
    // that play it from outside.
    BuildLayers();
    AddStateWriter([this](Json& state) {
        for (PuzzleController* board : engine->Root().GetComponentsInChildren<PuzzleController>())
            if (board->IsLive() && board->Size().row > 0) {
                state["board"] = board->StateJson();
                return;
            }
    });
    // The house advert up now, for programs that play from outside.
    AddStateWriter([this](Json& state) {
        if (!houseAds) return;
        Json advert;
        advert["card"] = houseAds->CardUnit();
        advert["closable"] = houseAds->CardShown() && houseAds->CardRemaining() <= 0;
        advert["banner"] = houseAds->BannerShown();
        state["advert"] = advert;
    });
    if (!setup.gameController) return;

    GameInfo info = setup.info ? std::move(*setup.info) : GameInfo::Load();
    if (setup.advertiseIsOn) info.advertiseIsOn = *setup.advertiseIsOn;
    adsSdk = std::move(setup.adsSdk);
    services = std::move(setup.services);
    // Advertising through its switch and rules unless a test gives its own.
    if (!services.advertising) services.advertising = std::make_unique<AdsAdvertising>();
    // The maker's other games come from the configuration, and a tap on one reaches the hub.
    if (!services.crossPromotion) services.crossPromotion = CrossPromotion::FromGameInfo(info.document, info.PACKAGE_NAME);
    ourGameClick = OurGameCell::onClickCell.SubscribeScoped(
        [](const std::string& title) { GameNotifications::RaiseOurGameClick(title); });
    // The rating prompt after a won game, opening the game's store page.
    if (!services.rating) services.rating = std::make_unique<RatingPrompt>(info.URL_GOOGLE_PLAY_GAME());
    // The player's data owners and the game services they sign in to, and the game root
    // over them, which subscribes itself to the engine's pause (a paused app saves).
    owners = std::make_unique<DataOwners>(std::move(setup.gameServices));
    game = std::make_unique<GameController>(*owners);
    // With an interface to show them on: the consent asked for at the first start and the
    // about dialog behind the settings; the player services still to come are null objects
    // unless given.
    if (setup.gameInterface) {
        if (!services.consent) services.consent = std::make_unique<ConsentService>(info.URL_SITE);
        if (!services.about)
            services.about = std::make_unique<AboutDialog>(AboutLinks{
                {info.VERSION, info.BUNDLE_VERSION_CODE, info.URL_PRIVACY(), info.URL_TERMS(),
                 info.URL_GOOGLE_PLAY_COMPANY},
                this,
                owners->gameServicesController.get(),
                [this] { RequestReload(); }});
    }
    services.InstallNullObjects();
    // Scores go to the game services' leaderboard, posted only while signed in.
    LeaderboardController::Install(std::make_unique<GameServicesLeaderboard>(owners->gameServices.get()));
    LeaderboardController::SetCommonLeaderboard(info.LEADERBOARD_ID);
    // What every screen needs to read and look right, and the analytics and logs.
    telemetry = std::make_unique<Telemetry>(*engine, TelemetrySettings::FromGameInfo(info.document));
    localizationTables = std::make_unique<LocalizationTables>(std::string(KORVEL_SOURCE_ASSETS) + "/loc");
    localization = std::make_unique<LocalizationController>();
    localization->testLocale = setup.locale;
    themes = std::make_unique<ThemeController>(ThemeController::AuthoredThemes());

    // The interface: navigator, dialogs, back key, bar and the five screens with their
    // handlers; start-up shows the loading dialog and the first screen on it.
    if (setup.gameInterface) BuildInterface(std::move(setup.interface));
    // Once start-up has reached home and the loading dialog has gone, the update alert
    // looks for a newer version (only where there are dialogs to show it in).
    if (ui) {
        updateAlert = std::make_unique<UpdateAlertController>();
        appStarted = GameNotifications::onAppStarted.SubscribeScoped(
            [this, url = info.URL_GOOGLE_PLAY_GAME(), version = info.BUNDLE_VERSION_CODE] {
                if (updateAlert) updateAlert->CheckForUpdate(url, version);
            });
    }
    if (setup.startupHost)
        startupHost = std::move(setup.startupHost);
    else if (ui)
        startupHost = std::make_unique<InterfaceStartupHost>(*ui);
    else
        startupHost = std::make_unique<HeadlessStartupHost>();

    // The game root's wiring of creation over all of it, then start-up: the services start
    // and the sequence runs its first steps before the first frame. The app writes the save
    // again when it quits.
    GameControllerSetup config;
    config.info = std::move(info);
    config.host = startupHost.get();
    config.telemetry = telemetry.get();
    config.localization = localization.get();
    config.themes = themes.get();
    config.consent = services.consent.get();
    config.sounds = sounds.get();
    config.audio = audio.get();
    // The advertising switch, and the driver start-up makes when it reads on.
    config.advertise.setSwitch = [](bool on) { Ads::IS_ON = on; };
    config.advertise.isOn = [] { return Ads::IS_ON; };
    config.advertise.advertiseTemplate = [this] { MakeAdvertising(game->Info()); };
    // The navigator fades for the game's tuning value, and the tiles follow the remote
    // setting for their face.
    config.sceneChangeTime = [] { return GameValues::Current().sceneChangeTime; };
    GameValues::Current().numberTileVariant = [] {
        return static_cast<int>(RemoteConfig::GetLong(RemoteConfigKeys::NUMBER_TILE_VARIANT, 0));
    };
    game->Awake(std::move(config));
    quitToken = engine->onQuit.Subscribe([this] {
        if (owners) owners->dataController->SaveData();
    });
    game->Start();
}

KorvelApp::~KorvelApp() {
    engine->onQuit.Unsubscribe(quitToken);
    // The reverse of the making, but the game root first (it holds on to everything) and
    // the screens before the completion flow their handlers call; the advertising driver
    // goes with the root's run, and the switch is off again for the next one.
    game.reset();
    ourGameClick.Reset();
    appStarted = {};
    updateAlert.reset();
    if (Ads::bridge == adsController.get()) Ads::Reset();
    adsController.reset();
    houseAds = nullptr;
    if (owners) LeaderboardController::Install(nullptr); // before the game services go
    startupHost.reset();
    ui.reset();
    completion.reset();
    data.reset();
    themes.reset();
    localization.reset();
    localizationTables.reset();
    telemetry.reset();
    owners.reset();
    services = {};
    sounds.reset();
    audio.reset();
    engine.reset();
}

void KorvelApp::MakeAdvertising(const GameInfo& info) {
    if (adsController) return;
    Node* layer = engine->Root().FindChild("Advertising");
    if (!layer) layer = &AddLayer(engine->Root(), "Advertising");
    std::unique_ptr<IAdsSdk> sdk = adsSdk ? adsSdk() : nullptr;
    if (!sdk) {
        HouseAdsHost host;
        host.cardLayer = [layer = NodeRef(layer)] { return layer.Get(); };
        // The play screen's strip, while it has room for a banner.
        host.bannerSlot = [this]() -> Node* {
            PlaySceneHandler* play = ui ? ui->Screen<PlaySceneHandler>() : nullptr;
            Node* strip = play ? play->bannerStrip : nullptr;
            return strip && strip->active ? strip : nullptr;
        };
        auto house = std::make_unique<HouseAdsSdk>(HouseAdsSettings::FromStore(SettingsStore::Current()),
                                                   std::move(host));
        houseAds = house.get();
        sdk = std::move(house);
    }
    AdsControllerSetup setup;
    setup.sdk = std::move(sdk);
    // The desktop goes by the Android identifier, as its placements do.
    setup.gameId = info.ADS_GAME_ID_ANDROID;
    setup.testMode = info.ADS_TEST_MODE;
    setup.consentGiven = [consent = services.consent.get()] { return consent && consent->IsAccept(); };
    adsController = std::make_unique<AdsController>(std::move(setup));
    Ads::bridge = adsController.get();
    adsController->Setup();
}

Node& KorvelApp::Root() {
    return engine->Root();
}

void KorvelApp::Quit() {
    engine->Quit();
}

void KorvelApp::OnDeleteMyData() {
    if (game) game->OnDeleteMyData();
}

std::string KorvelApp::GetUrlPrivacyPolicy() {
    return game ? game->GetUrlPrivacyPolicy() : std::string();
}

void KorvelApp::RequestReload() {
    if (reloadRequested) return;
    GameLog::Print(GameLog::SCENE(), "Reload", "the app starts again");
    if (owners) owners->dataController->SaveData();
    reloadRequested = true;
    // The screens stop here; the quit's own save is refused no more than any other.
    engine->Quit();
}

void KorvelApp::BuildLayers() {
    Node& root = engine->Root();
    screens = &AddLayer(root, "Screens");
    navigationBar = &AddLayer(root, "NavigationBar");
    dialogs = &AddLayer(root, "Dialogs");
    fader = &AddLayer(root, "Fader");
    overlay = &AddLayer(root, "Overlay");
    // Dialogs stand above the screens, so a path names the dialog's node first; nodes a
    // test or a later layer puts elsewhere are still found, last.
    engine->SetFindOrder([this] { return std::vector<Node*>{dialogs, screens, &engine->Root()}; });
}

void KorvelApp::BuildInterface(InterfaceOptions options) {
    data = std::make_unique<KorvelData>();
    DialogLinks links{services.about.get(), [] { TutorialGamePopup::Replay(); }};
    links.console.logLines = [logs = telemetry.get()] { return logs->Local().Lines(); };
    std::vector<AssetDictionary> list = DialogList(links);
    for (AssetDictionary& given : options.dialogs) {
        auto same = std::find_if(list.begin(), list.end(),
                                 [&given](const AssetDictionary& entry) { return entry.assetId == given.assetId; });
        if (same != list.end())
            *same = std::move(given);
        else
            list.push_back(std::move(given));
    }
    // The developer console's hidden way in: quick taps on the loading and settings titles.
    ConsoleEntry::AddTo(list, {{LoadingPopup::TYPE_NAME, "title"}, {SettingsPopup::TYPE_NAME, "titleText"}});
    // Dialogs outside the advertising's reach hide the banner as they are made.
    for (AssetDictionary& entry : list)
        if (entry.templateBuilder && (entry.assetId == AwardPopup::TYPE_NAME || entry.assetId == SettingsPopup::TYPE_NAME))
            entry.templateBuilder = [build = entry.templateBuilder](Node& holder) {
                Ads::HideBanner();
                return build(holder);
            };
    options.dialogs = std::move(list);
    ui = korvel::BuildInterface(*engine, *screens, *navigationBar, *dialogs, *fader, *overlay, std::move(options));
    InterfaceStartupHost::AddScreens(*ui);
    completion = std::make_unique<CompletionFlow>(*services.advertising, *services.rating);
    WireScreens();
}

// The game's own handlers beside the interface's screens, and the dialogs they open.
void KorvelApp::WireScreens() {
    auto openSettings = [](const std::function<void(BasePopup&)>& setup) {
        Popup::OpenByType<SettingsPopup>([setup](SettingsPopup& popup) {
            if (setup) setup(popup);
        });
    };
    auto openTheme = [](const std::function<void(BasePopup&)>& setup) {
        Popup::OpenByType<ChooseThemePopup>([setup](ChooseThemePopup& popup) {
            if (setup) setup(popup);
        });
    };

    MainSceneHadler& home = *ui->Screen<MainSceneHadler>();
    home.openSettings = [openSettings] { openSettings({}); };
    home.openTheme = [openTheme] { openTheme({}); };
    // The back key on the home screen asks whether to quit the game.
    home.openLeaveDialog = [] { LeavePopup::Show(); };
    // The other games' entry on home, driven by its service.
    ICrossPromotion* promotion = services.crossPromotion.get();
    if (auto* desktop = dynamic_cast<CrossPromotion*>(promotion)) desktop->Attach(home.ourGames);
    else if (home.ourGames) home.ourGames->GetNode().SetActive(promotion->IsAvailable());
    home.badgeIds = promotion->GetBages();
    home.setOurGamesBadge = [promotion](bool on) { promotion->SetBadge(on); };
    home.initOurGames = [promotion](bool badge) { promotion->Init(badge); };

    // A reset page and an expired day streak are kept at once.
    StatsSceneHandler& stats = *ui->Screen<StatsSceneHandler>();
    stats.openSettings = [openSettings] { openSettings({}); };
    stats.saveProgress = [] {
        if (DataController* data = DataController::Instance()) data->SaveData();
    };

    AwardsSceneHandler& awards = *ui->Screen<AwardsSceneHandler>();
    awards.openSettings = [openSettings] { openSettings({}); };
    awards.getDailyDate = [] {
        DailyController* daily = DailyController::Instance();
        return daily ? DailyAwardsSource::Collect(*daily) : std::vector<AwardYear>{};
    };

    PlaySceneHandler& play = *ui->Screen<PlaySceneHandler>();
    play.openSettings = openSettings;
    play.openTheme = openTheme;
    play.setBanner = [ads = services.advertising.get()](bool show) {
        if (show)
            ads->ShowBanner();
        else
            ads->HideBanner();
    };
    play.bannerAvailable = [] { return AdsAvailable::IsBannerAvailableForDisplay(); };
    // The daily, statistics and awards screens hide the banner as they are entered (the
    // home screen and the game's dialogs do so themselves).
    GameScene::OnSceneEntered.Subscribe(Owner(*screens), [](const std::string& scene) {
        if (scene == GameScene::DAILY || scene == GameScene::STATS || scene == GameScene::AWARDS)
            Ads::HideBanner();
    });
    play.showComplete = [flow = completion.get()](std::shared_ptr<Level> level, std::function<void()> done) {
        flow->ShowComplete(std::move(level), std::move(done));
    };
    // The result dialog's "new game" opens the new-game dialog again, adverts on.
    completion->openNewGame = [ads = services.advertising.get()](std::function<void()> onStart) {
        Popup::OpenByType<SelectModePopup>([ads, onStart](SelectModePopup& popup) { popup.Setup(ads, onStart); });
    };
    // A daily win's award dialog goes on to the daily screen, which takes it over there
    // and lets it leave through its own closing circle.
    completion->handOverDailyDialog = [screen = NodeRef(ui->Screen<DailySceneHandler>()->GetNode())](
                                          BasePopup& dialog, bool completed, int dayNumber) {
        Node* node = screen.Get();
        auto* daily = node ? node->Get<DailySceneHandler>() : nullptr;
        if (!daily) {
            dialog.CloseDialog(true);
            return;
        }
        AwardDialogExit exit;
        if (auto* award = dynamic_cast<DailyAwardPopup*>(&dialog)) {
            ComponentRef<DailyAwardPopup> ref(*award);
            exit.hideCircle = [ref](std::function<void()> ended) {
                if (DailyAwardPopup* popup = ref.Get())
                    popup->HideCircleThen(std::move(ended));
                else if (ended)
                    ended();
            };
            exit.fadeMedal = [ref] {
                if (DailyAwardPopup* popup = ref.Get()) popup->OnMedalFade();
            };
        }
        daily->TakeAwardDialog(dialog, completed, dayNumber, std::move(exit));
    };
}

KorvelApp::Json KorvelApp::State() const {
    Json state;
    // The navigator's screen once screens switch through it; else the newest shown child.
    std::vector<std::string> shown = ActiveChildNames(*screens);
    const std::string& entered = GameScene::SceneName();
    state["screen"] = !entered.empty() ? entered : shown.empty() ? "" : shown.back();
    state["dialogs"] = ActiveChildNames(*dialogs);
    for (const auto& writer : stateWriters)
        writer(state);
    return state;
}

int KorvelApp::Main(const std::vector<std::string>& args) {
    int code = 0;
    std::unique_ptr<KorvelAppRun> run = KorvelAppRun::Create(args, code);
    if (!run) return code;
    while (run->Step()) {
    }
    return run->Shutdown();
}

} // namespace korvel
