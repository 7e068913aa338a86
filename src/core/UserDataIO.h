#pragma once
// The local save file: the save document's text as UTF-8, then Base64. Every write replaces
// the file atomically and keeps the previous good document as "<file>.bak"; reading falls
// back to that copy when the main file cannot be read, so a crash at any moment leaves a
// complete document (the latest or the one before).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace korvel {

class UserDataIO {
public:
    // A file's decoded text and its parsed document (none when the text is no JSON object
    // the reader accepts), so the text is parsed once.
    struct Contents {
        std::string text;
        std::optional<nlohmann::ordered_json> document;
        // The document has a "data" object: something to load.
        bool HoldsProgress() const;
    };

    // Empty names give the folder "GameData" and the file "data" under the data folder.
    UserDataIO(std::string folderName, std::string fileName);

    std::string FilePath() const;
    std::string BackupPath() const { return FilePath() + ".bak"; }
    // Where an unreadable file is kept before it is replaced, so no stored bytes are lost.
    // The first file kept there stays: a later one never replaces it.
    std::string KeptPath() const { return FilePath() + ".unreadable"; }

    bool WriteContents(const std::string& data) const;
    // The decoded document text; "" when there is no file or it is empty.
    std::string ReadContents() const;
    // The text ReadContents gives, with its document.
    Contents ReadDocument() const;
    // Deletes the file, its backup and the unreadable file kept aside.
    void DeleteContents() const;
    // Copies the current file aside (once) before it is replaced by a document chosen over it.
    void KeepAside(const std::string& reason) const;

    // The reading and writing of one file at a given path, exactly as the game does them. A
    // file larger than SaveText::MAX_BYTES reads as "" (and is logged): it is refused unread.
    static std::string ReadPath(const std::string& path);
    static bool WritePath(const std::string& path, const std::string& data);
    // Base64 of UTF-8, with one stray trailing character forgiven; otherwise the text as it is
    // (a file holding plain JSON). A leading byte-order mark, before or inside the Base64, is
    // dropped.
    static std::string DecodeContents(const std::string& raw);
    // The text parses to a JSON object.
    static bool IsDocument(const std::string& text);
    // The text is a document whose "data" is an object: something to load.
    static bool HoldsProgress(const std::string& text);
    // The main file's text, or its backup's when only the backup holds progress.
    static Contents ReadDocumentWithBackup(const std::string& path, const std::string& backup);

private:
    std::string folderName;
    std::string fileName;
};

} // namespace korvel
