/*
 * Turns the themes document into plain structs and answers lookups in them. LoadFile reads the
 * text, ParseList walks the document and ReadTheme builds one theme through the small readers,
 * which check a value's type before using it, so a wrong type costs one entry or colour and not
 * the document. The lookups scan in authored order and stop at the first match, so a duplicate id
 * further down has no effect.
 */
#include "themes/ThemeData.h"

#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "platform/LogStream.h"
#include "log/GameLog.h"

namespace korvel {

ThemeColor ThemeColors::Find(const std::string& id) const {
    for (const auto& entry : colorSet)
        if (entry.id == id) return entry.color;
    return ThemeColor::Clear();
}

// An empty optional keeps a missing state apart from one authored as transparent;
// ChangeThemeStates relies on this to leave the missing state unpainted.
std::optional<ThemeColor> ThemeSet::ColorSet::Find(const std::string& id) const {
    for (const auto& state : color)
        if (state.id == id) return state.color;
    return std::nullopt;
}

const ThemeSet::ColorSet* ThemeSet::Find(const std::string& id) const {
    for (const auto& entry : colorSet)
        if (entry.id == id) return &entry;
    return nullptr;
}

const ThemeColors* ThemeData::Find(const std::string& id) const {
    for (const auto& group : themeColors)
        if (group.themeId == id) return &group;
    return nullptr;
}

const ThemeSet* ThemeData::FindSet(const std::string& id) const {
    for (const auto& group : themeSet)
        if (group.themeId == id) return &group;
    return nullptr;
}

namespace {

using Json = nlohmann::json;

// A missing colour arrives here as the null from Member, so it takes the same error path and is
// logged as null.
ThemeColor ReadColor(const Json& value, const std::string& where) {
    if (value.is_string()) {
        if (auto parsed = ParseThemeColor(value.get<std::string>())) return *parsed;
    }
    GameLog::Error(GameLog::DATA(), "Theme colour is not #RRGGBB or #RRGGBBAA:", where, value.dump());
    return ThemeColor::Clear();
}

const Json& Member(const Json& object, const char* key) {
    // A shared null to refer to, so callers can test the type of an absent member as they would a
    // present one.
    static const Json none;
    if (!object.is_object()) return none;
    auto it = object.find(key);
    return it != object.end() ? *it : none;
}

// An absent or non-string member becomes an empty string without a log line.
std::string ReadString(const Json& object, const char* key) {
    const Json& value = Member(object, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

// The objects of an array member; anything else in it is logged and skipped. An absent
// member is an empty list; one that is not a list is logged.
std::vector<const Json*> ReadObjects(const Json& object, const char* key, const std::string& where) {
    // Holds pointers into the parsed document, not copies, so the document must outlive the list.
    std::vector<const Json*> out;
    const Json& value = Member(object, key);
    if (!value.is_array()) {
        // Null covers an absent member and an explicit null, both silent; an object or a string in
        // its place is logged.
        if (!value.is_null())
            GameLog::Error(GameLog::DATA(), "Theme entry is not a list, skipped:", where, key);
        return out;
    }
    for (const auto& item : value) {
        if (item.is_object())
            out.push_back(&item);
        else
            GameLog::Error(GameLog::DATA(), "Theme entry is not an object, skipped:", where, key);
    }
    return out;
}

ThemeData ReadTheme(const Json& node) {
    ThemeData theme;
    theme.themeName = ReadString(node, "themeName");
    for (const Json* groupNode : ReadObjects(node, "themeColors", theme.themeName)) {
        ThemeColors group;
        group.themeId = ReadString(*groupNode, "themeId");
        for (const Json* entry : ReadObjects(*groupNode, "colorSet", theme.themeName + "/" + group.themeId)) {
            std::string id = ReadString(*entry, "id");
            // The path names the entry in log lines, as in "Daylight/base/panel"; a set's state
            // adds one level, as in "Daylight/buttons/primary/pressed".
            std::string where = theme.themeName + "/" + group.themeId + "/" + id;
            group.colorSet.push_back({id, ReadColor(Member(*entry, "color"), where)});
        }
        theme.themeColors.push_back(std::move(group));
    }
    for (const Json* groupNode : ReadObjects(node, "themeSet", theme.themeName)) {
        ThemeSet group;
        group.themeId = ReadString(*groupNode, "themeId");
        for (const Json* entryNode :
             ReadObjects(*groupNode, "colorSet", theme.themeName + "/" + group.themeId)) {
            ThemeSet::ColorSet entry;
            entry.id = ReadString(*entryNode, "id");
            std::string entryWhere = theme.themeName + "/" + group.themeId + "/" + entry.id;
            for (const Json* state : ReadObjects(*entryNode, "color", entryWhere)) {
                std::string id = ReadString(*state, "id");
                // An unreadable colour is still stored under its id, so Find returns transparent
                // black for that state and does not report it missing.
                entry.color.push_back({id, ReadColor(Member(*state, "color"), entryWhere + "/" + id)});
            }
            group.colorSet.push_back(std::move(entry));
        }
        theme.themeSet.push_back(std::move(group));
    }
    return theme;
}

} // namespace

std::vector<ThemeData> ThemeData::ParseList(const std::string& jsonText) {
    std::vector<ThemeData> themes;
    try {
        Json document = Json::parse(jsonText);
        if (!document.is_object() || !document.contains("themes") || !document["themes"].is_array()) {
            GameLog::Error(GameLog::DATA(), "Themes document has no \"themes\" list");
            return themes;
        }
        for (const auto& node : document["themes"]) {
            if (!node.is_object()) {
                GameLog::Error(GameLog::DATA(), "Theme entry is not an object, skipped");
                // Skipping closes the gap: in a list of object, number, object, the second object
                // becomes index 1, and that index is what the settings store remembers.
                continue;
            }
            themes.push_back(ReadTheme(node));
        }
    } catch (const std::exception& e) {
        GameLog::Error(GameLog::DATA(), "Themes document is not valid JSON:", e.what());
        // Drops themes read before the exception, so a failed document yields an empty list and
        // never a partial one.
        themes.clear();
    }
    return themes;
}

std::vector<ThemeData> ThemeData::LoadFile(const std::string& path) {
    // Themes load before the game log is switched on: these go to the log stream itself.
    auto text = FileSystem::ReadText(path, MAX_FILE_BYTES);
    if (!text) LogStream::Write(LogType::Error, GameLog::Line(GameLog::DATA(), "Themes file not readable:", path));
    std::vector<ThemeData> themes = text ? ParseList(*text) : std::vector<ThemeData>{};
    // An empty list is the one sign of failure here, whether the text was unreadable, broken or
    // held no usable theme.
    if (!themes.empty()) return themes;
    LogStream::Write(LogType::Error,
                     GameLog::Line(GameLog::DATA(), "Themes file holds no theme; using the built-in theme:", path));
    return BuiltIn();
}

} // namespace korvel
