#include "startup/StartupSequence.h"

#include <memory>

#include "save/DataController.h"
#include "startup/DataOwners.h"
#include "startup/GameController.h"
#include "startup/IStartupHost.h"
#include "save/PlatformController.h"
#include "services/IConsent.h"
#include "localization/FontController.h"
#include "localization/LocalizationController.h"
#include "platform/Engine.h"
#include "platform/FontLibrary.h"
#include "log/GameLog.h"
#include "telemetry/Telemetry.h"
#include "themes/ThemeController.h"

namespace korvel {

StartupSequence::StartupSequence(GameController& game) : game(game), host(*game.Host()) {}

void StartupSequence::Start() {
    Engine* engine = Engine::Current();
    if (!engine || task.IsPending()) return;
    task = engine->GetScheduler().Start(Run(), game.lifetime);
}

bool StartupSequence::Try(const char* what, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        GameLog::Error(GameLog::LOADING(), what, "Error", e.what());
    } catch (...) {
        GameLog::Error(GameLog::LOADING(), what, "Error", "unknown");
    }
    return false;
}

Routine::Awaiter StartupSequence::Until(std::function<bool()> done) {
    return Routine::Until([this, done = std::move(done)] {
        bool ended = true;
        Try(step.c_str(), [&] { ended = done(); });
        return ended;
    });
}

void StartupSequence::AddFontCharacters() {
    FontLibrary* fonts = FontLibrary::Current();
    if (!fonts) {
        // Headless without a renderer: nothing draws text, so there is nothing to preload.
        GameLog::Print(GameLog::LOC(), "Fonts:", "no font library; glyphs not preloaded");
        return;
    }
    game.fontController =
        std::make_unique<FontController>(fonts, FontController::PreloadTextFromFolder(game.glyphFolder));
    game.fontController->AddCharacters();
}

// Every wait is a named awaiter: a temporary inside a co_await expression is not safe
// with every compiler this builds with.
Routine StartupSequence::Run() {
    const auto LOADING = GameLog::LOADING();
    // 1.
    game.sceneLoaded = false;
    game.loaded = false;

    // 2. Texts before anything shows them.
    Enter("Localization");
    if (Try(step.c_str(), [&] { game.localizationController->Init(); })) {
        auto localized = Until([this] { return game.localizationController->Initialized(); });
        co_await localized;
    }
    Try("Fonts", [&] { AddFontCharacters(); });

    // 3. The loading dialog covers the rest of start-up.
    Enter("Loading");
    if (Try(step.c_str(), [&] { host.OpenLoadingPopup(); })) {
        auto shown = Until([this] { return host.LoadingPopupIsDone(); });
        co_await shown;
    }
    // Consent, asked for over the loading dialog (at once when given before).
    if (game.consent) {
        auto given = std::make_shared<bool>(false);
        if (Try("Consent", [&] { game.consent->Show(game.forceGDPR, [given] { *given = true; }); }) && !*given) {
            auto consented = Until([given] { return *given; });
            co_await consented;
        }
    }

    // 4. The engine's online services: nothing to start on the desktop, never waited for.
    GameLog::Print(LOADING, "Services", "production", "Done");

    // 5. Signed in or not, the sequence goes on once the platform has answered. The answer
    // may come after this routine is gone: it only touches the shared flag.
    Enter("Platform");
    auto answered = std::make_shared<bool>(false);
    if (Try(step.c_str(), [&] {
            game.owners.platformController->Init([answered](bool signedIn) {
                GameLog::Print(GameLog::LOADING(), "Platform", "Done", signedIn);
                *answered = true;
            });
        })) {
        auto signedIn = Until([answered] { return *answered; });
        co_await signedIn;
    }

    // 6. Remote configuration has settled (fetched, or the defaults).
    Enter("RemoteConfig");
    {
        auto configured = Until([this] { return !game.telemetry || game.telemetry->ServicesInitialized(); });
        co_await configured;
    }

    // 7. The player's progress.
    Enter("GameData");
    DataController& data = *game.owners.dataController;
    if (Try(step.c_str(), [&] { data.WaitLoadGameData({}); })) {
        auto loadedData = Until([&data] { return data.LoadDone(); });
        co_await loadedData;
    } else {
        data.MarkLoadFailed("the start-up load threw");
    }

    // 8. Every themed object and the fader take the current theme's colours.
    Enter("PreStart");
    Try(step.c_str(), [] { ThemeController::RaiseOnThemeChanged(ThemeController::Theme()); });
    GameLog::Print(LOADING, "Monetize", "Init");
    // Advertising: with the switch on, the driver is made from its template and started.
    Try("Monetize", [this] {
        const AdvertiseHooks& ads = game.advertise;
        if (ads.isOn && ads.isOn() && ads.advertiseTemplate) ads.advertiseTemplate();
    });
    GameLog::Print(LOADING, "Monetize", "Ads", "Done");

    // 9. The home screen, then the loading dialog goes. A switch that cannot start is
    // logged and the dialog still closes: the player must never stay on it.
    Enter("MainScene");
    GameLog::Print(LOADING, "Load Main Scene...");
    bool switching = false;
    Try(step.c_str(), [&] {
        switching = host.ChangeTo(FIRST_SCENE);
        if (!switching) GameLog::Error(GameLog::LOADING(), "Load Main Scene", "not started");
    });
    if (switching) {
        auto entered = Until([this] { return game.sceneLoaded; });
        co_await entered;
    }
    std::weak_ptr<void> root = game.lifetime.Weak();
    auto once = std::make_shared<bool>(false);
    Try(step.c_str(), [&] {
        host.CloseLoadingPopup([root, once, &game = game] {
            if (root.expired() || *once) return;
            *once = true;
            game.OnLoadingClosed();
        });
    });

    // 10.
    step.clear();
    GameLog::Print(LOADING, "Complete");
    game.loaded = true;
    finished = true;
}

} // namespace korvel
