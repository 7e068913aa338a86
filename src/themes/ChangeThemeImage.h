#pragma once
// Swaps an image's picture per theme; a theme without its own picture keeps the current one.

#include "themes/ThemeRecolor.h"

namespace korvel {

class Image;

class ChangeThemeImage : public ThemeRecolor {
public:
    struct Target {
        int themeIndex = 0;
        std::string sprite;
    };
    std::vector<Target> components;
    ThemeTarget image;

protected:
    void ApplyTheme(int index) override;
};

} // namespace korvel
