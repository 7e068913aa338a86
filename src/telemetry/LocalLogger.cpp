/*
 * Collects formatted log lines in memory, stores them in one file and uploads that file. Init
 * takes over what a long earlier log left and subscribes to the log stream and the engine's pause
 * event; then the listener adds lines to State, a pause copies them to Writer, and the worker
 * replaces the file. SendLog reads the file, not the memory. State and Writer have their own
 * mutexes, and no method holds both, so logging does not wait for the disk.
 */
#include "telemetry/LocalLogger.h"

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Threads.h"
#include "platform/Web.h"
#include "telemetry/DeviceFacts.h"
#include "log/GameLog.h"

namespace korvel {

LocalLogger::LocalLogger(Engine& engine, std::string uploadUrl, double timeoutSeconds, std::string folder)
    : engine(engine), uploadUrl(std::move(uploadUrl)), timeoutSeconds(timeoutSeconds),
      path(FileSystem::Join(folder.empty() ? FileSystem::DataFolder() : folder, FILE_NAME)) {}

LocalLogger::~LocalLogger() {
    if (logToken) LogStream::Unsubscribe(logToken);
    // The engine reference is used only while that engine is still the current one.
    if (pauseToken && Engine::Current() == &engine) engine.onApplicationPause.Unsubscribe(pauseToken);
    if (writer.thread.joinable()) {
        {
            // Set under the mutex, so the worker cannot miss the stop between testing its
            // condition and falling asleep.
            std::lock_guard lock(writer.mutex);
            writer.stopping = true;
        }
        writer.wake.notify_all();
        writer.thread.join(); // after the last handed-over write
    }
}

void LocalLogger::WriteLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text.append(line).push_back('\n');
    if (!writeFile(path, text)) GameLog::Error(GameLog::DATA(), "Log file not written");
}

void LocalLogger::WriteLater(std::vector<std::string> lines) {
    // Without threads the write is made at once (a small file, on a pause or a quit).
    if constexpr (!HAS_THREADS) return WriteLines(lines);
    {
        std::lock_guard lock(writer.mutex);
        // Each hand-over is the whole content of the file, so replacing an older one loses nothing
        // that should be stored.
        writer.pending = std::move(lines);
        // The worker starts with the first write; the mutex keeps two callers from both starting
        // it.
        if (!writer.thread.joinable()) writer.thread = std::thread([this] { WriteLoop(); });
    }
    writer.wake.notify_all();
}

void LocalLogger::WriteLoop() {
    std::unique_lock lock(writer.mutex);
    while (true) {
        writer.wake.wait(lock, [this] { return writer.pending || writer.stopping; });
        // Pending lines are looked at before the stop flag, so a stop that arrives with a write
        // waiting still gets that write done.
        if (!writer.pending) return; // stopping with nothing left to write
        std::vector<std::string> lines = std::move(*writer.pending);
        writer.pending.reset();
        // Set before the lock is released; otherwise Flush and DeleteLogs would see nothing
        // pending and nothing writing while the lines are on their way to disk.
        writer.writing = true;
        lock.unlock();
        WriteLines(lines);
        lock.lock();
        writer.writing = false;
        // Flush and DeleteLogs wait on this same condition variable.
        writer.wake.notify_all();
    }
}

void LocalLogger::Flush() {
    std::unique_lock lock(writer.mutex);
    writer.wake.wait(lock, [this] { return !writer.pending && !writer.writing; });
}

std::pair<std::vector<std::string>, bool> LocalLogger::TailLines() const {
    auto size = FileSystem::RegularFileSize(path);
    if (!size) return {};
    auto tail = FileSystem::ReadTail(path, MAX_FILE_BYTES);
    if (!tail) return {};
    // A file of 1,500,000 bytes exceeds the 1,048,576 read, so the text up to the first line end
    // is dropped, even if the tail happens to begin exactly at a line.
    bool cut = *size > MAX_FILE_BYTES;
    std::string_view text = *tail;
    // A tail that starts inside a line starts after it.
    if (cut) {
        size_t firstEnd = text.find('\n');
        text = firstEnd == std::string_view::npos ? std::string_view() : text.substr(firstEnd + 1);
    }
    std::vector<std::string> lines;
    // "a\n\nb\n" gives "a", "" and "b": empty lines inside are kept, but the final line end adds
    // none.
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return {std::move(lines), cut};
}

std::string LocalLogger::FormatLine(const DateTime& time, LogType type, const std::string& text) {
    return "[" + time.ToString(DATE_FORMAT) + "] [" + LogTypeName(type) + "] " + text;
}

void LocalLogger::Init(const std::string& id) {
    sessionId = id;
    state->active = true;
    std::deque<std::string> kept;
    auto [lines, cut] = TailLines();
    // With 2500 lines, from is 1500 and the last 1000 stay; a cut tail of 300 lines is kept whole.
    // An uncut file of 1999 lines is left alone and kept stays empty.
    if (cut || lines.size() >= TRIM_AT) {
        size_t from = lines.size() > KEEP_LINES ? lines.size() - KEEP_LINES : 0;
        kept.assign(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end());
        WriteLater({kept.begin(), kept.end()});
    }
    {
        std::lock_guard lock(state->mutex);
        state->logs = std::move(kept);
    }
    // A repeated Init does not subscribe twice. The first subscription comes after the kept lines
    // are in place, so they precede this run's messages.
    if (!logToken)
        logToken = LogStream::Subscribe([state = state](const LogMessage& message) {
            if (!state->active) return;
            std::string line = FormatLine(Clock::Now(), message.type, message.text);
            // The cut counts bytes and may split a UTF-8 character; the dump in SendLog replaces
            // the broken rest.
            if (line.size() > MAX_LINE_BYTES) line.resize(MAX_LINE_BYTES);
            std::lock_guard lock(state->mutex);
            state->logs.push_back(std::move(line));
            // The 2001st line pushes out the oldest one.
            if (state->logs.size() > TRIM_AT) state->logs.pop_front();
        });
    if (!pauseToken)
        pauseToken = engine.onApplicationPause.Subscribe([this](bool paused) { OnApplicationPause(paused); });
}

void LocalLogger::OnApplicationPause(bool paused) {
    if (!paused || !state->active) return;
    std::vector<std::string> lines;
    {
        // The lines are copied and stay in memory, so the next pause writes the full set again.
        std::lock_guard lock(state->mutex);
        lines.assign(state->logs.begin(), state->logs.end());
    }
    // With nothing collected the stored file stays as it is instead of being overwritten with an
    // empty one.
    if (lines.empty()) return;
    // The copy is a few hundred kilobytes at most; the disk is the worker's.
    WriteLater(std::move(lines));
}

std::vector<std::string> LocalLogger::Lines() const {
    std::lock_guard lock(state->mutex);
    return {state->logs.begin(), state->logs.end()};
}

nlohmann::ordered_json LocalLogger::UploadBody(const std::string& logName,
                                               const nlohmann::ordered_json& additionalData,
                                               const DeviceFacts& facts,
                                               const std::vector<std::string>& lines) {
    nlohmann::ordered_json body;
    body["logName"] = logName;
    body["info"] = facts.UploadInfo(additionalData);
    body["messages"] = lines;
    return body;
}

void LocalLogger::SendLog(const nlohmann::ordered_json& additionalData, const DeviceFacts& facts) {
    // Messages of this run are included only if a pause has already brought them to the file.
    std::vector<std::string> lines = TailLines().first;
    if (lines.empty()) return;
    if (uploadUrl.empty()) {
        GameLog::Print(GameLog::LOADING(), "Log upload skipped: no endpoint is configured");
        return;
    }
    // Lines that are not UTF-8 are sent with replacement characters rather than not at all.
    std::string body = UploadBody(sessionId, additionalData, facts, lines)
                           .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // The answer is not looked at; Web has already logged a failure.
    engine.GetWeb().PostJson(uploadUrl, body, {}, timeoutSeconds, lifetime);
}

void LocalLogger::DeActivate() {
    // Cleared first, so that later messages are turned away and a later pause does not create the
    // file again.
    state->active = false;
    {
        std::lock_guard lock(state->mutex);
        state->logs.clear();
    }
    DeleteLogs();
}

void LocalLogger::DeleteLogs() {
    {
        // A write not yet begun is dropped; one under way finishes before the file goes.
        std::unique_lock lock(writer.mutex);
        writer.pending.reset();
        writer.wake.wait(lock, [this] { return !writer.writing; });
    }
    if (!FileSystem::Delete(path)) GameLog::Error(GameLog::DATA(), "Log file not deleted");
}

} // namespace korvel
