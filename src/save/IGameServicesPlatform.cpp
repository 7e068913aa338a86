/*
 * Gives fixed names to sign-in and saved-game statuses. The returned pointers are string literals,
 * so callers may keep them and must not free them.
 */
#include "save/IGameServicesPlatform.h"

namespace korvel {

const char* SignInStatusName(SignInStatus status) {
    switch (status) {
    case SignInStatus::Success:
        return "Success";
    case SignInStatus::Canceled:
        return "Canceled";
    case SignInStatus::NotAuthenticated:
        return "NotAuthenticated";
    case SignInStatus::NetworkError:
        return "NetworkError";
    case SignInStatus::InternalError:
        return "InternalError";
    }
    // Reached only by a value outside the enumerators, such as one cast from 9; having no default
    // label lets compilers warn when a new status has no case.
    return "Unknown";
}

const char* SavedGameRequestStatusName(SavedGameRequestStatus status) {
    switch (status) {
    case SavedGameRequestStatus::Success:
        return "Success";
    case SavedGameRequestStatus::AuthenticationError:
        return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError:
        return "BadInputError";
    case SavedGameRequestStatus::TimeoutError:
        return "TimeoutError";
    case SavedGameRequestStatus::InternalError:
        return "InternalError";
    }
    return "Unknown";
}

} // namespace korvel
