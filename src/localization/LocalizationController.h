#pragma once
// Starts the localization tables facility, makes sure the selected locale is one the game
// supports (else English) and announces when texts are ready.

#include <memory>
#include <string>
#include <vector>

#include "platform/CurrentInstance.h"
#include "platform/Event.h"
#include "platform/Lifetime.h"

namespace korvel {

class LocalizationTables;

class LocalizationController {
public:
    // The locales the game lists, as the app's information record carries them.
    static const std::vector<std::string>& DEFAULT_VALID_IDENTIFIERS();

    bool autoInit = false;
    // When set and the facility has it, selected unconditionally ("--locale").
    std::string testLocale;
    std::string mainTable = "Korvel";
    std::vector<std::string> validIdentifiers = DEFAULT_VALID_IDENTIFIERS();
    bool localizationDone = false;

    static Event<> onLocalizationInitialized;
    static Event<> onLocalizationChanged;

    // Becomes the scene's instance; Loc's main table becomes `mainTable`.
    explicit LocalizationController(bool autoInit = false);
    ~LocalizationController();
    LocalizationController(const LocalizationController&) = delete;
    LocalizationController& operator=(const LocalizationController&) = delete;

    // Null (logged "Not found instance: LocalizationController") when the scene has none.
    static LocalizationController* Instance();

    // Starts the initialisation: the facility starts from the device language; once it
    // has (at once when it starts synchronously) the locale is checked, "Locale" is
    // logged, onLocalizationInitialized is raised and localizationDone set.
    void Init();
    bool Initialized() const { return localizationDone; }

    // The locale to switch to, or "" to keep the selected one: testLocale when the
    // facility has it, else English when the selected locale is not a valid one.
    static std::string ChooseLocale(const std::vector<std::string>& available, const std::string& selected,
                                    const std::string& testLocale, const std::vector<std::string>& valid);

private:
    void CheckLocale(LocalizationTables& facility);
    void OnLocaleChanged(const std::string& locale);

    bool started = false;
    LocalizationTables* subscribedTo = nullptr;
    std::weak_ptr<void> subscribedAlive;
    EventToken changeToken = 0;
    Lifetime lifetime;
    CurrentInstance<LocalizationController> registration{this};
};

} // namespace korvel
