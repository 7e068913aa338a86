#pragma once
// The whole app headless with advertising on (or off) and its driver over the scriptable
// SDK: start-up makes the driver and starts the SDK as it would on a phone.

#include <memory>
#include <optional>

#include "ads/Ads.h"
#include "ads/AdsController.h"
#include "ads/FakeAdsSdk.h"
#include "core/Wallet.h"
#include "platform/Engine.h"
#include "services/IConsent.h"
#include "startup/GameController.h"
#include "support/TestApp.h"
#include "ui/UiApp.h"

namespace korvel {

struct ScriptedConsent final : IConsent {
    bool accepted = true;
    void Show(bool, std::function<void()> done) override {
        if (done) done();
    }
    bool IsAccept() const override { return accepted; }
};

struct AdsDriverFixture {
    std::shared_ptr<FakeAdsSdkScript> script = std::make_shared<FakeAdsSdkScript>();
    std::shared_ptr<FakeAdsSdkRecord> record = std::make_shared<FakeAdsSdkRecord>();
    int sdksMade = 0;
    UiAppLogging logging;
    std::unique_ptr<TestApp> app;

    // Starts the app (set `script` up first).
    void Start(bool adsOn = true, int width = 1080, int height = 1920, std::optional<bool> consent = std::nullopt) {
        TestAppOptions options;
        options.ads = adsOn;
        options.engine.screenWidth = width;
        options.engine.screenHeight = height;
        options.adsSdk = [this] {
            ++sdksMade;
            return std::make_unique<FakeAdsSdk>(script, record);
        };
        if (consent)
            options.services = [accepted = *consent](PlayerServices& services) {
                auto given = std::make_unique<ScriptedConsent>();
                given->accepted = accepted;
                services.consent = std::move(given);
            };
        app = std::make_unique<TestApp>(TestApp::SceneBuilder{}, options);
        ASSERT_TRUE(app->RunUntilWorkDone([] { return GameController::Loaded(); }));
    }

    AdsController& Driver() { return *app->App().Advertising(); }
    InterstitialAdHandler& Interstitial() { return Driver().adsListener->interstitial; }
    double Now() { return app->GetEngine().Time(); }
};

// A show's answers, counted.
struct Answers {
    int calls = 0;
    int shown = 0;
    std::function<void(bool)> Callback() {
        return [this](bool s) {
            ++calls;
            if (s) ++shown;
        };
    }
};

} // namespace korvel
