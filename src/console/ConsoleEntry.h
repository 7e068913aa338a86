#pragma once
// The developer console's hidden way in, on a dialog's title: a quick streak of taps opens
// the access-code pad, but only when the device has an access code set; otherwise the taps
// do nothing at all. The title looks and behaves as before.

#include <string>
#include <vector>

#include "console/ConsoleAccess.h"
#include "platform/Component.h"
#include "platform/PointerReceiver.h"
#include "ui/AssetDictionary.h"

namespace korvel {

class ConsoleEntry final : public Component, public IPointerReceiver {
public:
    // Which dialog's node takes the taps: its type name and the node's path under its root.
    struct Title {
        std::string dialog;
        std::string path;
    };

    // Wraps the templates of the named dialogs so that each built dialog carries the entry
    // on its title (a title that is missing is logged).
    static void AddTo(std::vector<AssetDictionary>& dialogs, const std::vector<Title>& titles);

    bool IsRaycastTarget() const override { return enabled; }
    bool TakesPress() const override { return true; }
    void OnPointerClick(const PointerEvent&) override;

private:
    TapStreak streak;
};

} // namespace korvel
