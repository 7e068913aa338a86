#pragma once
// How the desktop's house-ad driver behaves, from the settings store, so that every answer
// of an advertising SDK can be brought about on purpose:
//   "ads_house_init_fail_rate"  0..1  chance that initialisation fails       (default 0)
//   "ads_house_load_fail_rate"  0..1  chance that a load fails               (default 0)
//   "ads_house_show_fail_rate"  0..1  chance that a show fails               (default 0)
//   "ads_house_load_delay"      s     real seconds a load takes              (default 0.5)
//   "ads_house_countdown"       s     seconds before the close button shows  (default 5)
// A value out of range is logged and clamped into it.

namespace korvel {

class SettingsStore;

struct HouseAdsSettings {
    static constexpr const char* INIT_FAIL_RATE = "ads_house_init_fail_rate";
    static constexpr const char* LOAD_FAIL_RATE = "ads_house_load_fail_rate";
    static constexpr const char* SHOW_FAIL_RATE = "ads_house_show_fail_rate";
    static constexpr const char* LOAD_DELAY = "ads_house_load_delay";
    static constexpr const char* COUNTDOWN = "ads_house_countdown";
    static constexpr float MAX_DELAY = 30;

    float initFailRate = 0;
    float loadFailRate = 0;
    float showFailRate = 0;
    float loadDelay = 0.5f;
    float countdown = 5;
    // Real seconds the start takes (not a setting: a network's SDK takes a moment too).
    float initDelay = 0.2f;

    // The store's values over the defaults; no store: the defaults.
    static HouseAdsSettings FromStore(const SettingsStore* store);
};

} // namespace korvel
