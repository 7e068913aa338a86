#pragma once
// Holds the colour themes, knows the selected one (its index in the settings store under
// "theme"), answers colour lookups by group and key, and announces a change.

#include <string>
#include <vector>

#include "platform/CurrentInstance.h"
#include "platform/Event.h"
#include "themes/ThemeData.h"

namespace korvel {

class ThemeController {
public:
    static constexpr const char* THEME_KEY = "theme";

    // The themes in chooser order; the index is a theme's identity.
    std::vector<ThemeData> data;

    // Raised with the new index after it is stored.
    static Event<int> onThemeChanged;
    // Raised with the new index just before onThemeChanged.
    static Event<int> onPreThemeChanged;

    // Becomes the scene's instance.
    explicit ThemeController(std::vector<ThemeData> themes = {});
    ~ThemeController();
    ThemeController(const ThemeController&) = delete;
    ThemeController& operator=(const ThemeController&) = delete;

    // Null (logged "Not found instance: ThemeController") when the scene has none.
    static ThemeController* Instance();
    // The authored themes of assets/themes.json.
    static std::vector<ThemeData> AuthoredThemes();

    // The stored "theme", or 0 when it is not an index of the themes.
    static int Theme();
    static std::string ThemeName();
    static const std::vector<ThemeData>& GetData();
    // Stores "theme" = index, writes the settings store at once, then raises onThemeChanged.
    static void RaiseOnThemeChanged(int index);
    static void RaiseOnThemePreChanged(int index);

    void LoadThemes(const std::vector<ThemeData>& list) { data = list; }

    // Transparent black when the theme, the group or the key is missing.
    ThemeColor GetColor(int themeIndex, const std::string& dataId, const std::string& id) const;
    ThemeColor GetColor(const std::string& dataId, const std::string& id) const;
    ThemeColor GetBaseColor(int themeIndex, const std::string& id) const {
        return GetColor(themeIndex, "base", id);
    }
    ThemeColor GetBaseColor(const std::string& id) const { return GetColor("base", id); }
    const ThemeColors* GetColorSet(int themeIndex, const std::string& dataId) const;
    const ThemeColors* GetColorSet(const std::string& dataId) const;
    const ThemeSet* GetSet(int themeIndex, const std::string& dataId) const;
    const ThemeSet* GetSet(const std::string& dataId) const;

    // A stored index checked against the number of themes.
    static int ClampIndex(int stored, size_t count) {
        return stored < 0 || size_t(stored) >= count ? 0 : stored;
    }

private:
    const ThemeData* At(int themeIndex) const;
    CurrentInstance<ThemeController> registration{this};
};

} // namespace korvel
