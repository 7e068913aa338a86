#pragma once
// A colour theme as authored in assets/themes.json: plain colour groups ("base", "game")
// and groups of multi-state colours ("buttons", "ripple", "gradient").

#include <optional>
#include <string>
#include <vector>

#include "themes/ThemeColor.h"

namespace korvel {

struct ColorData {
    std::string id;
    ThemeColor color;
};

// A plain group: key → colour.
struct ThemeColors {
    struct ColorSet {
        std::string id;
        ThemeColor color;
    };
    std::string themeId;
    std::vector<ColorSet> colorSet;

    // The colour of `id`, or transparent black when the group lacks it.
    ThemeColor Find(const std::string& id) const;
};

// A multi-state group: entry → state name → colour.
struct ThemeSet {
    struct ColorSet {
        std::string id;
        std::vector<ColorData> color;
        // The colour of state `id`; none when the entry lacks that state (an authoring error).
        std::optional<ThemeColor> Find(const std::string& id) const;
    };
    std::string themeId;
    std::vector<ColorSet> colorSet;

    const ColorSet* Find(const std::string& id) const;
};

struct ThemeData {
    std::string themeName;
    std::vector<ThemeColors> themeColors;
    std::vector<ThemeSet> themeSet;

    // First group whose themeId matches, or none.
    const ThemeColors* Find(const std::string& id) const;
    const ThemeSet* FindSet(const std::string& id) const;

    // A themes file past this size is refused unread.
    static constexpr size_t MAX_FILE_BYTES = 4 * 1024 * 1024;
    // Reads {"themes": [...]} as written in assets/themes.json. A broken document logs
    // an error and yields no themes; a bad colour inside a theme logs and reads as
    // transparent black so one typo never hides the whole theme.
    static std::vector<ThemeData> ParseList(const std::string& jsonText);
    // The themes of a file; a file that is missing, unreadable or yields no theme gives the
    // built-in theme instead (logged), so the game never draws without colours.
    static std::vector<ThemeData> LoadFile(const std::string& path);
    // The first shipped theme, compiled in, and its document text.
    static std::vector<ThemeData> BuiltIn();
    static const char* BuiltInText();
};

} // namespace korvel
