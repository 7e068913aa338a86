#pragma once
// Colors images and texts with one theme colour (other kinds among its graphics are left
// alone: shadows and transitions belong to ChangeThemeSub); with themeChange false it keeps
// the authored theme whatever the player picks.

#include "themes/ThemeRecolor.h"

namespace korvel {

class ChangeThemeGraphic : public ThemeRecolor {
public:
    std::vector<ThemeTarget> graphics;
    std::string dataId = "base";
    std::string id;
    bool themeChange = true;

    // Gives the graphic on `node` another colour of its theme group, now and on every later
    // theme change; a node without one is left alone.
    static void Recolor(Node& node, const std::string& key);

protected:
    void ApplyTheme(int index) override;
    bool FollowsChanges() const override { return themeChange; }
};

} // namespace korvel
