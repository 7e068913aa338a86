/*
 * Answers device questions from the current platform controller, screen figures, known file paths
 * and the clock. It keeps no state, so each call works its answer out afresh.
 */
#include "save/PlatformUtils.h"

#include <cmath>

#include "save/IGameServicesPlatform.h"
#include "save/PlatformController.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "log/GameLog.h"

namespace korvel {

bool PlatformUtils::IsPlayServicesAvailable() {
    PlatformController* platform = PlatformController::Instance();
    return platform && platform->PlayServicesAvailable();
}

std::pair<int, int> PlatformUtils::GetVolume() {
    return {0, 0};
}

bool PlatformUtils::IsTablet(int width, int height, double dpi) {
    if (dpi <= 0 || width <= 0 || height <= 0) return false;
    double diagonal = std::sqrt(std::pow(width / dpi, 2) + std::pow(height / dpi, 2));
    int longer = std::max(width, height), shorter = std::min(width, height);
    // Integer division, yet exact against 2: 2048 by 1536 at 264 dpi gives about 9.7 inches and 1,
    // a tablet; 2400 by 1080 gives 2 and fails at any size.
    return diagonal > 6.5 && longer / shorter < 2;
}

bool PlatformUtils::IsJailBroken() {
    static const char* const PROBES[] = {
        "/system/app/Superuser.apk", "/system/xbin/su",     "/system/bin/su", "/sbin/su",
        "/Applications/Cydia.app",   "/private/var/lib/apt"};
    // One existing path is enough, so the search stops at the first hit.
    for (const char* path : PROBES)
        if (FileSystem::Exists(path)) return true;
    return false;
}

std::string PlatformUtils::NowText() {
    return Clock::Now().ToString("yyyy-MM-dd HH:mm:ss");
}

} // namespace korvel
