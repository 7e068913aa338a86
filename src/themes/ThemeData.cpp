#include "themes/ThemeData.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "telemetry/GameLog.h"

namespace korvel {

ThemeColor ThemeColors::Find(const std::string& id) const {
    for (const auto& entry : colorSet)
        if (entry.id == id) return entry.color;
    return ThemeColor::Clear();
}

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

ThemeColor ReadColor(const Json& value, const std::string& where) {
    if (value.is_string()) {
        if (auto parsed = ParseThemeColor(value.get<std::string>())) return *parsed;
    }
    GameLog::Error(GameLog::DATA(), "Theme colour is not #RRGGBB or #RRGGBBAA:", where, value.dump());
    return ThemeColor::Clear();
}

std::string ReadString(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const Json& ReadArray(const Json& object, const char* key) {
    static const Json empty = Json::array();
    auto it = object.find(key);
    return it != object.end() && it->is_array() ? *it : empty;
}

ThemeData ReadTheme(const Json& node) {
    ThemeData theme;
    theme.themeName = ReadString(node, "themeName");
    for (const auto& groupNode : ReadArray(node, "themeColors")) {
        ThemeColors group;
        group.themeId = ReadString(groupNode, "themeId");
        for (const auto& entry : ReadArray(groupNode, "colorSet")) {
            std::string id = ReadString(entry, "id");
            std::string where = theme.themeName + "/" + group.themeId + "/" + id;
            group.colorSet.push_back({id, ReadColor(entry.value("color", Json()), where)});
        }
        theme.themeColors.push_back(std::move(group));
    }
    for (const auto& groupNode : ReadArray(node, "themeSet")) {
        ThemeSet group;
        group.themeId = ReadString(groupNode, "themeId");
        for (const auto& entryNode : ReadArray(groupNode, "colorSet")) {
            ThemeSet::ColorSet entry;
            entry.id = ReadString(entryNode, "id");
            for (const auto& state : ReadArray(entryNode, "color")) {
                std::string id = ReadString(state, "id");
                std::string where = theme.themeName + "/" + group.themeId + "/" + entry.id + "/" + id;
                entry.color.push_back({id, ReadColor(state.value("color", Json()), where)});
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
                continue;
            }
            themes.push_back(ReadTheme(node));
        }
    } catch (const std::exception& e) {
        GameLog::Error(GameLog::DATA(), "Themes document is not valid JSON:", e.what());
        themes.clear();
    }
    return themes;
}

std::vector<ThemeData> ThemeData::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        GameLog::Error(GameLog::DATA(), "Themes file not found:", path);
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseList(text.str());
}

} // namespace korvel
