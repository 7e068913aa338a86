#pragma once
// Scriptable stand-ins for the player services a test drives: an advertising driver that
// records what it was asked and answers at once or when told, and a rating prompt that
// goes on at once or holds until told.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/IAdvertising.h"
#include "services/IRatingPrompt.h"

namespace korvel {

struct FakeAdvertising final : IAdvertising {
    std::optional<std::string> unit; // the placement due; none: no advert
    std::optional<bool> answer = false; // how a show answers at once; none: it waits in `pending`
    std::vector<std::string> loaded, shown;
    std::function<void(bool)> pending;
    int bannersShown = 0, bannersHidden = 0;

    std::optional<std::string> GetInterstitialUnit() override { return unit; }
    void LoadInterstitialAd(const std::string& u) override { loaded.push_back(u); }
    void ShowInterstitialAd(const std::string& u, std::function<void(bool)> callback) override {
        shown.push_back(u);
        if (answer)
            callback(*answer);
        else
            pending = std::move(callback);
    }
    void ShowBanner() override { ++bannersShown; }
    void HideBanner() override { ++bannersHidden; }
};

struct FakeRatingPrompt final : IRatingPrompt {
    bool holds = false; // keep the flow in `pending` until the test finishes it
    int asked = 0;
    std::function<void()> pending;

    void TryShow(std::function<void()> callback) override {
        ++asked;
        if (holds)
            pending = std::move(callback);
        else if (callback)
            callback();
    }
};

} // namespace korvel
