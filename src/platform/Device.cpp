/*
 * Answers what the game asks about its machine and passes a few requests on to the system. Most
 * answers have a fallback, so a failed system call still yields a usable value. The language comes
 * from the override, then SDL, then the environment; the device id comes from memory, then its
 * file, then a new UUID. Addresses are filtered before an opener sees them.
 */
#include "platform/Device.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>
#include <uuid/uuid.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/LogStream.h"

namespace korvel {

namespace {
bool IsUuid(const std::string& text) {
    uuid_t parsed;
    return text.size() == 36 && uuid_parse(text.c_str(), parsed) == 0;
}

// True means the second fork succeeded; the exit code of the opener itself is not waited for.
bool StartOpener(const std::string& url) {
    // Double fork: the opener is adopted by init, so no child is left to reap.
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // Both forked processes leave through _exit, so the game's exit handlers and buffered
        // output do not run again in the copies.
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            // The opener's input and output go to /dev/null, to keep its messages out of the
            // game's own streams.
            int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                ::dup2(devnull, 0);
                ::dup2(devnull, 1);
                ::dup2(devnull, 2);
            }
            // The address is a single argument and no shell reads it, so characters such as & and
            // ; need no quoting.
            char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
            ::execvp("xdg-open", argv);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended; only then is it repeated.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

Device::Device(int screenWidth, int screenHeight) : screenWidth(screenWidth), screenHeight(screenHeight) {}

std::string Device::Model() const {
    utsname info{};
    if (::uname(&info) != 0) return "Desktop";
    return std::string("Desktop ") + info.machine;
}

std::string Device::Name() const {
    char host[256] = {};
    // One byte is held back so that the name stays terminated even when gethostname cuts it short.
    if (::gethostname(host, sizeof(host) - 1) != 0) return "desktop";
    return host;
}

std::string Device::OperatingSystem() const {
    utsname info{};
    if (::uname(&info) != 0) return SDL_GetPlatform();
    return std::string(info.sysname) + " " + info.release;
}

std::string Device::LocaleTag(const std::string& language, const std::string& region) {
    std::string code = language;
    if (!region.empty()) code += "-" + region;
    // "de_DE.UTF-8@euro" is cut to "de_DE".
    code = code.substr(0, code.find_first_of(".@")); // encoding and modifier say nothing of the language
    std::vector<std::string> parts;
    std::string part;
    // The added dash closes the last part. An empty part, as in "en__US" or an empty language,
    // makes the whole tag invalid.
    for (char ch : code + "-") {
        if (ch == '-' || ch == '_') {
            if (part.empty()) return "";
            parts.push_back(part);
            part.clear();
        } else if (std::isalnum(static_cast<unsigned char>(ch))) {
            part += ch;
        } else {
            return "";
        }
    }
    auto lower = [](std::string s) {
        for (char& ch : s)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    std::string tag = lower(parts[0]);
    bool letters = std::all_of(tag.begin(), tag.end(), [](unsigned char ch) { return std::isalpha(ch); });
    if (tag.size() < 2 || tag.size() > 3 || !letters) return ""; // "C", "POSIX"
    // Length decides the case: "zh_hant_tw" becomes "zh-Hant-TW". Parts of other lengths stay in
    // lower case.
    for (size_t i = 1; i < parts.size(); ++i) {
        std::string sub = lower(parts[i]);
        if (sub.size() == 4) // a script: "Hant"
            sub[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sub[0])));
        else if (sub.size() == 2) // a region: "TW"
            for (char& ch : sub)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        tag += "-" + sub;
    }
    return tag;
}

std::string Device::Language() const {
    // The override is returned as it stands, without going through LocaleTag.
    if (!languageOverride.empty()) return languageOverride;
    std::string tag;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // Only the first preferred locale counts, and its country may be null.
        if (locales[0].language)
            tag = LocaleTag(locales[0].language, locales[0].country ? locales[0].country : "");
        // SDL hands the list over to the caller; the tag is already a copy by now.
        SDL_free(locales);
    }
    // The usual order of the locale variables, for systems where SDL reports none.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!tag.empty()) break;
        // A value such as "C" gives an empty tag, so the next variable gets its turn.
        if (const char* value = std::getenv(name)) tag = LocaleTag(value);
    }
    return tag.empty() ? "en" : tag;
}

std::string Device::AppVersion() const {
#ifdef KORVEL_VERSION
    return KORVEL_VERSION;
#else
    return "0.0.0";
#endif
}

std::string Device::NewUuid() {
    uuid_t id;
    uuid_generate(id);
    // 36 characters and the closing zero.
    char text[37] = {};
    uuid_unparse_lower(id, text);
    return text;
}

std::string Device::DeviceId() {
    if (!deviceId.empty()) return deviceId;
    std::string path = FileSystem::Join(FileSystem::DataFolder(), "device_id");
    if (auto stored = FileSystem::ReadText(path)) {
        std::string text = *stored;
        // The file is written with a newline at its end, which would fail the length check in
        // IsUuid.
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
            text.pop_back();
        if (IsUuid(text)) return deviceId = text;
        LogStream::Write(LogType::Error, "[DATA] The stored device id is damaged; a new one is made");
    }
    // A missing file and a damaged one both end here, and the new id replaces what was stored.
    deviceId = NewUuid();
    FileSystem::WriteAtomic(path, deviceId + "\n");
    return deviceId;
}

void Device::ForgetDeviceId() {
    // The copy in memory must go as well as the file, or DeviceId would keep returning the old id.
    deviceId.clear();
    std::string path = FileSystem::Join(FileSystem::DataFolder(), "device_id");
    if (FileSystem::Exists(path)) FileSystem::Delete(path);
}

void Device::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

Rect Device::SafeArea() const {
    float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    if (!safeArea) return {0, 0, w, h};
    // Each far edge is clamped from the near edge up, so the size cannot turn negative. On a
    // screen 1000 wide, an area from 1100 to 1200 gives left and right 1000 and a width of 0.
    float left = std::clamp(safeArea->Left(), 0.0f, w), right = std::clamp(safeArea->Right(), left, w);
    float bottom = std::clamp(safeArea->Bottom(), 0.0f, h), top = std::clamp(safeArea->Top(), bottom, h);
    return {left, bottom, right - left, top - bottom};
}

bool Device::IsOpenableUrl(const std::string& url) {
    // Spaces and control characters rule an address out wherever they stand; bytes above 0x7F
    // pass.
    for (unsigned char ch : url)
        if (ch < 0x20 || ch == 0x7F || ch == ' ') return false;
    auto starts = [&](const char* prefix) {
        std::string p = prefix;
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("https://") || starts("http://") || starts("mailto:");
}

bool Device::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        LogStream::Write(LogType::Error, "Refused to open the address " + url);
        return false;
    }
    // A urlOpener that is set replaces the system's opener, and it too receives only addresses
    // that passed the check.
    bool started = urlOpener ? urlOpener(url) : StartOpener(url);
    if (!started) LogStream::Write(LogType::Error, "Could not open the address " + url);
    return started;
}

void Device::Quit() {
    // With no engine running there is nothing to quit, and the call does nothing.
    if (Engine* engine = Engine::Current()) engine->Quit();
}

void Device::SetScreenSleep(bool allowed) {
    screenSleep = allowed;
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

} // namespace korvel
