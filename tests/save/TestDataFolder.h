#pragma once
// A temporary folder that is also the data folder while it lives.

#include "platform/FileSystem.h"
#include "support/TempFolder.h"

namespace korvel {

class TestDataFolder {
public:
    TestDataFolder() { FileSystem::SetDataFolder(folder.Path()); }
    ~TestDataFolder() { FileSystem::ClearDataFolder(); }
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;

    std::string Path() const { return folder.Path(); }
    std::string File(const std::string& name) const { return folder.File(name); }

private:
    TempFolder folder;
};

} // namespace korvel
