#pragma once
// The other-games service of the desktop: the configured list of the maker's games, the
// badge ids and this game's own entry, the home screen's entry it drives, and the
// installed-apps query, made once a run from the data folder's file (a failure is logged
// once and leaves the dialog without installed marks).

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "promotion/InstalledApps.h"
#include "promotion/OurGameInfo.h"
#include "promotion/OurGamesController.h"
#include "services/ICrossPromotion.h"

namespace korvel {

class CrossPromotion final : public ICrossPromotion {
public:
    explicit CrossPromotion(OurGamesConfig config) : config(std::move(config)) {}
    // From the app configuration record and the app's own package.
    static std::unique_ptr<CrossPromotion> FromGameInfo(const nlohmann::json& document, const std::string& ownPackage);

    bool IsAvailable() const override { return !config.ourGames.empty(); }
    void SetBadge(bool value) override;
    void OnClickOurGames() override;
    std::vector<std::string> GetBages() const override { return config.badges; }
    void Init(bool showBadges) override;

    // The home screen's entry (null: none; the service then opens the dialog itself).
    void Attach(OurGamesController* entry);
    const OurGamesConfig& Config() const { return config; }
    // The query for the installed marks, made on the first call of the run.
    const InstalledApps* AppCheck();

private:
    OurGamesConfig config;
    ComponentRef<OurGamesController> entry;
    std::optional<InstalledApps> apps;
    bool asked = false;
};

} // namespace korvel
