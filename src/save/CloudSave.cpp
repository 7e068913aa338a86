/*
 * Carries the save text to and from the cloud slot, turning away text that is not UTF-8 in both
 * directions. Without a slot, a read answers none at once and writes and deletes do nothing.
 */
#include "save/CloudSave.h"

#include "core/Base64.h"
#include "save/GameServicesCloudController.h"
#include "log/GameLog.h"

namespace korvel {

void CloudSave::ReadData(std::function<void(std::optional<std::string>)> callback) {
    if (!slot) {
        callback(std::nullopt);
        return;
    }
    slot->ReadData([callback](SavedGameRequestStatus, std::optional<std::string> bytes) {
        // The status is not looked at: a failed read without bytes and an empty slot both answer
        // none.
        if (!bytes || bytes->empty()) {
            callback(std::nullopt);
            return;
        }
        if (!Base64::IsValidUtf8(*bytes)) {
            GameLog::Error(GameLog::CLOUD(), "ReadData", "Error", "the slot is not UTF-8 text");
            callback(std::nullopt);
            return;
        }
        callback(std::move(bytes));
    });
}

void CloudSave::WriteData(const std::string& text) {
    if (!slot) return;
    if (!Base64::IsValidUtf8(text)) {
        GameLog::Error(GameLog::CLOUD(), "WriteData", "Error", "the text is not UTF-8");
        // The slot is still called, but with no text.
        slot->WriteData(std::nullopt);
        return;
    }
    slot->WriteData(text);
}

void CloudSave::DeleteData() {
    if (slot) slot->DeleteData();
}

} // namespace korvel
