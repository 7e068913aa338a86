/*
 * Keeps dialog builders in one process-wide map keyed by path; registering a path again replaces
 * its builder, and a lookup returns a copy.
 */
#include "ui/PopupTemplates.h"

#include <map>

namespace korvel {

namespace {
// Built on first use, so a registration made during static initialisation still finds a ready map.
std::map<std::string, PopupTemplate>& Registry() {
    static std::map<std::string, PopupTemplate> registry;
    return registry;
}
} // namespace

void PopupTemplates::Register(const std::string& path, PopupTemplate builder) {
    Registry()[path] = std::move(builder);
}

PopupTemplate PopupTemplates::Load(const std::string& path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? PopupTemplate{} : it->second;
}

void PopupTemplates::Unregister(const std::string& path) {
    Registry().erase(path);
}

} // namespace korvel
