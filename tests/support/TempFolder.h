#pragma once
// A fresh folder under the system temp folder, removed with everything in it at the end.

#include <filesystem>
#include <random>
#include <string>

namespace korvel {

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("korvel-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return path.string(); }
    std::string File(const std::string& name) const { return (path / name).string(); }

private:
    std::filesystem::path path;
};

} // namespace korvel
