/*
 * Reads, writes, lists and deletes files by path, turning stream, system-call and filesystem
 * errors into return values, and settles on one persistent data folder. ReadLines and WriteLines
 * sit on top of ReadText and WriteText, while WriteAtomic uses POSIX calls because streams offer
 * no fsync. The state kept between calls is the pair of data folder strings, which are read and
 * changed under one mutex.
 */
#include "platform/FileSystem.h"

#include <SDL.h>
#include <fcntl.h>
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
// Guards both strings below. It is not recursive, so code holding it must not call DataFolder,
// SetDataFolder or ClearDataFolder.
std::mutex folderMutex;
std::string dataFolderOverride;
std::string dataFolderCached;

void LogError(const std::string& what, const std::string& path, const std::string& why) {
    LogStream::Write(LogType::Error, "[DATA] " + what + " " + path + " failed: " + why);
}

// A write may accept fewer bytes than asked, so the loop resumes at done: if 4 of 10 bytes go out
// first, the next call sends 6 from offset 4. On false, errno still holds the cause for the
// caller's message.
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

std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}
} // namespace

std::optional<std::string> FileSystem::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        LogError("Read", path, "stream error");
        return std::nullopt;
    }
    return buffer.str();
}

// Opening truncates the target at once, so a later failure can leave it empty or partial;
// WriteAtomic keeps the old content instead.
bool FileSystem::WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        LogError("Write", path, std::strerror(errno));
        return false;
    }
    out << text;
    // Flushing here brings a disk error into the stream state while it can still be reported; the
    // destructor would swallow it.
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

bool FileSystem::WriteAtomic(const std::string& path, const std::string& text) {
    fs::path target(path);
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::random_device rd;
    // The temporary sits beside the target because rename cannot cross file systems. For save.json
    // the name is .save.json.tmp plus a random number, which keeps concurrent writers apart.
    std::string tempName = ".";
    tempName.append(target.filename().string()).append(".tmp").append(std::to_string(rd()));
    std::string temp = (folder / tempName).string();

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogError("Atomic write", path, std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // The message is taken now because close and unlink may overwrite errno.
    std::string why = ok ? "" : std::strerror(errno);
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
    // By now the new file is in place, so a folder that cannot be opened or synced does not turn
    // the result into a failure.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::optional<std::vector<std::string>> FileSystem::ReadLines(const std::string& path) {
    auto text = ReadText(path);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(*text);
    // A final newline adds no empty line, but blank lines inside are kept: "a\r\n\r\nb\n" gives
    // "a", "" and "b".
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool FileSystem::WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return WriteText(path, text);
}

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileSystem::IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileSystem::Delete(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) {
        LogError("Delete", path, ec.message());
        return false;
    }
    return true;
}

bool FileSystem::MakeFolders(const std::string& path) {
    std::error_code ec;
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
    // An error on opening or stepping ends the loop without throwing, and the names gathered so
    // far are still returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileSystem::Join(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

std::string FileSystem::DataFolder() {
    std::lock_guard lock(folderMutex);
    if (!dataFolderOverride.empty()) return dataFolderOverride;
    if (!dataFolderCached.empty()) return dataFolderCached;
    std::string folder;
    if (const char* env = std::getenv("KORVEL_DATA_DIR"); env && *env) {
        folder = env;
    } else if (char* pref = SDL_GetPrefPath("korvel", "Korvel")) {
        folder = pref;
        SDL_free(pref);
    } else {
        LogStream::Write(LogType::Error, std::string("[DATA] No pref path: ") + SDL_GetError());
        folder = (fs::temp_directory_path() / "korvel").string();
    }
    folder = Trimmed(folder);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) LogError("Make folder", folder, ec.message());
    // The choice is kept even if the folder could not be made, so later calls return the same path
    // without a new lookup.
    dataFolderCached = folder;
    return folder;
}

void FileSystem::SetDataFolder(const std::string& path) {
    std::lock_guard lock(folderMutex);
    dataFolderOverride = Trimmed(path);
    std::error_code ec;
    if (!dataFolderOverride.empty()) fs::create_directories(dataFolderOverride, ec);
    if (ec) LogError("Make folder", dataFolderOverride, ec.message());
}

void FileSystem::ClearDataFolder() {
    std::lock_guard lock(folderMutex);
    dataFolderOverride.clear();
    // Dropping the cached choice as well makes the next DataFolder read the environment again.
    dataFolderCached.clear();
}

} // namespace korvel
