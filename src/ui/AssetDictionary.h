#pragma once
// One entry of the dialog database: a dialog's key (its class name) and its template,
// linked directly, or where its template is found. The app's list is written in C++
// beside the root (app/DialogList.cpp), one line per dialog:
//   AssetDictionary::Of<SettingsPopup>()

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

    // The entry of dialog class T: its TYPE_NAME and its builder (T::Build unless given).
    template <class T> static AssetDictionary Of(PopupTemplate builder = &T::Build) {
        return {T::TYPE_NAME, {}, 0, std::move(builder), false};
    }
};

} // namespace korvel
