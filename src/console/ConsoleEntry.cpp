/*
 * Puts a tap receiver on dialog titles and turns a finished streak into the code pad. AddTo swaps
 * a dialog's template builder for one that calls the former and then adds the component, so it has
 * to run before that dialog is built. The setting is read anew at the end of each streak.
 */
#include "console/ConsoleEntry.h"

#include "console/ConsoleCodePopup.h"
#include "log/GameLog.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/SettingsStore.h"
#include "ui/BasePopup.h"
#include "ui/Popup.h"

namespace korvel {

void ConsoleEntry::AddTo(std::vector<AssetDictionary>& dialogs, const std::vector<Title>& titles) {
    for (const Title& title : titles)
        for (AssetDictionary& entry : dialogs) {
            if (entry.assetId != title.dialog || !entry.templateBuilder) continue;
            // The former builder is moved into the new one before the assignment, and the title is
            // copied, so the wrapper does not depend on the titles list.
            entry.templateBuilder = [build = std::move(entry.templateBuilder), title](Node& holder) {
                BasePopup* popup = build(holder);
                Node* node = popup ? popup->GetNode().FindRelative(title.path) : nullptr;
                if (node)
                    node->Add<ConsoleEntry>();
                else if (popup)
                    GameLog::Error(GameLog::UI(), "Console", "no title", title.path, "in", title.dialog);
                return popup;
            };
        }
}

void ConsoleEntry::OnPointerClick(const PointerEvent&) {
    Engine* engine = Engine::Current();
    if (!engine || !streak.Tap(engine->UnscaledTime())) return;
    std::optional<std::string> code = ConsoleAccess::ConfiguredCode(SettingsStore::Current());
    if (!code) return;
    Popup::OpenByType<ConsoleCodePopup>([&code](ConsoleCodePopup& pad) { pad.Setup(*code); });
}

} // namespace korvel
