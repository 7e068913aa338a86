#pragma once
// The dialog templates the app's resources hold, by path ("popups/AlertPopup"): the C++
// builder functions of the dialogs, registered once by whoever defines them.

#include <string>

#include "ui/AssetDictionary.h"

namespace korvel {

class PopupTemplates {
public:
    static void Register(const std::string& path, PopupTemplate builder);
    // Empty when nothing is registered at the path.
    static PopupTemplate Load(const std::string& path);
    static void Unregister(const std::string& path);
};

} // namespace korvel
