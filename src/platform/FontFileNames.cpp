// The font locator's name rules, the same for the desktop's fontconfig search and the page's
// packaged fonts.

#include "platform/FontLocator.h"

namespace korvel {

std::string FontLocator::FileStem(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string FontLocator::FindByFileName(const std::string& stem, const std::vector<std::string>& paths) {
    for (const auto& path : paths)
        if (FileStem(path) == stem) return path;
    return {};
}

} // namespace korvel
