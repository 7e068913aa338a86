#include "ui/PopupController.h"

#include <algorithm>

#include "ui/BackButton.h"

namespace korvel {

PopupController::~PopupController() {
    // Dialogs that outlive the controller must not reach back into it.
    openViews.clear();
}

void PopupController::LoadDialogDatabase(const std::vector<AssetDictionary>& entries) {
    for (const auto& entry : entries) {
        if (pathsByKey.count(entry.assetId) || templatesByKey.count(entry.assetId)) {
            GameLog::Error(GameLog::UI(), "Dialog key given twice:", entry.assetId);
            continue;
        }
        if (entry.templateBuilder) {
            templatesByKey[entry.assetId] = entry.templateBuilder;
            continue;
        }
        pathsByKey[entry.assetId] = entry.assetPath;
        // The app keeps no templates apart from the list: one asked to be made ready
        // early is missing, and says so now rather than when it is first opened.
        if (entry.preload) GameLog::Error(GameLog::UI(), "Dialog template not found at", entry.assetPath);
    }
}

// Compares the dialog's own name with the key, so the limit of one per key holds only while
// PopupName returns the key it was opened by.
bool PopupController::IsOpen(const std::string& key) const {
    return std::any_of(openViews.begin(), openViews.end(),
                       [&key](const BasePopup* p) { return p->PopupName() == key; });
}

BasePopup* PopupController::OpenDialog(const std::string& path, PopupTemplate templateBuilder,
                                       const std::function<void(BasePopup&)>& setup) {
    if (path.empty() && !templateBuilder) return nullptr;
    // Every template of the app is linked in the list; a path leads to none.
    if (!templateBuilder) {
        GameLog::Error(GameLog::UI(), "Dialog template not found at", path);
        return nullptr;
    }
    Node* parent = holder.Get();
    if (!parent) return nullptr;
    BasePopup* popup = templateBuilder(*parent);
    if (!popup) return nullptr; // a tree without a dialog is left as made, untracked
    if (setup) setup(*popup);
    popup->OpenDialog();
    openViews.push_back(popup);
    return popup;
}

void PopupController::Close(BasePopup* dialog, bool immediately) {
    if (dialog) dialog->CloseDialog(immediately);
}

// The dialog must not be null. It leaves the list and the back handling before its node is
// destroyed, so neither is left pointing at it.
void PopupController::DestroyDialog(BasePopup* dialog) {
    RemovePopup(dialog);
    BackButton::RemoveBack(dialog);
    dialog->GetNode().Destroy();
}

void PopupController::RemovePopup(BasePopup* dialog) {
    std::erase(openViews, dialog);
}

} // namespace korvel
