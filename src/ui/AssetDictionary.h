#pragma once
// One entry of the dialog database: a dialog's key (its class name), where its template
// is found, and whether to make it ready at start-up. The app's list is
// assets/popups.json: {"popups": [{"assetId": "AlertPopup", "assetPath": "popups/AlertPopup",
// "preload": false}, …]}.

#include <functional>
#include <string>
#include <vector>

namespace korvel {

class Node;
class BasePopup;

// A dialog template: builds the dialog's node tree under `holder` and hands back its
// dialog component (null when the tree has none).
using PopupTemplate = std::function<BasePopup*(Node& holder)>;

struct AssetDictionary {
    std::string assetId;
    std::string assetPath;
    int poolCount = 0;             // not used by the dialogs
    PopupTemplate templateBuilder; // linked directly (wins over the path)
    bool preload = false;

    // Reads the list; a missing or malformed file, or a bad entry, is logged and skipped.
    static std::vector<AssetDictionary> LoadFile(const std::string& path);
    static std::vector<AssetDictionary> Parse(const std::string& json, const std::string& source);
    // The app's own list (assets/popups.json).
    static std::string DefaultPath();
};

} // namespace korvel
