#pragma once
// The device's key-value preferences ("sound", "theme", …): integers, floats and strings
// in one JSON file. Changes live in memory until Save(), which writes the file atomically.
// A corrupt file is logged, kept aside as "<file>.corrupt" and treated as empty.

#include <cstddef>
#include <map>
#include <string>
#include <variant>

namespace korvel {

class SettingsStore {
public:
    static constexpr const char* FILE_NAME = "settings.json";
    // A handful of short values: a bigger file, or anything but a regular file, is refused
    // unread (logged) and the settings start empty.
    static constexpr size_t MAX_FILE_BYTES = 1024 * 1024;

    // Loads the file at path (missing → empty).
    explicit SettingsStore(std::string path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(const std::string& key, int def = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float def = 0) const;
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Every key gone and the file deleted, with nothing left to write back (delete-my-data).
    bool Erase();
    // Writes the file atomically; returns false (and logs) on failure.
    bool Save();
    bool IsDirty() const { return dirty; }
    const std::string& Path() const { return path; }

    // The store of the current engine, or the one a test installed (until it is
    // uninstalled with null or destroyed).
    static SettingsStore* Current();
    static void SetCurrent(SettingsStore* store);

private:
    using Value = std::variant<int, float, std::string>;
    void Load();

    std::string path;
    std::map<std::string, Value> values;
    bool dirty = false;
};

} // namespace korvel
