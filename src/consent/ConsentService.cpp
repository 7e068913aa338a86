/*
 * Runs the consent step of start-up and calls the given callback when it is over, at once if
 * nothing needs asking. Otherwise control passes from a delayed task to the backdrop's onOpen,
 * then the dialog's onClose, then the backdrop's onClose, each step started by the one before it.
 * The dialog stores the acceptance itself, so nothing here writes the flag.
 */
#include "consent/ConsentService.h"

#include <memory>

#include "consent/GDPRBlurPopup.h"
#include "consent/GdprPopup.h"
#include "log/GameLog.h"
#include "platform/Engine.h"
#include "ui/Popup.h"

namespace korvel {

bool ConsentService::IsAccept() const {
    return GdprPopup::IsAccept();
}

void ConsentService::Show(bool forceGDPR, std::function<void()> done) {
    GameLog::Print(GameLog::LOADING(), "GDPR", "Show");
    auto finish = [done] {
        GameLog::Print(GameLog::LOADING(), "GDPR", "Done");
        if (done) done();
    };
    if (!forceGDPR && IsAccept()) return finish();
    Engine* engine = Engine::Current();
    if (!engine || !PopupController::Instance()) {
        // Nothing to show it on: start-up goes on, and the next start with an interface asks.
        GameLog::Error(GameLog::LOADING(), "GDPR", "no dialogs to ask with; not asked");
        return finish();
    }
    // The task captures this, which is why the service's lifetime is handed over with it.
    wait = engine->GetScheduler().Delay(
        SHOW_DELAY, true, [this, finish] { OpenBackdrop(finish); }, lifetime);
}

void ConsentService::OpenBackdrop(std::function<void()> done) {
    // The popup callbacks run later and hold this copy, so they never reach back into the service.
    std::string site = urlSite;
    Popup::OpenByType<GDPRBlurPopup>([site, done](GDPRBlurPopup& backdrop) {
        NodeRef backdropNode(backdrop.GetNode());
        backdrop.onOpen.Subscribe(Owner(backdrop), [site, backdropNode] {
            Popup::OpenByType<GdprPopup>([site, backdropNode](GdprPopup& dialog) {
                dialog.urlSite = site;
                dialog.onClose.Subscribe([backdropNode] {
                    GameLog::Print(GameLog::LOADING(), "GDPR", "Accept");
                    Node* node = backdropNode.Get();
                    if (auto* blur = node ? node->Get<GDPRBlurPopup>() : nullptr) blur->CloseDialog(false);
                });
            });
        });
        backdrop.onClose.Subscribe(Owner(backdrop), [done] { done(); });
    });
}

} // namespace korvel
