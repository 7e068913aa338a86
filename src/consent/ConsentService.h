#pragma once
// The consent asked for during start-up: unless it was given before (or `forceGDPR`), after
// a short wait the blurred backdrop opens, the consent dialog over it once the backdrop has
// finished opening, and consent counts as given once the dialog has closed and the backdrop
// has finished closing behind it.

#include <functional>
#include <string>

#include "platform/Lifetime.h"
#include "platform/Scheduler.h"
#include "services/IConsent.h"

namespace korvel {

class ConsentService final : public IConsent {
public:
    // The wait before the dialog, in real seconds.
    static constexpr double SHOW_DELAY = 1.5;

    // `urlSite`: where the terms and the privacy policy live.
    explicit ConsentService(std::string urlSite) : urlSite(std::move(urlSite)) {}

    void Show(bool forceGDPR, std::function<void()> done) override;
    bool IsAccept() const override;

private:
    void OpenBackdrop(std::function<void()> done);

    std::string urlSite;
    ScopedTask wait;
    Lifetime lifetime;
};

} // namespace korvel
