// Fuzzes the settings store's reading of its file: the bytes are the file's contents. Reading
// must never throw or crash, whatever the file holds; a store read from any file must take a
// value, save and read it back.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/FileSystem.h"
#include "platform/LogStream.h"
#include "platform/SettingsStore.h"

using namespace korvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // One folder per process: several fuzzing jobs run side by side.
    static const std::string folder = [] {
        LogStream::SetConsoleEcho(false);
        auto path =
            std::filesystem::temp_directory_path() / ("korvel-settings-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    const std::string path = FileSystem::Join(folder, SettingsStore::FILE_NAME);
    FileSystem::Delete(path + ".corrupt");
    if (!FileSystem::WriteText(path, std::string(reinterpret_cast<const char*>(bytes), size))) std::abort();

    SettingsStore store(path);
    for (const char* key : {"sound", "theme", "music", "vibration", "locale", ""}) {
        (void)store.GetInt(key, 7);
        (void)store.GetFloat(key, 0.5f);
        (void)store.GetString(key, "x");
        (void)store.HasKey(key);
    }
    store.SetInt("sound", 1);
    store.SetString("theme", "dark");
    if (!store.Save()) std::abort();
    SettingsStore again(path);
    if (again.GetInt("sound", 0) != 1 || again.GetString("theme") != "dark") std::abort();
    return 0;
}
