#pragma once
// Whole-file access and the persistent data folder. Failures are logged through the log
// stream and reported by the return value; nothing here throws.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

class FileSystem {
public:
    // No file the game reads comes near this; a bigger one is refused unread.
    static constexpr size_t DEFAULT_MAX_READ_BYTES = 64 * 1024 * 1024;
    static constexpr unsigned DEFAULT_MODE = 0644;

    // Reads a regular file whole (links are followed). A FIFO, a device, a folder or a file
    // larger than maxBytes is refused unread and logged; a missing file is nullopt unlogged.
    // Never blocks on what the path names.
    static std::optional<std::string> ReadText(const std::string& path, size_t maxBytes = DEFAULT_MAX_READ_BYTES);
    // The last maxBytes of a regular file (all of it when smaller), read without the rest;
    // refused as ReadText refuses.
    static std::optional<std::string> ReadTail(const std::string& path, size_t maxBytes);
    // Whether the path names a regular file (after links) and its size.
    static std::optional<size_t> RegularFileSize(const std::string& path);
    // The permission bits of what the path names, nullopt when it cannot be looked at.
    static std::optional<unsigned> Permissions(const std::string& path);
    static bool WriteText(const std::string& path, const std::string& text);
    // Writes a temporary file in the same folder, flushes and fsyncs it, renames it over
    // the target and fsyncs the folder: a crash leaves either the old or the new file. The
    // file gets the permission bits `mode` (a copy of a private file stays private).
    static bool WriteAtomic(const std::string& path, const std::string& text, unsigned mode = DEFAULT_MODE);
    static std::optional<std::vector<std::string>> ReadLines(const std::string& path,
                                                             size_t maxBytes = DEFAULT_MAX_READ_BYTES);
    static bool WriteLines(const std::string& path, const std::vector<std::string>& lines);
    static bool AppendText(const std::string& path, const std::string& text);

    // Whether the path can be opened for reading (without reading or blocking): false for a
    // file the player may not read.
    static bool CanOpen(const std::string& path);
    // Renames within one file system; logged on failure.
    static bool Rename(const std::string& from, const std::string& to);
    static bool Exists(const std::string& path);
    static bool IsFolder(const std::string& path);
    // Whether the path names (after links) a folder fit to keep the player's files in: an
    // absolute path, not the file system's root, owned by the user running the game and
    // writable by nobody else. When not, `why` says what is wrong with it.
    static bool IsOwnFolder(const std::string& path, std::string* why = nullptr);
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
