/*
 * Turns stored values into house-ad settings: FromStore starts from the struct's defaults and
 * passes each key through Read, which keeps a missing key's default and brings stored numbers into
 * the key's range.
 */
#include "ads/HouseAdsSettings.h"

#include <algorithm>
#include <cmath>

#include "log/GameLog.h"
#include "platform/SettingsStore.h"

namespace korvel {

namespace {

float Read(const SettingsStore& store, const char* key, float fallback, float low, float high) {
    if (!store.HasKey(key)) return fallback;
    float value = store.GetFloat(key, fallback);
    // NaN fails both comparisons, so finiteness is tested by itself. NaN or infinity gives the
    // fallback, while a rate of 1.5 is clamped to 1.
    if (!std::isfinite(value) || value < low || value > high) {
        float kept = std::isfinite(value) ? std::clamp(value, low, high) : fallback;
        GameLog::Error(GameLog::ADS(), "House ads:", key, "out of range:", value, "using", kept);
        return kept;
    }
    return value;
}

} // namespace

HouseAdsSettings HouseAdsSettings::FromStore(const SettingsStore* store) {
    HouseAdsSettings settings;
    if (!store) return settings;
    settings.initFailRate = Read(*store, INIT_FAIL_RATE, settings.initFailRate, 0, 1);
    settings.loadFailRate = Read(*store, LOAD_FAIL_RATE, settings.loadFailRate, 0, 1);
    settings.showFailRate = Read(*store, SHOW_FAIL_RATE, settings.showFailRate, 0, 1);
    settings.loadDelay = Read(*store, LOAD_DELAY, settings.loadDelay, 0, MAX_DELAY);
    // The lower bound is 1, so a stored 0 becomes 1.
    settings.countdown = Read(*store, COUNTDOWN, settings.countdown, 1, MAX_DELAY);
    return settings;
}

} // namespace korvel
