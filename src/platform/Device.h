#pragma once
// Facts about the device and the few things the game asks of it: open a web address,
// quit, keep the screen awake.

#include <functional>
#include <optional>
#include <string>

#include "platform/Geometry.h"

namespace korvel {

// The device's media-stream volume and its maximum, as the operating system reports them.
struct MediaVolume {
    int current = 0;
    int max = 0;
};

class Device {
public:
    Device(int screenWidth, int screenHeight);

    std::string Model() const;           // e.g. "Desktop x86_64"
    std::string Name() const;            // the host name
    std::string OperatingSystem() const; // e.g. "Linux 6.1.0"
    // The user's preferred locale as a tag: language, then script or region when the
    // system names them ("zh-TW", "pt-BR", "de"; "en" when unknown). SetLanguage
    // overrides it ("--locale").
    std::string Language() const;
    // A system locale as a tag: "zh_TW.UTF-8" → "zh-TW", ("pt", "BR") → "pt-BR",
    // "zh_hant_tw" → "zh-Hant-TW"; "C", "POSIX" and malformed names → "".
    static std::string LocaleTag(const std::string& language, const std::string& region = {});
    void SetLanguage(std::string code) { languageOverride = std::move(code); }
    std::string AppVersion() const;

    // A stable identifier for this install: a uuid made once and kept in the data folder
    // (file "device_id").
    std::string DeviceId();
    // Deletes the stored identifier; the next DeviceId() makes a new one (delete-my-data).
    void ForgetDeviceId();
    static std::string NewUuid();

    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }
    void SetScreenSize(int width, int height);
    // The part of the screen clear of notches, rounded corners and system bars, in screen
    // pixels from the bottom-left corner; the whole screen unless one was set (the desktop
    // window has none of those). A safe area outside the screen is cut to it.
    Rect SafeArea() const;
    void SetSafeArea(Rect area) { safeArea = area; }

    // Opens an http(s) or mailto address with the desktop's opener, started directly
    // (no shell, the address is a single argument). Other schemes and addresses with
    // control characters are refused. Returns whether it was started.
    bool OpenUrl(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);
    // Replaces the opener (tests record instead of starting a browser).
    void SetUrlOpener(std::function<bool(const std::string&)> opener) { urlOpener = std::move(opener); }

    // Asks the running engine to stop after this frame.
    void Quit();

    // Whether the device has a network connection; the desktop answers yes unless told
    // otherwise (tests, a run without a network).
    bool HasNetwork() const { return network; }
    void SetHasNetwork(bool connected) { network = connected; }
    // The media-stream volume; none when the device does not say (the desktop's default).
    std::optional<korvel::MediaVolume> MediaVolume() const { return mediaVolume; }
    void SetMediaVolume(std::optional<korvel::MediaVolume> volume) { mediaVolume = volume; }

    // false keeps the screen awake (the "screen_timeout" preference).
    void SetScreenSleep(bool allowed);
    bool ScreenSleepAllowed() const { return screenSleep; }

private:
    int screenWidth;
    int screenHeight;
    std::optional<Rect> safeArea;
    std::optional<korvel::MediaVolume> mediaVolume;
    bool screenSleep = true;
    bool network = true;
    std::string languageOverride;
    std::string deviceId;
    std::function<bool(const std::string&)> urlOpener;
};

} // namespace korvel
