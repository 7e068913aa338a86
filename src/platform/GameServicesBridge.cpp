/*
 * Turns bridge statuses into text and supplies the bridge used outside browser builds. Each
 * request there runs its callback before returning, so a caller must have its own state ready
 * before it asks.
 */
#include "platform/GameServicesBridge.h"

namespace korvel {

const char* BridgeStatusName(BridgeStatus status) {
    switch (status) {
    case BridgeStatus::Ok:
        return "Ok";
    case BridgeStatus::NotAvailable:
        return "NotAvailable";
    case BridgeStatus::NotSignedIn:
        return "NotSignedIn";
    case BridgeStatus::Cancelled:
        return "Cancelled";
    case BridgeStatus::NetworkError:
        return "NetworkError";
    case BridgeStatus::NotFound:
        return "NotFound";
    case BridgeStatus::Failed:
        return "Failed";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new status has no name here.
    return "Failed";
}

void NoGameServicesBridge::SignIn(bool, SignInDone done) {
    if (done) done(Refusal(), "");
}

void NoGameServicesBridge::ReadSlot(const std::string&, SlotDone done) {
    if (done) done(Refusal(), {});
}

void NoGameServicesBridge::WriteSlot(const std::string&, const BridgeSlot&, Done done) {
    if (done) done(Refusal());
}

void NoGameServicesBridge::DeleteSlot(const std::string&, Done done) {
    if (done) done(Refusal());
}

void NoGameServicesBridge::SubmitScore(const std::string&, int64_t, Done done) {
    if (done) done(Refusal());
}

#ifndef __EMSCRIPTEN__
// Excluded under Emscripten because the page's back end defines this same function there, and two
// definitions would clash at link time.
std::unique_ptr<GameServicesBridge> GameServicesBridge::ForThisBuild() {
    return std::make_unique<NoGameServicesBridge>();
}
#endif

} // namespace korvel
