#pragma once
// Device queries the game needs from the platform.

#include <string>
#include <utility>

namespace korvel {

class PlatformUtils {
public:
    // The store's game services are present (on the desktop: the cloud folder is reachable).
    static bool IsPlayServicesAvailable();
    // The authoring environment; never on a device or the desktop build.
    static bool IsEditor() { return false; }
    // (current, maximum) of the music stream volume; (0, 0) when unknown.
    static std::pair<int, int> GetVolume();
    static bool IsTabletSimple(double width, double height) { return height > 0 && width / height >= 0.6; }
    static bool IsTablet(int width, int height, double dpi);
    static bool IsJailBroken();
    // Nothing to collect: memory is released by its owners.
    static void GarbageCollect() {}
    // Now, local time, as the device writes a date and time.
    static std::string NowText();
};

} // namespace korvel
