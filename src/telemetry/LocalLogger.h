#pragma once
// Keeps the log messages of a run, stores them in "gameLog.txt" in the data folder when the
// app goes to the background, and uploads that file (the previous run's log) after start-up
// when remote configuration allows it. At start a file of TRIM_AT lines or more, or larger
// than MAX_FILE_BYTES, is cut to its last KEEP_LINES lines, which are kept in front of this
// run's lines; only the file's last MAX_FILE_BYTES are ever read, whatever its size.
//
// Messages may come from any thread: the lines in memory are guarded by a lock, and at most
// TRIM_AT of them (each cut at MAX_LINE_BYTES) are held. The file is written by a worker
// thread of this object, never by the frame; destroying the logger finishes a write handed
// over before.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Event.h"
#include "platform/FileSystem.h"
#include "platform/Lifetime.h"
#include "platform/LogStream.h"

namespace korvel {

class DateTime;
class Engine;
struct DeviceFacts;

class LocalLogger {
public:
    static constexpr const char* DATE_FORMAT = "yyyy-MM-ddTHH:mm:ss";
    static constexpr const char* FILE_NAME = "gameLog.txt";
    static constexpr size_t TRIM_AT = 2000;
    static constexpr size_t TRIM_DROP = 1000;
    static constexpr size_t KEEP_LINES = TRIM_AT - TRIM_DROP;
    static constexpr size_t MAX_LINE_BYTES = 4 * 1024;
    static constexpr size_t MAX_FILE_BYTES = 1024 * 1024;

    // uploadUrl: the log collection endpoint; empty means no upload. An empty folder means
    // the data folder of the run.
    LocalLogger(Engine& engine, std::string uploadUrl, double timeoutSeconds, std::string folder = {});
    ~LocalLogger();
    LocalLogger(const LocalLogger&) = delete;
    LocalLogger& operator=(const LocalLogger&) = delete;

    void Init(const std::string& sessionId);
    // POSTs the file's lines with the device facts; nothing when the file is missing or empty.
    void SendLog(const nlohmann::ordered_json& additionalData, const DeviceFacts& facts);
    // Stops collecting, forgets the lines in memory and deletes the file.
    void DeActivate();
    void DeleteLogs();
    const std::string& LogPath() const { return path; }

    bool Active() const { return state->active; }
    std::vector<std::string> Lines() const;
    // Waits until the writes handed to the worker are on disk.
    void Flush();
    // Puts the text in the file; called on the worker. Replaceable so that a test can hold a
    // write open and see which thread runs it.
    std::function<bool(const std::string& path, const std::string& text)> writeFile =
        [](const std::string& path, const std::string& text) { return FileSystem::WriteAtomic(path, text); };

    // "[{time}] [{type}] {text}".
    static std::string FormatLine(const DateTime& time, LogType type, const std::string& text);
    static nlohmann::ordered_json UploadBody(const std::string& logName,
                                             const nlohmann::ordered_json& additionalData,
                                             const DeviceFacts& facts, const std::vector<std::string>& lines);

private:
    // Shared with the log stream's listener, which may still be running on another thread
    // while this object goes away.
    struct State {
        std::atomic<bool> active{false};
        std::mutex mutex;
        std::deque<std::string> logs;
    };
    // The worker's hand-over: the newest lines to write replace any not yet written.
    struct Writer {
        std::mutex mutex;
        std::condition_variable wake;
        std::optional<std::vector<std::string>> pending;
        bool writing = false;
        bool stopping = false;
        std::thread thread;
    };
    void OnApplicationPause(bool paused);
    void WriteLater(std::vector<std::string> lines);
    void WriteLines(const std::vector<std::string>& lines);
    void WriteLoop();
    // The last lines of the file read through its tail, and whether the tail missed some.
    std::pair<std::vector<std::string>, bool> TailLines() const;

    Engine& engine;
    std::string uploadUrl;
    double timeoutSeconds;
    std::string path;
    std::string sessionId;
    std::shared_ptr<State> state = std::make_shared<State>();
    int logToken = 0;
    EventToken pauseToken = 0;
    Writer writer;
    Lifetime lifetime;
};

} // namespace korvel
