#pragma once
// The cloud slot as the save document sees it: text in, text out (UTF-8 bytes in the slot).

#include <functional>
#include <optional>
#include <string>

namespace korvel {

class GameServicesCloudController;

class CloudSave {
public:
    explicit CloudSave(GameServicesCloudController* slot) : slot(slot) {}

    // Calls back once: the slot's text, or none when it is empty, unreadable or not UTF-8.
    void ReadData(std::function<void(std::optional<std::string>)> callback);
    void WriteData(const std::string& text);
    void DeleteData();

private:
    GameServicesCloudController* slot;
};

} // namespace korvel
