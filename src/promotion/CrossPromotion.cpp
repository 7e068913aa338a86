/*
 * Shows the configured games either through the attached home-screen entry or, when there is none,
 * in a popup it opens itself. Both routes use the same configuration and the same AppCheck result.
 */
#include "promotion/CrossPromotion.h"

#include "log/GameLog.h"
#include "platform/FileSystem.h"
#include "promotion/OurGamesPopup.h"
#include "ui/Popup.h"

namespace korvel {

std::unique_ptr<CrossPromotion> CrossPromotion::FromGameInfo(const nlohmann::json& document,
                                                             const std::string& ownPackage) {
    return std::make_unique<CrossPromotion>(OurGamesConfig::FromJson(document, ownPackage));
}

void CrossPromotion::Attach(OurGamesController* controller) {
    entry = ComponentRef<OurGamesController>(controller);
    if (!controller) return;
    controller->badges = config.badges;
    // The controller gets a function rather than a result, so attaching does not run the query. It
    // captures this, so the service must outlive its use.
    controller->appCheck = [this] { return AppCheck(); };
    controller->GetNode().SetActive(IsAvailable());
}

void CrossPromotion::SetBadge(bool value) {
    if (OurGamesController* e = entry.Get()) e->SetBadge(value);
}

void CrossPromotion::Init(bool showBadges) {
    if (OurGamesController* e = entry.Get()) {
        e->GetNode().SetActive(IsAvailable());
        e->Init(config.currentGame, config.ourGames, showBadges);
    }
}

void CrossPromotion::OnClickOurGames() {
    if (OurGamesController* e = entry.Get()) {
        e->OnClickOurGames();
        return;
    }
    const InstalledApps* query = AppCheck();
    Popup::OpenByType<OurGamesPopup>([this, query](OurGamesPopup& popup) {
        popup.appCheck = query;
        popup.Init(config.currentGame, config.ourGames, {});
    });
}

const InstalledApps* CrossPromotion::AppCheck() {
    if (!asked) {
        // Set before the query, so a failed one is not repeated and later calls return null.
        asked = true;
        std::string error;
        apps = InstalledApps::Query(FileSystem::DataFolder(), error);
        if (!apps) GameLog::Error(GameLog::SERVICES(), "Our Games: the installed-apps query failed:", error);
    }
    // The pointer leads into this object's own member, which is filled only once, so it stays
    // valid as long as the service does.
    return apps ? &*apps : nullptr;
}

} // namespace korvel
