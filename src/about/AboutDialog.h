#pragma once
// The about dialog as the settings dialog reaches it: always there; opening it opens the
// about and account dialog with what the app gave.

#include <functional>

#include "about/PersonalPopup.h"
#include "platform/Lifetime.h"
#include "services/IAboutDialog.h"

namespace korvel {

class AboutDialog final : public IAboutDialog {
public:
    explicit AboutDialog(AboutLinks links);

    bool IsAvailable() const override { return true; }
    void Open() override;

private:
    AboutLinks links;
    Lifetime lifetime;
};

} // namespace korvel
