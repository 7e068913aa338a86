#pragma once
// A scriptable advertising SDK for the driver's tests: it records every call and answers as
// told, at once (the answers a network's SDK gives on a later frame come out the same).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/IAdsSdk.h"

namespace korvel {

struct FakeAdsSdkScript {
    bool supported = true;
    bool initFails = false;
    bool loadFails = false;
    // How a show answers: started and completed with `completion`, failed, or nothing at all.
    enum class Show { Completes, Fails, StartsOnly, Silent } show = Show::Completes;
    AdsSdkCompletionState completion = AdsSdkCompletionState::COMPLETED;
    // The unit the SDK names in its show answers (empty: the one asked for).
    std::string answerUnit;
};

struct FakeAdsSdkRecord {
    std::vector<std::pair<std::string, std::string>> metadata; // "category.key", value
    std::string gameId;
    bool testMode = false;
    std::vector<std::string> loads, shows;
    int bannerLoads = 0, bannerShows = 0, bannerHides = 0;
    // The tap answer of the last banner shown.
    std::function<void()> bannerClick;
};

class FakeAdsSdk final : public IAdsSdk {
public:
    FakeAdsSdk(std::shared_ptr<FakeAdsSdkScript> script, std::shared_ptr<FakeAdsSdkRecord> record)
        : script(std::move(script)), record(std::move(record)) {}

    bool IsSupported() const override { return script->supported; }
    bool IsInitialized() const override { return initialized; }
    void SetMetaData(const std::string& category, const std::string& key, const std::string& value) override {
        record->metadata.emplace_back(category + "." + key, value);
    }
    void Initialize(const std::string& gameId, bool testMode, IAdsInitializationListener* listener) override {
        record->gameId = gameId;
        record->testMode = testMode;
        if (script->initFails) {
            listener->OnInitializationFailed("INTERNAL_ERROR", "told to fail");
            return;
        }
        initialized = true;
        listener->OnInitializationComplete();
    }
    void Load(const std::string& unit, IAdsLoadListener* listener) override {
        record->loads.push_back(unit);
        if (script->loadFails)
            listener->OnAdsFailedToLoad(unit, "NO_FILL", "told to fail");
        else
            listener->OnAdsAdLoaded(unit);
    }
    void Show(const std::string& unit, IAdsShowListener* listener) override {
        record->shows.push_back(unit);
        const std::string& named = script->answerUnit.empty() ? unit : script->answerUnit;
        switch (script->show) {
        case FakeAdsSdkScript::Show::Completes:
            listener->OnAdsShowStart(named);
            listener->OnAdsShowComplete(named, script->completion);
            break;
        case FakeAdsSdkScript::Show::Fails: listener->OnAdsShowFailure(named, "VIDEO_PLAYER_ERROR", "told to fail"); break;
        case FakeAdsSdkScript::Show::StartsOnly: listener->OnAdsShowStart(named); break;
        case FakeAdsSdkScript::Show::Silent: break;
        }
    }
    void SetBannerPosition(AdsBannerPosition) override {}
    void LoadBanner(const std::string&, AdsBannerLoadOptions options) override {
        ++record->bannerLoads;
        if (options.loadCallback) options.loadCallback();
    }
    void ShowBanner(const std::string&, AdsBannerOptions options) override {
        ++record->bannerShows;
        record->bannerClick = options.clickCallback;
        if (options.showCallback) options.showCallback();
    }
    void HideBanner(bool) override { ++record->bannerHides; }

private:
    std::shared_ptr<FakeAdsSdkScript> script;
    std::shared_ptr<FakeAdsSdkRecord> record;
    bool initialized = false;
};

} // namespace korvel
