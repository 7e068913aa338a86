#include "about/AboutDialog.h"

#include <memory>

#include "ui/Popup.h"

namespace korvel {

AboutDialog::AboutDialog(AboutLinks given) : links(std::move(given)) {
    // A sign-in answer that arrives after the app's root is gone reloads nothing.
    if (links.reload) {
        std::weak_ptr<void> self = lifetime.Weak();
        links.reload = [self, reload = std::move(links.reload)] {
            if (!self.expired()) reload();
        };
    }
}

void AboutDialog::Open() {
    AboutLinks given = links;
    Popup::OpenByType<PersonalPopup>([given](PersonalPopup& popup) { popup.Setup(given); });
}

} // namespace korvel
