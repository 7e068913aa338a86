/*
 * Takes a snapshot of facts about the app and the device and turns it into two JSON objects, one
 * for error reports and one for log uploads. Collect asks the device and the platform helpers; the
 * two renderers read only the stored fields, so they need no device later. Ordered JSON keeps the
 * keys in the order written here.
 */
#include "telemetry/DeviceFacts.h"

#include "save/PlatformUtils.h"
#include "platform/Device.h"

namespace korvel {

DeviceFacts DeviceFacts::Collect(Device& device, const std::string& gameName) {
    DeviceFacts facts;
    facts.engineVersion = KORVEL_VERSION;
    facts.gameName = gameName;
    facts.version = device.AppVersion();
    facts.system = device.OperatingSystem();
    facts.language = device.Language();
    facts.deviceModel = device.Model();
    facts.deviceName = device.Name();
    facts.isEditor = PlatformUtils::IsEditor();
    facts.did = device.DeviceId();
    facts.playServices = PlatformUtils::IsPlayServicesAvailable();
    facts.rooted = PlatformUtils::IsJailBroken();
    return facts;
}

// The app version and the language go out as "gameVersion" and "systemLanguage" here, but as
// "version" and "language" in UploadInfo.
nlohmann::ordered_json DeviceFacts::RemoteInfo() const {
    return {
        {"engineVersion", engineVersion},
        {"gameName", gameName},
        {"gameVersion", version},
        {"system", system},
        {"systemLanguage", language},
        {"deviceModel", deviceModel},
        {"deviceName", deviceName},
        {"isEditor", isEditor},
        {"did", did},
        {"rooted", rooted},
        {"store", store},
    };
}

// The additional facts stay nested under their own key, so their names cannot collide with the
// device facts.
nlohmann::ordered_json DeviceFacts::UploadInfo(const nlohmann::ordered_json& additional) const {
    return {
        {"additional", additional},
        {"deviceModel", deviceModel},
        {"deviceName", deviceName},
        {"system", system},
        {"language", language},
        {"gameName", gameName},
        {"version", version},
        {"did", did},
        {"playServices", playServices},
        {"rooted", rooted},
        {"store", store},
    };
}

} // namespace korvel
