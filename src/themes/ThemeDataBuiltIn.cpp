/*
 * Supplies a complete theme without touching the file system: the text is a whole themes document,
 * and BuiltIn runs it through ParseList, the same reader the file goes through. The text has to
 * stay valid JSON with a "themes" list, because ParseList returns an empty list otherwise and
 * LoadFile passes BuiltIn's result on with no further fallback. Lookups match ids exactly, so
 * "highlighted" in "buttons" and "highlight" in "ripple" must keep their different spellings.
 * Eight-digit colours carry alpha in the last pair: "#2458B829" ends in 0x29, which is 41 of 255,
 * about 16 percent.
 */
#include "themes/ThemeData.h"

namespace korvel {

namespace {
// The first theme of assets/themes.json, compiled in: the game stays readable and usable
// with its first theme's colours when the shipped file is missing, empty or broken. A test
// keeps this copy equal to the file's first theme.
constexpr const char* BUILT_IN = R"json({
 "themes": [
  {
   "themeName": "Daylight",
   "themeColors": [
    {
     "themeId": "base",
     "colorSet": [
      {
       "id": "background",
       "color": "#F4F2ED"
      },
      {
       "id": "panel",
       "color": "#FFFFFF"
      },
      {
       "id": "title",
       "color": "#1D2330"
      },
      {
       "id": "descr",
       "color": "#535B6B"
      },
      {
       "id": "general",
       "color": "#2458B8"
      },
      {
       "id": "dateActive",
       "color": "#1D2330"
      },
      {
       "id": "dateInActive",
       "color": "#808692"
      },
      {
       "id": "dateSelect",
       "color": "#FFFFFF"
      },
      {
       "id": "dateMark",
       "color": "#2458B8"
      },
      {
       "id": "cupLocked",
       "color": "#949596"
      },
      {
       "id": "separator",
       "color": "#DEDAD2"
      },
      {
       "id": "icon",
       "color": "#3A4252"
      },
      {
       "id": "navBar",
       "color": "#FFFFFF"
      },
      {
       "id": "navInactive",
       "color": "#6E7687"
      },
      {
       "id": "shade",
       "color": "#0F141E99"
      },
      {
       "id": "buttonText",
       "color": "#FFFFFF"
      },
      {
       "id": "toggleOn",
       "color": "#2458B8"
      },
      {
       "id": "toggleOff",
       "color": "#888C91"
      },
      {
       "id": "divider",
       "color": "#7E848E"
      },
      {
       "id": "default",
       "color": "#5E6676"
      },
      {
       "id": "winBackdrop",
       "color": "#2458B8"
      },
      {
       "id": "winText",
       "color": "#FFFFFF"
      },
      {
       "id": "winFlag",
       "color": "#FFFFFF"
      },
      {
       "id": "controlBorder",
       "color": "#8E8C86"
      },
      {
       "id": "warning",
       "color": "#B3261E"
      },
      {
       "id": "pillInside",
       "color": "#00000000"
      }
     ]
    },
    {
     "themeId": "game",
     "colorSet": [
      {
       "id": "grid",
       "color": "#E2DDD3"
      },
      {
       "id": "gridOutline",
       "color": "#A89F8E"
      },
      {
       "id": "tile",
       "color": "#FFFFFF"
      },
      {
       "id": "tileHint",
       "color": "#FFD24D"
      },
      {
       "id": "tileNumber",
       "color": "#1D2330"
      }
     ]
    }
   ],
   "themeSet": [
    {
     "themeId": "buttons",
     "colorSet": [
      {
       "id": "primary",
       "color": [
        {
         "id": "normal",
         "color": "#2458B8"
        },
        {
         "id": "highlighted",
         "color": "#2B66D1"
        },
        {
         "id": "pressed",
         "color": "#1C478F"
        },
        {
         "id": "selected",
         "color": "#1C478F"
        },
        {
         "id": "disabled",
         "color": "#9FB3D6"
        }
       ]
      },
      {
       "id": "secondary",
       "color": [
        {
         "id": "normal",
         "color": "#8C8A85"
        },
        {
         "id": "highlighted",
         "color": "#92908C"
        },
        {
         "id": "pressed",
         "color": "#81807B"
        },
        {
         "id": "selected",
         "color": "#81807B"
        },
        {
         "id": "disabled",
         "color": "#EEECE7"
        }
       ]
      },
      {
       "id": "tab",
       "color": [
        {
         "id": "normal",
         "color": "#FFFFFF00"
        },
        {
         "id": "highlighted",
         "color": "#2458B814"
        },
        {
         "id": "pressed",
         "color": "#2458B829"
        },
        {
         "id": "selected",
         "color": "#2458B81F"
        },
        {
         "id": "disabled",
         "color": "#FFFFFF00"
        }
       ]
      }
     ]
    },
    {
     "themeId": "ripple",
     "colorSet": [
      {
       "id": "primary",
       "color": [
        {
         "id": "normal",
         "color": "#2458B8"
        },
        {
         "id": "highlight",
         "color": "#2B66D1"
        },
        {
         "id": "ripple",
         "color": "#FFFFFF55"
        }
       ]
      },
      {
       "id": "list",
       "color": [
        {
         "id": "normal",
         "color": "#FFFFFF"
        },
        {
         "id": "highlight",
         "color": "#F0EDE6"
        },
        {
         "id": "ripple",
         "color": "#2458B833"
        }
       ]
      }
     ]
    },
    {
     "themeId": "gradient",
     "colorSet": [
      {
       "id": "header",
       "color": [
        {
         "id": "0",
         "color": "#FFFFFF"
        },
        {
         "id": "1",
         "color": "#F4F2ED"
        }
       ]
      },
      {
       "id": "card",
       "color": [
        {
         "id": "0",
         "color": "#2458B8"
        },
        {
         "id": "1",
         "color": "#3F74D6"
        }
       ]
      }
     ]
    }
   ]
  }
 ]
})json";
} // namespace

// Hands out the text itself, which has static storage: the pointer stays valid for the whole run
// and the caller must not free it. The outer object with its "themes" list is included, so the
// text can go to ParseList as it is.
const char* ThemeData::BuiltInText() {
    return BUILT_IN;
}

// Parses the text anew on each call and returns a list the caller owns, so changing one result
// does not affect the next. The list holds one theme, at index 0: if the settings store still has
// 2, ThemeController::ClampIndex(2, 1) gives 0, and since reading does not rewrite the store, the
// 2 counts again once a longer list is loaded. As a lookup example, FindSet("buttons"),
// Find("tab") and Find("pressed") lead to "#2458B829", while "highlight" as the state finds none.
std::vector<ThemeData> ThemeData::BuiltIn() {
    // ParseList takes a std::string, so the literal is copied before parsing.
    return ParseList(BUILT_IN);
}

} // namespace korvel
