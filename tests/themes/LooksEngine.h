#pragma once
// A headless engine on the virtual clock in a fresh temporary data folder, for the looks,
// languages and sound tests.

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"

namespace korvel {

class LooksEngine {
public:
    LooksEngine() {
        std::random_device random;
        folder =
            (std::filesystem::temp_directory_path() / ("korvel-looks-" + std::to_string(random()))).string();
        std::filesystem::create_directories(folder);
        EngineOptions options;
        options.dataFolder = folder;
        engine = std::make_unique<Engine>(options);
    }
    ~LooksEngine() {
        engine.reset();
        FileSystem::ClearDataFolder();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    LooksEngine(const LooksEngine&) = delete;
    LooksEngine& operator=(const LooksEngine&) = delete;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->Step();
    }
    SettingsStore& Settings() { return engine->Settings(); }
    Engine& Get() { return *engine; }
    // The settings file as a fresh store reads it from disk.
    int StoredInt(const std::string& key, int def) {
        SettingsStore fresh(engine->Settings().Path());
        return fresh.GetInt(key, def);
    }

    std::string folder;
    std::unique_ptr<Engine> engine;
};

} // namespace korvel
