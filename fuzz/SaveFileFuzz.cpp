// Fuzzes reading a save file and loading its document into the data owners: the bytes go
// through the file decoder, the document parse, the one-time reset and every section's
// loader, and the loaded state is written back as a save would. Any crash, sanitizer report
// or escaping exception is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "board/Level.h"
#include "save/DataController.h"
#include "startup/DataOwners.h"
#include "save/FolderGameServices.h"
#include "startup/GameController.h"
#include "core/UserDataIO.h"
#include "daily/DailyController.h"
#include "platform/Clock.h"
#include "platform/LogStream.h"
#include "records/GameStats.h"
#include "records/RecordController.h"

using namespace korvel;

namespace {
const char* DAILY = "0,0,0|0,0,0|0,0,0\n0,0|0,-1\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static bool once = [] {
        LogStream::SetConsoleEcho(false);
        Clock::Set(DateTime(2026, 12, 24, 10, 0, 0));
        return true;
    }();
    (void)once;

    std::string raw(reinterpret_cast<const char*>(bytes), size);
    std::string text = UserDataIO::DecodeContents(raw);
    auto document = DataController::GetDataFromJSON(text, "local");
    if (document) (void)DataController::ComparableTotal(*document);

    DataOwners root(std::make_unique<FolderGameServices>(""));
    GameController game(root);
    root.gameStats->textSource = [](const std::string&) -> std::optional<std::string> {
        return std::string(DAILY);
    };
    root.dataController->InitGameData(document);
    // The loaded state must be usable: open a day, save the document again.
    root.dailyController->CalculateDailyLevel(2026, 12, 24);
    root.dailyController->PuzzleSolved();
    // Every loaded record must take a new game, a win and the streak checks.
    Level played("0,0|0,0");
    played.time = 3.5f;
    played.moves = 4;
    for (const auto& record : root.recordController->GetRecords()) {
        record->WriteNewGame(played);
        record->WriteWin(played);
        record->CheckDaysStreak();
        record->TryResetDaysStreak();
        (void)record->AverageTime();
        (void)record->WinRateThisWeek();
    }
    // A loaded state that can no longer be written would refuse every later save.
    std::string again = root.dataController->BuildDocument().dump();
    (void)again;
    return 0;
}
