#pragma once
// Where the looks tests leave their pictures for a person to open: <build>/looks/NAME.png.

#include <filesystem>
#include <string>

namespace korvel {

inline std::string LooksFile(const std::string& name) {
    const std::string folder = std::string(KORVEL_BINARY_DIR) + "/looks";
    std::filesystem::create_directories(folder);
    return folder + "/" + name + ".png";
}

} // namespace korvel
