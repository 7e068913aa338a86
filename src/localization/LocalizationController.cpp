/*
 * Brings up the localization tables, settles the locale and relays locale changes. Init subscribes
 * to the facility, starts it with the device language if needed, and leads to CheckLocale, either
 * directly or through the scheduler. CheckLocale applies what ChooseLocale decides, then raises
 * onLocalizationInitialized. The facility should be current before Init is called, because a first
 * call that finds none uses up the one start allowed.
 */
#include "localization/LocalizationController.h"

#include <algorithm>

#include "localization/Loc.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/LocalizationTables.h"
#include "platform/Scheduler.h"
#include "log/GameLog.h"

#include <vector>

namespace korvel {

Event<> LocalizationController::onLocalizationInitialized;
Event<> LocalizationController::onLocalizationChanged;

namespace {
LocalizationController* InstanceSlot() {
    return CurrentInstance<LocalizationController>::Get();
}
} // namespace

const std::vector<std::string>& LocalizationController::DEFAULT_VALID_IDENTIFIERS() {
    // Built on first call, so the member initializer of validIdentifiers can rely on it whatever
    // the order of static initialisation.
    static const std::vector<std::string> ids = {"en", "de", "es", "fr", "it",      "pt-BR",
                                                 "ru", "tr", "ja", "ko", "zh-Hans", "zh-Hant"};
    return ids;
}

LocalizationController::LocalizationController(bool autoInit) : autoInit(autoInit) {
    Loc::MAIN_TABLE = mainTable;
    // With autoInit the start runs inside the constructor, while testLocale, mainTable and
    // validIdentifiers still hold their defaults. To start with other values, pass false, set
    // them, then call Init.
    if (autoInit) Init();
}

LocalizationController::~LocalizationController() {
    // The facility may be destroyed first; subscribedTo would then dangle, and the expired weak
    // reference is what reveals it.
    if (subscribedTo && !subscribedAlive.expired())
        subscribedTo->onSelectedLocaleChanged.Unsubscribe(changeToken);
}

LocalizationController* LocalizationController::Instance() {
    if (!InstanceSlot()) GameLog::Print("Not found instance: LocalizationController");
    return InstanceSlot();
}

std::string LocalizationController::ChooseLocale(const std::vector<std::string>& available,
                                                 const std::string& selected, const std::string& testLocale,
                                                 const std::vector<std::string>& valid) {
    if (!testLocale.empty()) {
        // "--locale ja_JP" finds "ja" the way a device language would.
        std::string match = LocalizationTables::MatchLocale(available, testLocale);
        // A match skips the `valid` check. With "ja" available, "ja_JP" gives "ja", or "" if "ja"
        // is already selected. Without a match the ordinary check below decides.
        if (!match.empty()) return match == selected ? "" : match;
    }
    // An empty selection is left alone too. A selected "nl", absent from `valid`, falls through to
    // the default locale.
    if (selected.empty() || std::find(valid.begin(), valid.end(), selected) != valid.end()) return "";
    return LocalizationTables::DEFAULT_LOCALE;
}

void LocalizationController::Init() {
    if (started) return;
    // Set before any work, so a listener that calls Init again during the start returns at once.
    started = true;
    // Repeated from the constructor because mainTable is public and may have been changed since.
    Loc::MAIN_TABLE = mainTable;
    LocalizationTables* facility = LocalizationTables::Current();
    if (!facility) {
        GameLog::Error(GameLog::LOC(), "No localization tables; texts stay as authored");
        return;
    }
    if (subscribedTo != facility) {
        changeToken = facility->onSelectedLocaleChanged.Subscribe(
            [this](const std::string& locale) { OnLocaleChanged(locale); });
        subscribedTo = facility;
        subscribedAlive = facility->GetLifetime().Weak();
    }
    Engine* engine = Engine::Current();
    if (!facility->IsInitialized()) {
        std::string language = engine ? engine->GetDevice().Language() : std::string();
        try {
            facility->Initialize(language); // its first choice of locale reaches our listeners
        } catch (const std::exception& e) {
            // Returning here skips CheckLocale, so Initialized() stays false and
            // onLocalizationInitialized is not raised.
            GameLog::Error(GameLog::LOC(), "Localization start failed:", e.what());
            return;
        }
    }
    // The check runs as soon as the facility has finished its start-up: at once when it
    // started right here, so no lookup is ever answered in a locale about to be replaced.
    if (facility->IsInitialized() || !engine) {
        CheckLocale(*facility);
    } else {
        // The lambda uses `this`, so the wait is tied to this controller's lifetime. Without an
        // engine there is no scheduler to wait on, hence the direct check above.
        engine->GetScheduler().WaitUntil([facility] { return facility->IsInitialized(); },
                                         [this, facility] { CheckLocale(*facility); }, Owner(lifetime));
    }
}

void LocalizationController::CheckLocale(LocalizationTables& facility) {
    try {
        std::string next = ChooseLocale(facility.AvailableLocales(), facility.SelectedLocale(), testLocale,
                                        validIdentifiers);
        if (!next.empty()) facility.SelectLocale(next);
        GameLog::Print(GameLog::LOC(), "Locale", facility.SelectedLocale());
        onLocalizationInitialized.Raise();
        // Follows the raise: a listener run by Raise itself still reads Initialized() as false.
        localizationDone = true;
    } catch (const std::exception& e) {
        // Start-up keeps waiting for Initialized; the texts stay in the start-up locale.
        GameLog::Error(GameLog::LOC(), "Localization start failed:", e.what());
    }
}

// The locale goes to the log alone; listeners of onLocalizationChanged get no argument.
void LocalizationController::OnLocaleChanged(const std::string& locale) {
    GameLog::Print(GameLog::LOC(), "Locale Changed ->", locale);
    onLocalizationChanged.Raise();
}

} // namespace korvel
