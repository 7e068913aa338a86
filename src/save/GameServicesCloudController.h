#pragma once
// The saved-game slot "data_cloud" on the game-services platform: open (longest played
// time wins a conflict), read, write with metadata, delete. At most one write is in flight.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "save/IGameServicesPlatform.h"

namespace korvel {

class GameServicesCloudController {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "data_cloud";
    using DataRead = std::function<void(SavedGameRequestStatus, std::optional<std::string>)>;

    explicit GameServicesCloudController(IGameServicesPlatform* platform);
    ~GameServicesCloudController();

    bool IsAuthenticated() const;
    bool IsValid() const;
    void ReadData(DataRead onDataRead);
    void WriteData(const std::optional<std::string>& bytes);
    void DeleteData();

    void OpenSavedGame(const std::string& filename, IGameServicesPlatform::OpenCallback onSavedGameOpened);
    void ReadSavedData(const std::string& fileName, DataRead onSavedGameDataRead);
    void SaveGame(const SavedGameMetadata& metadata, const std::string& savedData, double totalPlaytime);

    bool WriteInProgress() const { return writeProcess; }

    // Seconds on a steady clock; the played time between two writes is measured with it.
    std::function<double()> secondsNow;
    // The local date and time of now as the device writes it ("Saved game at ...").
    std::function<std::string()> describeNow;

private:
    IGameServicesPlatform* platform;
    double lastWriteTime = 0;
    bool writeProcess = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace korvel
