#include "platform/Device.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>
#include <uuid/uuid.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/LogStream.h"

namespace korvel {

namespace {
bool IsUuid(const std::string& text) {
    uuid_t parsed;
    return text.size() == 36 && uuid_parse(text.c_str(), parsed) == 0;
}

bool StartOpener(const std::string& url) {
    // Double fork: the opener is adopted by init, so no child is left to reap.
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                ::dup2(devnull, 0);
                ::dup2(devnull, 1);
                ::dup2(devnull, 2);
            }
            char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
            ::execvp("xdg-open", argv);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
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
    if (::gethostname(host, sizeof(host) - 1) != 0) return "desktop";
    return host;
}

std::string Device::OperatingSystem() const {
    utsname info{};
    if (::uname(&info) != 0) return SDL_GetPlatform();
    return std::string(info.sysname) + " " + info.release;
}

std::string Device::Language() const {
    if (!languageOverride.empty()) return languageOverride;
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    if (code.empty() || code == "C") {
        const char* lang = std::getenv("LANG");
        if (lang) code = lang;
    }
    std::string two;
    for (char ch : code) {
        if (!std::isalpha(static_cast<unsigned char>(ch)) || two.size() == 2) break;
        two += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return two.size() == 2 ? two : "en";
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
    char text[37] = {};
    uuid_unparse_lower(id, text);
    return text;
}

std::string Device::DeviceId() {
    if (!deviceId.empty()) return deviceId;
    std::string path = FileSystem::Join(FileSystem::DataFolder(), "device_id");
    if (auto stored = FileSystem::ReadText(path)) {
        std::string text = *stored;
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
            text.pop_back();
        if (IsUuid(text)) return deviceId = text;
        LogStream::Write(LogType::Error, "[DATA] The stored device id is damaged; a new one is made");
    }
    deviceId = NewUuid();
    FileSystem::WriteAtomic(path, deviceId + "\n");
    return deviceId;
}

void Device::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

bool Device::IsOpenableUrl(const std::string& url) {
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
    bool started = urlOpener ? urlOpener(url) : StartOpener(url);
    if (!started) LogStream::Write(LogType::Error, "Could not open the address " + url);
    return started;
}

void Device::Quit() {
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
