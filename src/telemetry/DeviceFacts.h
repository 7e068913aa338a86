#pragma once
// The facts about the device and the app that go with log uploads and error reports.
// Collected on the main thread (the device id and the store services are asked there).

#include <string>

#include <nlohmann/json.hpp>

namespace korvel {

class Device;

struct DeviceFacts {
    std::string engineVersion;
    std::string gameName;
    std::string version;
    std::string system;
    std::string language;
    std::string deviceModel;
    std::string deviceName;
    bool isEditor = false;
    std::string did;
    bool playServices = false;
    bool rooted = false;
    std::string store; // the installer's package name; the desktop has none

    static DeviceFacts Collect(Device& device, const std::string& gameName);

    // The facts of an error report, in their order.
    nlohmann::ordered_json RemoteInfo() const;
    // The "info" object of a local log upload, with the additional facts first.
    nlohmann::ordered_json UploadInfo(const nlohmann::ordered_json& additional) const;
};

} // namespace korvel
