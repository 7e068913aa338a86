#pragma once
// The player's consent to the privacy terms, asked for during start-up.

#include <functional>

namespace korvel {

class IConsent {
public:
    virtual ~IConsent() = default;

    // Asks for consent unless it was given before (always when `forceGDPR`); `done` runs
    // once it is given.
    virtual void Show(bool forceGDPR, std::function<void()> done) = 0;
    virtual bool IsAccept() const = 0;
};

} // namespace korvel
