#include "core/PlatformUtils.h"

#include <cmath>

#include "core/DataOwners.h"
#include "core/GameController.h"
#include "core/IGameServicesPlatform.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "telemetry/GameLog.h"

namespace korvel {

bool PlatformUtils::IsPlayServicesAvailable() {
    DataOwners* root = DataOwners::Current();
    return root && root->gameServices && root->gameServices->IsAvailable();
}

std::pair<int, int> PlatformUtils::GetVolume() {
    return {0, 0};
}

bool PlatformUtils::IsTablet(int width, int height, double dpi) {
    if (dpi <= 0 || width <= 0 || height <= 0) return false;
    double diagonal = std::sqrt(std::pow(width / dpi, 2) + std::pow(height / dpi, 2));
    int longer = std::max(width, height), shorter = std::min(width, height);
    // The division is between integers, so the long side must be less than twice the short one. At
    // 320 dpi, 1600 x 2560 is 5 x 8 inches, diagonal about 9.4, quotient 1: a tablet. At 400 dpi,
    // 1080 x 2400 measures about 6.6 inches, but its quotient is 2, so it is not.
    return diagonal > 6.5 && longer / shorter < 2;
}

bool PlatformUtils::IsJailBroken() {
    static const char* const PROBES[] = {
        "/system/app/Superuser.apk", "/system/xbin/su",     "/system/bin/su", "/sbin/su",
        "/Applications/Cydia.app",   "/private/var/lib/apt"};
    for (const char* path : PROBES)
        if (FileSystem::Exists(path)) return true;
    return false;
}

std::string PlatformUtils::NowText() {
    return Clock::Now().ToString("yyyy-MM-dd HH:mm:ss");
}

} // namespace korvel
