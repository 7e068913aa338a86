// savetool: read and write save files as the game does, for players and support.
//
//   savetool decode FILE                    the document text of a save file
//   savetool encode JSONFILE OUT            a save file made from a document
//   savetool roundtrip FILE [--now TIME]    load FILE through the start-up load, save again,
//                                           print the document as it would be written
//   savetool stress DATADIR                 (tests) load DATADIR's save, then save forever,
//                                           printing "saved N" after each completed save
//
// Errors print a message on stderr and exit with code 2.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "save/DataController.h"
#include "startup/DataOwners.h"
#include "save/FolderGameServices.h"
#include "startup/GameController.h"
#include "core/SaveText.h"
#include "core/UserDataIO.h"
#include "core/Wallet.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"

using namespace korvel;

namespace {

constexpr int ERROR_EXIT = 2;

int Fail(const std::string& message) {
    std::cerr << "savetool: " << message << "\n";
    return ERROR_EXIT;
}

int Usage() {
    return Fail(
        "usage: savetool decode FILE | encode JSONFILE OUT | roundtrip FILE [--now YYYY-MM-DDTHH:MM:SS]");
}

// The game's view of the file, backup included; none when it holds no document.
std::optional<std::string> ReadDocument(const std::string& path) {
    if (!FileSystem::Exists(path)) return std::nullopt;
    UserDataIO::Contents contents = UserDataIO::ReadDocumentWithBackup(path, path + ".bak");
    if (!contents.document) return std::nullopt;
    return contents.text;
}

int Decode(const std::string& path) {
    if (!FileSystem::Exists(path)) return Fail("no such file: " + path);
    auto text = ReadDocument(path);
    if (!text) return Fail("not a save file (neither Base64 of a document nor a plain JSON object): " + path);
    std::cout << *text << "\n";
    return 0;
}

int Encode(const std::string& jsonPath, const std::string& out) {
    auto text = FileSystem::ReadText(jsonPath);
    if (!text) return Fail("cannot read " + jsonPath);
    std::string error;
    auto doc = SaveText::ParseObject(*text, &error);
    if (!doc) return Fail("not a save document (" + error + "): " + jsonPath);
    std::string compact;
    try {
        compact = doc->dump();
    } catch (const std::exception& e) {
        return Fail(std::string("cannot write the document: ") + e.what());
    }
    if (!UserDataIO::WritePath(out, compact)) return Fail("cannot write " + out);
    return 0;
}

// A private data folder holding a copy of the file, so the real start-up load can read it.
class Sandbox {
public:
    Sandbox() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("savetool-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path / DataController::FolderName());
        FileSystem::SetDataFolder(path.string());
    }
    ~Sandbox() {
        FileSystem::ClearDataFolder();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

int Roundtrip(const std::string& file, const std::vector<std::string>& options) {
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i] == "--now" && i + 1 < options.size()) {
            auto now = DateTime::Parse(options[++i]);
            if (!now) return Fail("--now wants YYYY-MM-DDTHH:MM:SS, not " + options[i]);
            Clock::Set(*now);
        } else {
            return Fail("unknown option " + options[i]);
        }
    }
    auto raw = FileSystem::ReadText(file);
    if (!raw) return Fail("cannot read " + file);
    if (!ReadDocument(file)) return Fail("not a save file: " + file);
    Sandbox sandbox;
    std::string copy = (sandbox.path / DataController::FolderName() / "data").string();
    if (!FileSystem::WriteText(copy, *raw)) return Fail("cannot prepare the load");
    if (auto backup = FileSystem::ReadText(file + ".bak")) FileSystem::WriteText(copy + ".bak", *backup);

    DataOwners owners(std::make_unique<FolderGameServices>("")); // no cloud: the file alone
    GameController root(owners);
    if (Clock::IsSet()) owners.dataController->utcTicks = [] { return Clock::Now().Ticks(); };
    bool loaded = false;
    root.LoadSaveData([&] { loaded = true; });
    if (!loaded) return Fail("the load did not finish");
    std::cout << owners.dataController->BuildDocument().dump() << "\n";
    return 0;
}

int Stress(const std::string& dataDir) {
    FileSystem::SetDataFolder(dataDir);
    DataOwners owners(std::make_unique<FolderGameServices>(""));
    GameController root(owners);
    bool loaded = false;
    root.LoadSaveData([&] { loaded = true; });
    if (!loaded) return Fail("the load did not finish");
    std::cout << "ready " << Wallet::GetCount("stats.game.total", 0) << std::endl;
    while (true) {
        Wallet::Add("stats.game.total", 1);
        if (!owners.dataController->SaveGame()) return Fail("save failed");
        std::cout << "saved " << Wallet::GetCount("stats.game.total", 0) << std::endl;
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    try {
        if (args[0] == "decode" && args.size() == 2) return Decode(args[1]);
        if (args[0] == "encode" && args.size() == 3) return Encode(args[1], args[2]);
        if (args[0] == "roundtrip" && args.size() >= 2)
            return Roundtrip(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
        if (args[0] == "stress" && args.size() == 2) return Stress(args[1]);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return Usage();
}
