// Save and load of a large save document: ten years of daily progress (3,650 days, a
// hundred of them with an unfinished board) and all nine records with full time lists; and
// the start-up load of hostile files of many megabytes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "board/Level.h"
#include "core/Base64.h"
#include "save/DataController.h"
#include "save/FolderGameServices.h"
#include "startup/DataOwners.h"
#include "startup/GameController.h"
#include "core/SaveText.h"
#include "core/UserDataIO.h"
#include "core/Wallet.h"
#include "daily/DailyController.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/LogStream.h"
#include "records/GameStats.h"
#include "records/RecordController.h"

using namespace korvel;

namespace {

constexpr int DAYS = 3650;
constexpr int UNFINISHED = 100;

std::string Rows(int side, int offset) {
    std::string line;
    for (int r = 0; r < side; ++r) {
        if (r) line += "|";
        for (int c = 0; c < side; ++c)
            line += (c ? "," : "") + std::to_string((r * side + c + offset) % (side * side));
    }
    return line;
}

Level::Rows Board(int side, int offset) {
    Level::Rows rows;
    for (int r = 0; r < side; ++r) {
        std::string row;
        for (int c = 0; c < side; ++c)
            row += (c ? "," : "") + std::to_string((r * side + c + offset) % (side * side));
        rows.push_back(row);
    }
    return rows;
}

// A private data folder for the whole run.
struct Folder {
    Folder() {
        path = std::filesystem::temp_directory_path() /
               ("korvel-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
        FileSystem::SetDataFolder(path.string());
    }
    ~Folder() {
        FileSystem::ClearDataFolder();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// The data owners and the game root over them, as a tool makes them.
struct Root {
    DataOwners owners{std::make_unique<FolderGameServices>("")};
    GameController game{owners};
};

std::unique_ptr<Root> NewRoot() {
    auto root = std::make_unique<Root>();
    root->owners.gameStats->textSource = [](const std::string&) -> std::optional<std::string> {
        std::string text;
        for (int i = 0; i < 365; ++i)
            text += Rows(6, 0) + "\n";
        return text;
    };
    GameController::SetLoaded(true);
    return root;
}

void FillTenYears(DataOwners& root) {
    std::mt19937 random(7);
    DateTime day(2016, 1, 1);
    for (int i = 0; i < DAYS; ++i, day = day.AddDays(1)) {
        Clock::Set(day.AddSeconds(9 * 3600));
        DailyDay* d = root.dailyController->CalculateDailyLevel(day.Year(), day.Month(), day.Day());
        if (i % (DAYS / UNFINISHED) == 0) {
            d->level->mode = Mode::Daily;
            d->level->difficulty = Difficulty::None;
            d->level->SetStartPuzzle(Board(6, int(random() % 36)));
            d->level->SetCurrentPuzzle(Board(6, int(random() % 36)));
            d->level->time = float(random() % 600) + 0.25f;
            d->level->moves = int(random() % 300);
            d->level->fill = 0.5f;
        } else {
            Record& daily = root.recordController->TryGetOrAddRecord(Mode::Daily, Difficulty::None);
            Level won(Rows(6, 0));
            won.mode = Mode::Daily;
            won.time = float(60 + random() % 600);
            won.moves = int(100 + random() % 400);
            daily.WriteNewGame(won);
            daily.WriteWin(won);
            root.dailyController->PuzzleSolved();
        }
    }
    for (int difficulty = 0; difficulty <= 7; ++difficulty) {
        Record& record = root.recordController->TryGetOrAddRecord(Mode::Game, Difficulty(difficulty));
        for (int game = 0; game < 50; ++game) {
            Level level(Rows(difficulty + 3, 0));
            level.gameType = GameType(game % 3);
            level.time = float(30 + random() % 900);
            level.moves = int(50 + random() % 500);
            record.WriteNewGame(level);
            record.WriteWin(level);
        }
    }
}

struct Fixture {
    Fixture() {
        LogStream::SetConsoleEcho(false);
        root = NewRoot();
        FillTenYears(root->owners);
        text = root->owners.dataController->BuildDocument().dump();
    }
    Folder folder;
    std::unique_ptr<Root> root;
    std::string text;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_SaveBuildAndWrite(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        bool written = f.root->owners.dataController->SaveGame(); // build, serialise, Base64, atomic write + backup
        benchmark::DoNotOptimize(written);
    }
    state.counters["document_bytes"] = double(f.text.size());
    state.counters["file_bytes"] =
        double(FileSystem::ReadText(UserDataIO(DataController::FolderName(), "data").FilePath())
                   .value_or("")
                   .size());
}
BENCHMARK(BM_SaveBuildAndWrite)->Unit(benchmark::kMillisecond);

void BM_SaveBuildOnly(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        std::string text = f.root->owners.dataController->BuildDocument().dump();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SaveBuildOnly)->Unit(benchmark::kMillisecond);

// The start-up load of the local file: read, decode, parse once, hand to the owners.
void BM_LoadReadAndInit(benchmark::State& state) {
    Fixture& f = Shared();
    f.root->owners.dataController->SaveGame();
    for (auto _ : state) {
        auto root = NewRoot();
        root->owners.dataController->ProcessLocal([] {});
        benchmark::DoNotOptimize(root->owners.dailyController->GetDailyData().size());
    }
}
BENCHMARK(BM_LoadReadAndInit)->Unit(benchmark::kMillisecond);

void BM_LoadParseAndInitOnly(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        auto root = NewRoot();
        root->owners.dataController->InitGameData(DataController::GetDataFromJSON(f.text, "local"));
        benchmark::DoNotOptimize(root->owners.dailyController->GetDailyData().size());
    }
}
BENCHMARK(BM_LoadParseAndInitOnly)->Unit(benchmark::kMillisecond);

// Hostile save files of many megabytes, as Base64 like a real save: a file of 10 MB of
// counters (past the size limit: refused), a file just under the limit (loaded: the most a
// file can cost), and a file of 10 MB of brackets nested without end.
std::string HostileText(int kind) {
    const size_t fileSize = kind == 1 ? SaveText::MAX_BYTES - 1024 : 10 * 1024 * 1024;
    const size_t size = fileSize / 4 * 3 - 64;
    if (kind == 2) return "{\"data\":" + std::string(size, '[');
    std::string text = R"({"data":{"wallet":{"fix_data_0":"1","stats.game.total":"9")";
    for (int i = 0; text.size() < size; ++i)
        text += ",\"counter." + std::to_string(i) + "\":\"" + std::to_string(i) + "\"";
    return text + "}}}";
}

void BM_LoadHostileFile(benchmark::State& state) {
    Shared(); // the shared data folder exists before this one takes over
    std::string text = HostileText(int(state.range(0)));
    {
        Folder folder; // no backup to fall back to: the hostile file alone is decided
        std::string raw = Base64::Encode(text);
        FileSystem::WriteText(UserDataIO(DataController::FolderName(), "data").FilePath(), raw);
        for (auto _ : state) {
            auto root = NewRoot();
            root->owners.dataController->ProcessLocal([] {});
            benchmark::DoNotOptimize(Wallet::GetCount("stats.game.total", 0));
        }
        state.counters["file_bytes"] = double(raw.size());
        state.counters["document_bytes"] = double(text.size());
    }
    FileSystem::SetDataFolder(Shared().folder.path.string());
}
BENCHMARK(BM_LoadHostileFile)
    ->ArgName("counters10MB_countersUnderLimit_nested10MB")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

} // namespace
