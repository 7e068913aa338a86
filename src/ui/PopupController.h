#pragma once
// The registry of dialog templates and the list of open dialogs (opening order, newest
// last). Dialogs are made from their template under `holder` when opened, at most one per
// key, and destroyed once they have closed.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "log/GameLog.h"
#include "ui/AssetDictionary.h"
#include "ui/BasePopup.h"
#include "ui/SceneInstance.h"

namespace korvel {

class PopupController : public SceneInstance<PopupController> {
public:
    static constexpr const char* TYPE_NAME = "PopupController";

    explicit PopupController(Node& holder) : holder(holder) {}
    ~PopupController();

    NodeRef holder;
    std::map<std::string, std::string> pathsByKey;
    std::map<std::string, PopupTemplate> templatesByKey;

    // A key given twice keeps the first entry and is logged.
    void LoadDialogDatabase(const std::vector<AssetDictionary>& entries);

    template <class T> void OpenByType(std::function<void(T&)> callback = {}) {
        std::string key = T::TYPE_NAME;
        if (IsOpen(key)) return;
        if (!Knows(key)) {
            GameLog::Error(GameLog::UI(), "Not Found Popup:", key);
            return;
        }
        OpenByName<T>(key, std::move(callback));
    }
    template <class T> void OpenByName(const std::string& key, std::function<void(T&)> callback = {}) {
        if (IsOpen(key)) return;
        auto path = pathsByKey.find(key);
        auto linked = templatesByKey.find(key);
        OpenDialog(path == pathsByKey.end() ? std::string() : path->second,
                   linked == templatesByKey.end() ? PopupTemplate{} : linked->second,
                   [&callback](BasePopup& popup) {
                       T* typed = popup.GetNode().template Get<T>();
                       if (callback && typed) callback(*typed);
                   });
    }
    // Makes the dialog from the template (or the one at `path`), lets `setup` see it, and
    // starts its opening. Null when nothing opened.
    BasePopup* OpenDialog(const std::string& path, PopupTemplate templateBuilder,
                          const std::function<void(BasePopup&)>& setup);

    template <class T> void CloseByType(bool immediately = false) {
        // A dialog closed at once leaves the list while it is walked: walk a copy.
        std::vector<BasePopup*> snapshot = openViews;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
            if (IsListed(*it) && (*it)->GetNode().template Get<T>()) Close(*it, immediately);
    }
    template <class T> T* GetByType() const {
        for (BasePopup* popup : openViews)
            if (T* typed = popup->GetNode().template Get<T>()) return typed;
        return nullptr;
    }

    void Close(BasePopup* dialog, bool immediately);
    void DestroyDialog(BasePopup* dialog);
    void RemovePopup(BasePopup* dialog);
    const std::vector<BasePopup*>& GetPopups() const { return openViews; }

private:
    bool IsOpen(const std::string& key) const;
    bool IsListed(const BasePopup* dialog) const {
        return std::find(openViews.begin(), openViews.end(), dialog) != openViews.end();
    }
    bool Knows(const std::string& key) const { return pathsByKey.count(key) || templatesByKey.count(key); }

    std::vector<BasePopup*> openViews;
    CurrentInstance<PopupController> registration{this};
};

} // namespace korvel
