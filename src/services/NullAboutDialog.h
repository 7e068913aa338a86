#pragma once
// No about dialog: the settings dialog shows no about row.

#include "services/IAboutDialog.h"

namespace korvel {

class NullAboutDialog final : public IAboutDialog {
public:
    bool IsAvailable() const override { return false; }
    void Open() override {}
};

} // namespace korvel
