#pragma once
// No consent dialog: consent counts as given and start-up goes on at once.

#include "services/IConsent.h"

namespace korvel {

class NullConsent final : public IConsent {
public:
    void Show(bool, std::function<void()> done) override {
        if (done) done();
    }
    bool IsAccept() const override { return true; }
};

} // namespace korvel
