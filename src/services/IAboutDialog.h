#pragma once
// The about and account dialog the settings dialog links to.

namespace korvel {

class IAboutDialog {
public:
    virtual ~IAboutDialog() = default;

    // False: the settings dialog leaves its about row out.
    virtual bool IsAvailable() const = 0;
    virtual void Open() = 0;
};

} // namespace korvel
