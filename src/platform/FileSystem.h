#pragma once
// Whole-file access and the persistent data folder. Failures are logged through the log
// stream and reported by the return value; nothing here throws.

#include <optional>
#include <string>
#include <vector>

namespace korvel {

class FileSystem {
public:
    static std::optional<std::string> ReadText(const std::string& path);
    static bool WriteText(const std::string& path, const std::string& text);
    // Writes a temporary file in the same folder, flushes and fsyncs it, renames it over
    // the target and fsyncs the folder: a crash leaves either the old or the new file.
    static bool WriteAtomic(const std::string& path, const std::string& text);
    static std::optional<std::vector<std::string>> ReadLines(const std::string& path);
    static bool WriteLines(const std::string& path, const std::vector<std::string>& lines);
    static bool AppendText(const std::string& path, const std::string& text);

    static bool Exists(const std::string& path);
    static bool IsFolder(const std::string& path);
    // Deletes a file or a whole folder; a missing path counts as deleted.
    static bool Delete(const std::string& path);
    static bool MakeFolders(const std::string& path);
    // Names (not paths) of the entries of a folder, sorted; empty when it does not exist.
    static std::vector<std::string> List(const std::string& folder);
    static std::string Join(const std::string& folder, const std::string& name);

    // The persistent data folder, ending without a slash. Order: SetDataFolder (the
    // "--data-dir" option), the KORVEL_DATA_DIR environment variable, SDL's pref path.
    static std::string DataFolder();
    static void SetDataFolder(const std::string& path);
    // Forgets the override so the next DataFolder() looks again.
    static void ClearDataFolder();
};

} // namespace korvel
