#pragma once

#include "themes/ThemeRecolor.h"

namespace korvel {

// Switches behaviours and objects on and off per theme; entries of other themes are left alone.
class ChangeThemeComponents : public ThemeRecolor {
public:
    struct ComponentActive {
        int themeIndex = 0;
        std::vector<ThemeTarget> onComponents, offComponents;
        std::vector<NodeRef> onObjects, offObjects;
    };
    std::vector<ComponentActive> components;

protected:
    void ApplyTheme(int index) override;
};

} // namespace korvel
