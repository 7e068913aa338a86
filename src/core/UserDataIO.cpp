#include "core/UserDataIO.h"

#include <nlohmann/json.hpp>

#include "core/Base64.h"
#include "core/SaveText.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "log/GameLog.h"

namespace korvel {

namespace {
std::optional<std::string> TryDecode(std::string_view text) {
    auto bytes = Base64::Decode(text);
    if (!bytes) return std::nullopt;
    if (!Base64::IsValidUtf8(*bytes)) return std::nullopt;
    return std::string(SaveText::StripBom(*bytes));
}

// The document text of a file's bytes, and whether it came from Base64.
std::pair<std::string, bool> Decode(std::string_view raw) {
    raw = SaveText::StripBom(raw);
    if (auto text = TryDecode(raw)) return {std::move(*text), true};
    if (!raw.empty())
        if (auto text = TryDecode(raw.substr(0, raw.size() - 1))) return {std::move(*text), true};
    return {std::string(raw), false};
}

// Whether the bytes now in a save file hold a readable document, checked without logging.
bool HoldsDocument(const std::string& raw) {
    return raw.size() <= SaveText::MAX_BYTES && UserDataIO::IsDocument(Decode(raw).first);
}

// The bytes last written to or read as a document from a file are known to be good;
// checking them again on every save would parse the whole document once more.
std::string knownPath;
std::string knownBytes;

void KnownGood(const std::string& path, std::string bytes) {
    knownPath = path;
    knownBytes = std::move(bytes);
}

// A copy gets the permission bits of the file it copies, so a private file's copy stays
// private; never more open than the game's own files, and a device's bits (a save linked to
// /dev/zero is 0666) are no file's.
unsigned ModeOf(const std::string& path) {
    if (!FileSystem::RegularFileSize(path)) return FileSystem::DEFAULT_MODE;
    return FileSystem::Permissions(path).value_or(FileSystem::DEFAULT_MODE) & FileSystem::DEFAULT_MODE;
}

// Keeps the bytes of an unreadable file aside; the first file kept there is never replaced.
void KeepAsideOnce(const std::string& keptPath, const std::string& bytes, const std::string& reason,
                   const std::string& fromPath) {
    if (FileSystem::Exists(keptPath)) {
        GameLog::Error(GameLog::DATA(), "Save file replaced; an older file is already kept aside:", reason,
                       keptPath);
        return;
    }
    GameLog::Error(GameLog::DATA(), "Save file kept aside:", reason, keptPath);
    if (!FileSystem::WriteAtomic(keptPath, bytes, ModeOf(fromPath)))
        GameLog::Error(GameLog::DATA(), "Keeping the save file aside failed", keptPath);
}

UserDataIO::Contents ParseContents(std::string text, const std::string& path) {
    UserDataIO::Contents contents{std::move(text), std::nullopt};
    if (contents.text.empty()) return contents;
    std::string error;
    contents.document = SaveText::ParseObject(contents.text, &error);
    if (!contents.document) GameLog::Error(GameLog::DATA(), "Save file unreadable:", error, path);
    return contents;
}
} // namespace

bool UserDataIO::Contents::HoldsProgress() const {
    if (!document) return false;
    auto data = document->find("data");
    return data != document->end() && data->is_object();
}

UserDataIO::UserDataIO(std::string folder, std::string file)
    : folderName(folder.empty() ? "GameData" : std::move(folder)),
      fileName(file.empty() ? "data" : std::move(file)) {
    std::string place = FileSystem::Join(FileSystem::DataFolder(), folderName);
    FileSystem::MakeFolders(place);
    // A write cut short by a crash leaves its temporary file (".data.tmp…", ".data.bak.tmp…")
    // beside the save; nothing else will ever remove it.
    for (const std::string& prefix : {"." + fileName + ".tmp", "." + fileName + ".bak.tmp"})
        for (const auto& entry : FileSystem::List(place))
            if (entry.rfind(prefix, 0) == 0) {
                GameLog::Print(GameLog::DATA(), "Removed an unfinished write", entry);
                FileSystem::Delete(FileSystem::Join(place, entry));
            }
    // Older versions kept the document in the settings store; it is dropped unread.
    if (SettingsStore* settings = SettingsStore::Current(); settings && settings->HasKey("userData"))
        settings->DeleteKey("userData");
}

std::string UserDataIO::FilePath() const {
    return FileSystem::Join(FileSystem::Join(FileSystem::DataFolder(), folderName), fileName);
}

std::string UserDataIO::DecodeContents(const std::string& raw) {
    auto [text, base64] = Decode(raw);
    if (base64)
        GameLog::Print(GameLog::DATA(), "Read user data success", "Base64");
    else
        GameLog::Error(GameLog::DATA(), "Decrypt user data threw an Exception!",
                       "not Base64 of UTF-8 text; read as plain text");
    return text;
}

bool UserDataIO::IsDocument(const std::string& text) {
    return SaveText::ParseObject(text).has_value();
}

std::string UserDataIO::ReadPath(const std::string& path) {
    if (path.empty() || !FileSystem::Exists(path)) {
        GameLog::Print(GameLog::DATA(), "File not found");
        return "";
    }
    if (auto size = FileSystem::RegularFileSize(path); size && *size > SaveText::MAX_BYTES) {
        // Not read at all: no save of this game comes near that size.
        GameLog::Error(GameLog::DATA(), "Save file unreadable: larger than",
                       SaveText::MAX_BYTES / (1024 * 1024), "MB", path);
        return "";
    }
    // A FIFO, a device or a folder in the save's place is refused unread (and logged).
    auto raw = FileSystem::ReadText(path, SaveText::MAX_BYTES);
    if (!raw || raw->empty()) {
        GameLog::Print(GameLog::DATA(), "User data empty");
        return "";
    }
    return DecodeContents(*raw);
}

bool UserDataIO::HoldsProgress(const std::string& text) {
    return Contents{text, SaveText::ParseObject(text)}.HoldsProgress();
}

UserDataIO::Contents UserDataIO::ReadDocumentWithBackup(const std::string& path, const std::string& backup) {
    Contents main = ParseContents(ReadPath(path), path);
    if (main.document)
        if (auto raw = FileSystem::ReadText(path, SaveText::MAX_BYTES)) KnownGood(path, std::move(*raw));
    // A main file that parses but carries no "data" object has nothing to load; the backup's
    // progress is better than letting the next save replace it.
    if (main.HoldsProgress() || !FileSystem::Exists(backup)) return main;
    Contents saved = ParseContents(ReadPath(backup), backup);
    if (!saved.HoldsProgress()) return main;
    GameLog::Error(GameLog::DATA(), "Save file unreadable, using its backup", backup);
    return saved;
}

std::string UserDataIO::ReadContents() const {
    return ReadDocument().text;
}

UserDataIO::Contents UserDataIO::ReadDocument() const {
    return ReadDocumentWithBackup(FilePath(), BackupPath());
}

bool UserDataIO::WritePath(const std::string& path, const std::string& data) {
    const std::string backup = path + ".bak";
    if (auto size = FileSystem::RegularFileSize(path); size && *size > SaveText::MAX_BYTES) {
        // Too large to be a save, and too large to copy: moved aside whole, never read.
        const std::string kept = path + ".unreadable";
        if (FileSystem::Exists(kept))
            GameLog::Error(GameLog::DATA(), "Save file replaced; an older file is already kept aside:",
                           "unreadable", kept);
        else if (FileSystem::Rename(path, kept))
            GameLog::Error(GameLog::DATA(), "Save file kept aside:", "unreadable", kept);
    } else if (auto current = FileSystem::ReadText(path, SaveText::MAX_BYTES); current && !current->empty()) {
        bool known = path == knownPath && *current == knownBytes;
        if (known || HoldsDocument(*current)) {
            // The previous good document survives as the backup; the backup is replaced
            // atomically before the main file, so at every moment one of them is whole.
            if (!FileSystem::WriteAtomic(backup, *current, ModeOf(path)))
                GameLog::Error(GameLog::DATA(), "Write user data backup failed", backup);
        } else {
            KeepAsideOnce(path + ".unreadable", *current, "unreadable", path);
        }
    }
    std::string encoded = Base64::Encode(data);
    if (!FileSystem::WriteAtomic(path, encoded, ModeOf(path))) {
        GameLog::Error(GameLog::DATA(), "Write user data threw an IOException!", path);
        return false;
    }
    KnownGood(path, std::move(encoded));
    GameLog::Print(GameLog::DATA(), "Write user data success");
    return true;
}

bool UserDataIO::WriteContents(const std::string& data) const {
    return WritePath(FilePath(), data);
}

void UserDataIO::DeleteContents() const {
    for (const auto& path : {FilePath(), BackupPath(), KeptPath()})
        if (FileSystem::Exists(path)) FileSystem::Delete(path);
    knownPath.clear();
    knownBytes.clear();
}

void UserDataIO::KeepAside(const std::string& reason) const {
    auto current = FileSystem::ReadText(FilePath(), SaveText::MAX_BYTES);
    if (!current || current->empty()) return;
    KeepAsideOnce(KeptPath(), *current, reason, FilePath());
}

} // namespace korvel
