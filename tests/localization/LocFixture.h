#pragma once
// A small set of string tables beside these tests: en, de, nl (a locale the game does not
// list), zh-Hant and one broken file.

#include <string>

namespace korvel::LocFixture {

inline std::string Folder() {
    return std::string(KORVEL_SOURCE_ASSETS) + "/../tests/localization/tables";
}

} // namespace korvel::LocFixture
