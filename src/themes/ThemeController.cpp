/*
 * Keeps the chosen theme as an index in the settings store and resolves colours by walking from
 * theme to group to key. Lookups without an index go through Theme(), which reads the store on
 * each call and caches nothing, so the next lookup sees a change. The events are static, so a
 * subscription is not tied to one controller object.
 */
#include "themes/ThemeController.h"

#include "platform/SettingsStore.h"
#include "log/GameLog.h"

#include <vector>

namespace korvel {

Event<int> ThemeController::onThemeChanged;
Event<int> ThemeController::onPreThemeChanged;

namespace {
ThemeController* InstanceSlot() {
    return CurrentInstance<ThemeController>::Get();
}
} // namespace

ThemeController::ThemeController(std::vector<ThemeData> themes) : data(std::move(themes)) {}

ThemeController::~ThemeController() = default;

ThemeController* ThemeController::Instance() {
    if (!InstanceSlot()) GameLog::Print("Not found instance: ThemeController");
    return InstanceSlot();
}

std::vector<ThemeData> ThemeController::AuthoredThemes() {
    return ThemeData::LoadFile(std::string(KORVEL_SOURCE_ASSETS) + "/themes.json");
}

int ThemeController::Theme() {
    SettingsStore* store = SettingsStore::Current();
    ThemeController* controller = Instance();
    int stored = store ? store->GetInt(THEME_KEY, 0) : 0;
    // Without a controller the count is 0, so the result is 0; with two themes a stored 2 or -1
    // gives 0 as well.
    return ClampIndex(stored, controller ? controller->data.size() : 0);
}

std::string ThemeController::ThemeName() {
    ThemeController* controller = Instance();
    // Theme() returns 0 for an empty list too, so emptiness has to be ruled out before indexing.
    if (!controller || controller->data.empty()) return "";
    return controller->data[size_t(Theme())].themeName;
}

const std::vector<ThemeData>& ThemeController::GetData() {
    // Static, so the returned reference outlives the call when there is no controller.
    static const std::vector<ThemeData> none;
    ThemeController* controller = Instance();
    return controller ? controller->data : none;
}

void ThemeController::RaiseOnThemeChanged(int index) {
    if (SettingsStore* store = SettingsStore::Current()) {
        store->SetInt(THEME_KEY, index);
        // Written at once: a theme chosen just before the app is killed is kept.
        store->Save();
    } else {
        GameLog::Error(GameLog::DATA(), "No settings store; theme not kept:", index);
    }
    // Comes after the store is written, so a listener that calls Theme() reads the new choice and
    // not the old one.
    onThemeChanged.Raise(index);
}

void ThemeController::RaiseOnThemePreChanged(int index) {
    onPreThemeChanged.Raise(index);
}

// The pointer aims into data, so it must not be kept across LoadThemes, which replaces the list.
const ThemeData* ThemeController::At(int themeIndex) const {
    return themeIndex < 0 || size_t(themeIndex) >= data.size() ? nullptr : &data[size_t(themeIndex)];
}

ThemeColor ThemeController::GetColor(int themeIndex, const std::string& dataId, const std::string& id) const {
    const ThemeColors* group = GetColorSet(themeIndex, dataId);
    return group ? group->Find(id) : ThemeColor::Clear();
}

ThemeColor ThemeController::GetColor(const std::string& dataId, const std::string& id) const {
    return GetColor(Theme(), dataId, id);
}

const ThemeColors* ThemeController::GetColorSet(int themeIndex, const std::string& dataId) const {
    const ThemeData* theme = At(themeIndex);
    return theme ? theme->Find(dataId) : nullptr;
}

const ThemeColors* ThemeController::GetColorSet(const std::string& dataId) const {
    return GetColorSet(Theme(), dataId);
}

const ThemeSet* ThemeController::GetSet(int themeIndex, const std::string& dataId) const {
    const ThemeData* theme = At(themeIndex);
    return theme ? theme->FindSet(dataId) : nullptr;
}

const ThemeSet* ThemeController::GetSet(const std::string& dataId) const {
    return GetSet(Theme(), dataId);
}

} // namespace korvel
