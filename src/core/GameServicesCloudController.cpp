/*
 * Reads, writes and deletes one saved game in the platform's cloud slot, with results arriving
 * through callbacks. Each operation checks availability and sign-in, opens the slot by name, then
 * acts on the metadata the open returned. Writes run one at a time: writeProcess stays set from an
 * accepted request until its open fails or its commit answers. Callbacks that use members hold a
 * weak reference to alive and test it first, since the controller may be gone by then.
 */
#include "core/GameServicesCloudController.h"

#include <chrono>

#include "core/DataOwners.h"
#include "core/GameController.h"
#include "core/PlatformUtils.h"
#include "telemetry/GameLog.h"

namespace korvel {

namespace {
// The steady clock does not jump when the system time is changed. Its zero point is arbitrary, so
// only differences between two readings mean anything.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

GameServicesCloudController::GameServicesCloudController(IGameServicesPlatform* platform)
    : secondsNow(SteadySeconds), describeNow(PlatformUtils::NowText), platform(platform) {
    // Starts the first playtime interval, which the first write will close.
    lastWriteTime = secondsNow();
}

// The callbacks test whether their weak reference has expired, not this value. Expiry needs the
// last owner of alive to go, so no other owner should outlast the controller.
GameServicesCloudController::~GameServicesCloudController() {
    *alive = false;
}

GameServicesCloudController* GameServicesCloudController::Instance() {
    DataOwners* root = DataOwners::Current();
    return root ? root->gameServicesCloudController.get() : nullptr;
}

bool GameServicesCloudController::IsAuthenticated() const {
    return platform && platform->IsAuthenticated();
}

// Sign-in is not part of this test, so the operations ask IsAuthenticated() as well.
bool GameServicesCloudController::IsValid() const {
    return platform && !PlatformUtils::IsEditor() && platform->IsAvailable();
}

// Without sign-in the callback runs before this function returns, so callers must have their state
// ready before the call.
void GameServicesCloudController::OpenSavedGame(const std::string& filename,
                                                IGameServicesPlatform::OpenCallback onSavedGameOpened) {
    if (!IsAuthenticated()) {
        onSavedGameOpened(SavedGameRequestStatus::AuthenticationError, std::nullopt);
        return;
    }
    platform->OpenWithLongestPlaytime(filename, std::move(onSavedGameOpened));
}

void GameServicesCloudController::ReadSavedData(const std::string& fileName, DataRead onSavedGameDataRead) {
    std::weak_ptr<bool> self = alive;
    OpenSavedGame(fileName, [this, self, onSavedGameDataRead](SavedGameRequestStatus status,
                                                              std::optional<SavedGameMetadata> game) {
        // The open's status is passed on unchanged, so Success can arrive without bytes when there
        // is no game or the controller is gone. Receivers have to check the bytes too.
        if (status != SavedGameRequestStatus::Success || !game || self.expired()) {
            onSavedGameDataRead(status, std::nullopt);
            return;
        }
        platform->ReadBinaryData(*game,
                                 [onSavedGameDataRead](SavedGameRequestStatus readStatus, std::string bytes) {
                                     if (readStatus == SavedGameRequestStatus::Success)
                                         onSavedGameDataRead(readStatus, std::move(bytes));
                                     else
                                         onSavedGameDataRead(readStatus, std::nullopt);
                                 });
    });
}

void GameServicesCloudController::ReadData(DataRead onDataRead) {
    // An unavailable platform and a missing sign-in report the same status, so the receiver cannot
    // tell them apart.
    if (!IsValid()) {
        onDataRead(SavedGameRequestStatus::AuthenticationError, std::nullopt);
        return;
    }
    if (!IsAuthenticated()) {
        onDataRead(SavedGameRequestStatus::AuthenticationError, std::nullopt);
        return;
    }
    ReadSavedData(
        DEFAULT_FILE_NAME, [onDataRead](SavedGameRequestStatus status, std::optional<std::string> bytes) {
            if (status == SavedGameRequestStatus::Success) {
                GameLog::Print(GameLog::CLOUD(), "ReadData", "Success");
                onDataRead(status, std::move(bytes));
            } else if (status == SavedGameRequestStatus::BadInputError) {
                GameLog::Error(GameLog::CLOUD(), "ReadData", "BadInputError");
                onDataRead(status, std::nullopt);
            } else {
                GameLog::Print(GameLog::CLOUD(), "ReadData", "Error", SavedGameRequestStatusName(status));
                onDataRead(status, std::nullopt);
            }
        });
}

// Refusals and failures are only logged; the caller gets no result. Empty data is refused, so it
// never replaces the stored save.
void GameServicesCloudController::WriteData(const std::optional<std::string>& bytes) {
    if (!IsValid()) {
        GameLog::Print(GameLog::CLOUD(), "WriteData", "Fail", "Invalid!");
        return;
    }
    bool signedIn = IsAuthenticated();
    bool empty = !bytes || bytes->empty();
    if (!signedIn || empty) {
        GameLog::Print(GameLog::CLOUD(), "WriteData", "Fail", signedIn, empty);
        return;
    }
    if (writeProcess) {
        // Not queued: the next save writes its own text.
        GameLog::Print(GameLog::CLOUD(), "WriteData", "Fail", "Write Operation Not Completed");
        return;
    }
    // Set before the open, because a failing open may answer at once and clear the flag. Set
    // afterwards, it would stay true and block later writes.
    writeProcess = true;
    std::weak_ptr<bool> self = alive;
    // The callback may run after the caller's text is gone, so it carries its own copy.
    std::string data = *bytes;
    OpenSavedGame(DEFAULT_FILE_NAME, [this, self, data](SavedGameRequestStatus status,
                                                        std::optional<SavedGameMetadata> game) {
        if (self.expired()) return;
        if (status == SavedGameRequestStatus::Success && game) {
            // With the last mark at 100 s and the open answering at 160 s, 60 s are added and the
            // next interval starts at 160 s.
            double now = secondsNow();
            double played = now - lastWriteTime;
            lastWriteTime = now;
            // writeProcess stays set on this path; the commit callback clears it.
            SaveGame(*game, data, played);
            return;
        }
        if (status == SavedGameRequestStatus::BadInputError)
            GameLog::Error(GameLog::CLOUD(), "WriteData", "Error", "BadInputError");
        else
            GameLog::Print(GameLog::CLOUD(), "WriteData", "Error", SavedGameRequestStatusName(status));
        // No commit follows a failed open, so the write has to end here or the next one would be
        // refused.
        writeProcess = false;
    });
}

void GameServicesCloudController::SaveGame(const SavedGameMetadata& metadata, const std::string& savedData,
                                           double totalPlaytime) {
    SavedGameMetadataUpdate update;
    // A stored total of 3600 s and an interval of 60 s give 3660 s. A negative interval counts as
    // 0, so the total never shrinks.
    update.totalTimePlayedSeconds = metadata.totalTimePlayedSeconds + (totalPlaytime > 0 ? totalPlaytime : 0);
    update.description = "Saved game at " + describeNow();
    std::weak_ptr<bool> self = alive;
    platform->CommitUpdate(
        metadata, update, savedData,
        [this, self](SavedGameRequestStatus status, std::optional<SavedGameMetadata> game) {
            if (self.expired()) return;
            // Cleared whatever the status, so a failed commit does not stop the next save.
            writeProcess = false;
            if (status == SavedGameRequestStatus::Success)
                GameLog::Print(GameLog::CLOUD(), "SaveGame", "Success",
                               game ? game->description : std::string("Metadata is null"));
            else if (status == SavedGameRequestStatus::BadInputError)
                GameLog::Error(GameLog::CLOUD(), "SaveGame", "Error", "BadInputError");
            else
                GameLog::Print(GameLog::CLOUD(), "SaveGame", "Error", SavedGameRequestStatusName(status));
        });
}

// Does nothing, and logs nothing, when the platform is unavailable or the player is not signed in.
void GameServicesCloudController::DeleteData() {
    if (!IsValid() || !IsAuthenticated()) return;
    std::weak_ptr<bool> self = alive;
    OpenSavedGame(DEFAULT_FILE_NAME,
                  [this, self](SavedGameRequestStatus status, std::optional<SavedGameMetadata> game) {
                      if (self.expired()) return;
                      if (status == SavedGameRequestStatus::Success && game)
                          platform->Delete(*game);
                      else
                          GameLog::Print(GameLog::CLOUD(), "DeleteData", SavedGameRequestStatusName(status));
                  });
}

} // namespace korvel
