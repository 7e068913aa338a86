#pragma once
// Shortcuts to the current theme's colours for the game elements built in code. Transparent
// black when there is no theme controller or the theme lacks the colour.

#include "themes/ThemeColor.h"

namespace korvel {

class ThemeDataColors {
public:
    static ThemeColor General();      // base "general"
    static ThemeColor Descr();        // base "descr"
    static ThemeColor Title();        // base "title"
    static ThemeColor Background();   // base "background"
    static ThemeColor OutlineColor(); // game "gridOutline"
    static ThemeColor GridColor();    // game "grid"
    static ThemeColor TileColor();    // game "tile"
    static ThemeColor HintColor();    // game "tileHint"
    static ThemeColor NumberColor();  // game "tileNumber"
};

} // namespace korvel
