#pragma once
// Colors any kind of element with one theme colour: images and texts directly, other
// kinds through IThemeColorTarget.

#include "themes/ThemeRecolor.h"

namespace korvel {

class ChangeThemeSub : public ThemeRecolor {
public:
    std::vector<ThemeTarget> graphics;
    std::string dataId = "base";
    std::string id;

    // Switches to another key and applies it at once.
    void ForceChangeColor(const std::string& newId);

protected:
    void ApplyTheme(int index) override;
};

} // namespace korvel
