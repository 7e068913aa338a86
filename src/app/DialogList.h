#pragma once
// Every dialog of the app by its type name, each with its builder: a new dialog is its
// class and one line in DialogList.cpp. Scripts and openers find a dialog by the name.

#include <functional>
#include <vector>

#include "console/DeveloperConsolePopup.h"
#include "ui/AssetDictionary.h"

namespace korvel {

class IAboutDialog;

// What the dialogs' builders link to.
struct DialogLinks {
    IAboutDialog* about = nullptr;
    std::function<void()> openTutorial;
    // What the developer console reads.
    ConsoleSources console;
};

std::vector<AssetDictionary> DialogList(const DialogLinks& links);

} // namespace korvel
