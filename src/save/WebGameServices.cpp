/*
 * Turns saved-game, sign-in and score requests into calls on a bridge and translates the bridge's
 * answers into the game's statuses. Sign-in comes first: until it succeeds, slot and score
 * requests are refused without asking the bridge. Opening a slot fetches metadata and bytes
 * together and parks the bytes in the shared state, where the read that follows picks them up.
 * Callbacks hold that state weakly or not at all and never hold this object, so a late answer
 * still reaches the caller after it is destroyed.
 */
#include "save/WebGameServices.h"

#include "core/SaveText.h"
#include "log/GameLog.h"

namespace korvel {

namespace {

void LogFailure(const char* what, const BridgeAnswer& answer) {
    GameLog::Print(GameLog::CLOUD(), what, BridgeStatusName(answer.status), answer.error);
}

} // namespace

// A null bridge is replaced by one with no platform behind it, so the other methods can use the
// pointer unchecked.
WebGameServices::WebGameServices(std::unique_ptr<GameServicesBridge> given)
    : bridge(given ? std::move(given) : std::make_unique<NoGameServicesBridge>()) {}

WebGameServices::~WebGameServices() = default;

SignInStatus WebGameServices::SignInStatusOf(BridgeStatus status) {
    switch (status) {
    case BridgeStatus::Ok:
        return SignInStatus::Success;
    case BridgeStatus::Cancelled:
        return SignInStatus::Canceled;
    case BridgeStatus::NotSignedIn:
        return SignInStatus::NotAuthenticated;
    case BridgeStatus::NetworkError:
        return SignInStatus::NetworkError;
    // Listed rather than left to a default label, so that compilers can point out a new bridge
    // status that has no mapping; these share the internal error below.
    case BridgeStatus::NotAvailable:
    case BridgeStatus::NotFound:
    case BridgeStatus::Failed:
        break;
    }
    return SignInStatus::InternalError;
}

// Coarser than the sign-in mapping: a cancelled request counts as an authentication error and a
// network error as a timeout. BadInputError never comes from here.
SavedGameRequestStatus WebGameServices::RequestStatusOf(BridgeStatus status) {
    switch (status) {
    case BridgeStatus::Ok:
        return SavedGameRequestStatus::Success;
    case BridgeStatus::NotSignedIn:
    case BridgeStatus::Cancelled:
        return SavedGameRequestStatus::AuthenticationError;
    case BridgeStatus::NetworkError:
        return SavedGameRequestStatus::TimeoutError;
    case BridgeStatus::NotAvailable:
    case BridgeStatus::NotFound:
    case BridgeStatus::Failed:
        break;
    }
    return SavedGameRequestStatus::InternalError;
}

void WebGameServices::Authenticate(SignInInteractivity mode, SignInCallback callback) {
    std::weak_ptr<State> weak = state;
    // Both prompting modes look the same to the bridge; only NoPrompt asks for a silent attempt.
    bridge->SignIn(mode != SignInInteractivity::NoPrompt,
                   [weak, callback](const BridgeAnswer& answer, const std::string& player) {
                       if (auto live = weak.lock()) {
                           // A failed attempt also ends an earlier signed-in state and clears the
                           // name, so later slot calls are refused until a sign-in succeeds.
                           live->signedIn = answer.Ok();
                           live->player = answer.Ok() ? player : "";
                       }
                       if (!answer.Ok()) LogFailure("Sign-in", answer);
                       if (callback) callback(SignInStatusOf(answer.status));
                   });
}

void WebGameServices::OpenWithLongestPlaytime(const std::string& filename, OpenCallback callback) {
    if (!state->signedIn) {
        callback(SavedGameRequestStatus::AuthenticationError, std::nullopt);
        return;
    }
    // One slot per name: there are no conflicting versions to choose from.
    std::weak_ptr<State> weak = state;
    bridge->ReadSlot(filename, [weak, filename, callback](const BridgeAnswer& answer, const BridgeSlot& slot) {
        SavedGameMetadata game;
        // The version is simply the slot's name here; reading later matches the parked bytes by
        // it.
        game.filename = game.version = filename;
        // Must be tested before the general failure check, since a missing slot is a valid, empty
        // save and not an error.
        if (answer.status == BridgeStatus::NotFound) {
            // A slot never written: no played time, and no bytes to read.
            if (auto live = weak.lock()) live->opened.emplace(filename, std::string());
            callback(SavedGameRequestStatus::Success, game);
            return;
        }
        if (!answer.Ok()) {
            LogFailure("Open slot", answer);
            callback(RequestStatusOf(answer.status), std::nullopt);
            return;
        }
        // Checked before anything is parked, so bytes served from the state are already within the
        // limit. A slot of exactly MAX_BYTES is accepted.
        if (slot.bytes.size() > SaveText::MAX_BYTES) {
            GameLog::Error(GameLog::CLOUD(), "Open slot", filename, "is larger than a save may be; left unread");
            callback(SavedGameRequestStatus::InternalError, std::nullopt);
            return;
        }
        game.totalTimePlayedSeconds = slot.playedSeconds;
        game.description = slot.description;
        // Replaces whatever an earlier open left: only one slot is held at a time, and opening a
        // second name makes a read of the first go back to the bridge.
        if (auto live = weak.lock()) live->opened.emplace(filename, slot.bytes);
        callback(SavedGameRequestStatus::Success, game);
    });
}

void WebGameServices::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
    if (!state->signedIn) {
        callback(SavedGameRequestStatus::AuthenticationError, {});
        return;
    }
    // Parked bytes serve one read. After opening "data_cloud", the first read of it is answered
    // from here and the next one asks the bridge again.
    if (state->opened && state->opened->first == game.version) {
        std::string bytes = std::move(state->opened->second);
        // Cleared before the callback runs, so a callback that opens or reads again does not meet
        // the moved-out bytes.
        state->opened.reset();
        callback(SavedGameRequestStatus::Success, std::move(bytes));
        return;
    }
    bridge->ReadSlot(game.version, [callback](const BridgeAnswer& answer, const BridgeSlot& slot) {
        // Matches what opening does with a missing slot: success with no bytes.
        if (answer.status == BridgeStatus::NotFound) return callback(SavedGameRequestStatus::Success, {});
        if (!answer.Ok()) {
            LogFailure("Read slot", answer);
            return callback(RequestStatusOf(answer.status), {});
        }
        if (slot.bytes.size() > SaveText::MAX_BYTES) {
            GameLog::Error(GameLog::CLOUD(), "Read slot: larger than a save may be; left unread");
            return callback(SavedGameRequestStatus::InternalError, {});
        }
        callback(SavedGameRequestStatus::Success, slot.bytes);
    });
}

void WebGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                   const std::string& bytes, CommitCallback callback) {
    if (!state->signedIn) {
        callback(SavedGameRequestStatus::AuthenticationError, std::nullopt);
        return;
    }
    state->opened.reset(); // what an open read is no longer the slot
    BridgeSlot slot{bytes, update.totalTimePlayedSeconds, update.description};
    // Built before the request and captured by value, so a successful commit answers with the
    // figures that were sent, without reading the slot back.
    SavedGameMetadata written;
    written.filename = written.version = game.filename;
    written.totalTimePlayedSeconds = update.totalTimePlayedSeconds;
    written.description = update.description;
    bridge->WriteSlot(game.filename, slot, [callback, written](const BridgeAnswer& answer) {
        if (!answer.Ok()) {
            LogFailure("Commit slot", answer);
            callback(RequestStatusOf(answer.status), std::nullopt);
            return;
        }
        callback(SavedGameRequestStatus::Success, written);
    });
}

void WebGameServices::Delete(const SavedGameMetadata& game) {
    if (!state->signedIn) return;
    // Dropped before the bridge answers, so a later read cannot return the deleted slot's bytes
    // from the state; if the deletion fails, that read just fetches them again.
    state->opened.reset();
    bridge->DeleteSlot(game.filename, [name = game.filename](const BridgeAnswer& answer) {
        // A slot that is already gone counts as deleted and is not logged.
        if (!answer.Ok() && answer.status != BridgeStatus::NotFound) {
            GameLog::Error(GameLog::CLOUD(), "Delete", "Could not delete", name, BridgeStatusName(answer.status),
                           answer.error);
        }
    });
}

void WebGameServices::ReportScore(int64_t score, const std::string& leaderboardId, ScoreCallback callback) {
    if (!state->signedIn) {
        callback(false);
        return;
    }
    bridge->SubmitScore(leaderboardId, score, [callback](const BridgeAnswer& answer) {
        if (!answer.Ok()) LogFailure("Report score", answer);
        callback(answer.Ok());
    });
}

bool WebGameServices::ShowLeaderboardUI() {
    // When signed out the bridge is not asked at all.
    return state->signedIn && bridge->ShowLeaderboard("");
}

} // namespace korvel
