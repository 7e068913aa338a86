/*
 * Reads, writes and manages files by path with POSIX calls and std::filesystem, telling callers of
 * a failure through an empty optional, false or an empty list. The bounded reads share one path:
 * OpenRegular vets the descriptor, ReadUpTo fills the text, and ReadLines splits what ReadText
 * returns. Writing comes in two strengths, a plain stream that overwrites in place and
 * WriteAtomic, which swaps a finished temporary file in. The data folder is worked out on first
 * request and remembered under a mutex, with an explicit override ahead of it.
 */
#include "platform/FileSystem.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>

#include "platform/LogStream.h"

namespace fs = std::filesystem;

namespace korvel {

namespace {
// Guards both strings below; DataFolder holds it for the whole lookup, so threads asking at once
// resolve the folder only once.
std::mutex folderMutex;
// Empty means no override is set.
std::string dataFolderOverride;
std::string dataFolderCached;

void LogError(const std::string& what, const std::string& path, const std::string& why) {
    LogStream::Write(LogType::Error, "[DATA] " + what + " " + path + " failed: " + why);
}

// A write may take only part of the text: of 10 bytes it may accept 4, and the next turn offers
// the other 6 from offset 4. On false, errno still holds the reason for the caller to report.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// "/data//" becomes "/data", while "/" stays as it is, since the last character is never removed.
std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}
} // namespace

namespace {
// Opens a path for reading only if it names a regular file; O_NONBLOCK keeps a FIFO's open
// from waiting for a writer. Logs every refusal but a missing file.
int OpenRegular(const std::string& path, const char* what, size_t& size) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR counts as missing too: a parent in the path is a file, so nothing can exist
        // below it.
        if (errno != ENOENT && errno != ENOTDIR) LogError(what, path, std::strerror(errno));
        return -1;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the one read even if the path
    // is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        LogError(what, path, std::strerror(errno));
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        LogError(what, path, S_ISDIR(info.st_mode) ? "it is a folder" : "not a regular file");
        ::close(fd);
        return -1;
    }
    // Reads of a regular file never block; the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The size at this moment only; the file may still grow or shrink. On success the caller owns
    // the descriptor and must close it.
    size = static_cast<size_t>(info.st_size);
    return fd;
}

// Reads up to `limit` bytes from where the file stands; false on a read error.
bool ReadUpTo(int fd, size_t limit, std::string& text) {
    char buffer[64 * 1024];
    // The limit counts what the text already holds. With a limit of 100001, a full first read of
    // 65536 bytes leaves 34465 to ask for.
    while (text.size() < limit) {
        size_t want = std::min(sizeof(buffer), limit - text.size());
        ssize_t n = ::read(fd, buffer, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // End of file before the limit is a success, with a shorter text.
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return true;
}
} // namespace

std::optional<std::string> FileSystem::ReadText(const std::string& path, size_t maxBytes) {
    size_t size = 0;
    int fd = OpenRegular(path, "Read", size);
    if (fd < 0) return std::nullopt;
    // Refuses an oversized file before any memory is reserved for it.
    if (size > maxBytes) {
        ::close(fd);
        LogError("Read", path, "larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    std::string text;
    text.reserve(size);
    // One byte past the cap tells a file that grew while being read.
    bool ok = ReadUpTo(fd, maxBytes + 1, text);
    // Taken before the close, which may overwrite errno.
    std::string why = ok ? "" : std::strerror(errno);
    ::close(fd);
    if (!ok) {
        LogError("Read", path, why);
        return std::nullopt;
    }
    // With a cap of 10, a file of 8 bytes that grows to 12 is read up to 11 and refused here,
    // rather than returned cut short.
    if (text.size() > maxBytes) {
        LogError("Read", path, "larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> FileSystem::ReadTail(const std::string& path, size_t maxBytes) {
    size_t size = 0;
    int fd = OpenRegular(path, "Read", size);
    if (fd < 0) return std::nullopt;
    // For 1000 bytes and a cap of 300 reading starts at offset 700. The cut goes by bytes, so the
    // text may begin inside a line or a multi-byte character.
    if (size > maxBytes && ::lseek(fd, static_cast<off_t>(size - maxBytes), SEEK_SET) < 0) {
        LogError("Read", path, std::strerror(errno));
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    text.reserve(std::min(size, maxBytes));
    // No extra byte here: what is appended after the size was taken is left out instead of failing
    // the read.
    bool ok = ReadUpTo(fd, maxBytes, text);
    std::string why = ok ? "" : std::strerror(errno);
    ::close(fd);
    if (!ok) {
        LogError("Read", path, why);
        return std::nullopt;
    }
    return text;
}

std::optional<size_t> FileSystem::RegularFileSize(const std::string& path) {
    // Follows symbolic links, so a link to a regular file gives the target's size.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<size_t>(info.st_size);
}

std::optional<unsigned> FileSystem::Permissions(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    // Drops the file type bits and keeps the permission, set-id and sticky bits: 0100644 gives
    // 0644.
    return static_cast<unsigned>(info.st_mode & 07777);
}

bool FileSystem::WriteText(const std::string& path, const std::string& text) {
    // The old content is gone once this opens, so a failure later leaves an empty or partial file.
    // Use WriteAtomic where the old content must survive.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        LogError("Write", path, std::strerror(errno));
        return false;
    }
    out << text;
    // Pushes the buffered bytes out now, so that a full disk shows in the check below and not
    // unnoticed in the destructor.
    out.flush();
    if (!out) {
        LogError("Write", path, "stream error");
        return false;
    }
    return true;
}

bool FileSystem::AppendText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) {
        LogError("Append", path, std::strerror(errno));
        return false;
    }
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

// Readers of the path find either the old content or the whole new one. A path that is a symbolic
// link is itself replaced, not the file it points to.
bool FileSystem::WriteAtomic(const std::string& path, const std::string& text, unsigned mode) {
    fs::path target(path);
    fs::path folder = target.parent_path();
    // A bare name such as "a.txt" has no parent. The temporary file must sit in the target's
    // folder, because rename cannot cross file systems.
    if (folder.empty()) folder = ".";
    std::random_device rd;
    std::string tempName = ".";
    tempName.append(target.filename().string()).append(".tmp").append(std::to_string(rd()));
    std::string temp = (folder / tempName).string();

    // The ordinary mode is left to the umask; any other is set exactly, from a private
    // start and before any byte is written, so a private copy is never readable for a moment.
    bool exact = mode != DEFAULT_MODE;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, exact ? 0600 : DEFAULT_MODE);
    if (fd < 0) {
        LogError("Atomic write", path, std::strerror(errno));
        return false;
    }
    // The order matters: mode, bytes, then the sync, so the content reaches the disk before the
    // rename makes it visible. The first failing step stops the chain and leaves its errno.
    bool ok = (!exact || ::fchmod(fd, static_cast<mode_t>(mode & 07777)) == 0) && WriteAll(fd, text) &&
              ::fsync(fd) == 0;
    std::string why = ok ? "" : std::strerror(errno);
    // Closing can report a delayed write error; an earlier reason is kept over it.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        LogError("Atomic write", path, why);
        return false;
    }
    // Syncs the folder so the rename itself outlasts a power loss. The new file is already in
    // place, so a failure here does not change the result.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

// An empty file gives an empty list, a failed read gives no list. "a\r\n\r\nb" gives "a", "" and
// "b", and a final line break adds no further line.
std::optional<std::vector<std::string>> FileSystem::ReadLines(const std::string& path, size_t maxBytes) {
    auto text = ReadText(path, maxBytes);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(*text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool FileSystem::WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    // The last line gets its line break too. A line that itself contains one comes back from
    // ReadLines as two.
    for (const auto& line : lines)
        text += line + "\n";
    return WriteText(path, text);
}

// Tries a real open, so the answer covers permissions as well as existence. A folder that may be
// read also gives true.
bool FileSystem::CanOpen(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool FileSystem::Rename(const std::string& from, const std::string& to) {
    // Replaces an existing target file, and fails between different file systems.
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    LogError("Rename to " + to + " of", from, std::strerror(errno));
    return false;
}

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    return fs::exists(path, ec);
}

bool FileSystem::IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileSystem::IsOwnFolder(const std::string& path, std::string* why) {
    // Lets each check below store its reason and return false in one statement; on success `why`
    // is left untouched.
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (path.empty() || path.front() != '/') return refuse("it is not an absolute path");
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return refuse("it does not exist");
    if (!S_ISDIR(info.st_mode)) return refuse("it is not a folder");
    std::error_code ec;
    // Resolves links and ".." first, so "/tmp/.." is recognised as the root. A path that cannot be
    // resolved is refused as well.
    if (fs::canonical(path, ec) == fs::path("/") || ec) return refuse("it is the file system's root");
    if (info.st_uid != ::geteuid()) return refuse("it belongs to another user");
    // Mode 0755 passes, 0775 is refused for its group write bit.
    if (info.st_mode & (S_IWGRP | S_IWOTH)) return refuse("other users may write to it");
    return true;
}

bool FileSystem::Delete(const std::string& path) {
    std::error_code ec;
    // Removes a folder with everything in it; a symbolic link is removed without following it. A
    // path that does not exist is no error.
    fs::remove_all(path, ec);
    if (ec) {
        LogError("Delete", path, ec.message());
        return false;
    }
    return true;
}

bool FileSystem::MakeFolders(const std::string& path) {
    std::error_code ec;
    // Folders that already exist are no error, so the call may be repeated.
    fs::create_directories(path, ec);
    if (ec) {
        LogError("Make folder", path, ec.message());
        return false;
    }
    return true;
}

std::vector<std::string> FileSystem::List(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // Advances with increment(ec) because ++ would throw. A folder that cannot be opened gives an
    // empty list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileSystem::Join(const std::string& folder, const std::string& name) {
    // An absolute name replaces the folder: "/a" and "b" give "/a/b", but "/a" and "/b" give "/b".
    return (fs::path(folder) / name).string();
}

std::string FileSystem::DataFolder() {
    std::lock_guard lock(folderMutex);
    if (!dataFolderOverride.empty()) return dataFolderOverride;
    if (!dataFolderCached.empty()) return dataFolderCached;
    std::string folder;
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("KORVEL_DATA_DIR"); env && *env) {
        folder = env;
    } else if (char* pref = SDL_GetPrefPath("korvel", "Korvel")) {
        folder = pref;
        // SDL allocated the string, so SDL must free it, after the copy above.
        SDL_free(pref);
    } else {
        LogStream::Write(LogType::Error, std::string("[DATA] No pref path: ") + SDL_GetError());
        folder = (fs::temp_directory_path() / "korvel").string();
    }
    folder = Trimmed(folder);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) LogError("Make folder", folder, ec.message());
    // Later changes to the environment go unnoticed until ClearDataFolder empties this.
    dataFolderCached = folder;
    return folder;
}

void FileSystem::SetDataFolder(const std::string& path) {
    std::lock_guard lock(folderMutex);
    // An empty path lifts the override, and DataFolder goes back to the remembered or default
    // folder.
    dataFolderOverride = Trimmed(path);
    std::error_code ec;
    if (!dataFolderOverride.empty()) fs::create_directories(dataFolderOverride, ec);
    if (ec) LogError("Make folder", dataFolderOverride, ec.message());
}

void FileSystem::ClearDataFolder() {
    std::lock_guard lock(folderMutex);
    dataFolderOverride.clear();
    dataFolderCached.clear();
}

} // namespace korvel
