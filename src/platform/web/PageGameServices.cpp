/*
 * Carries the game's requests to the page's JavaScript and brings the answers back to their
 * callbacks. Each request method hands Send a record with its callback; Send files it under a
 * fresh id and passes that id to the page. The answer comes in through korvel_games_answer, which
 * copies it into a queue and runs no callback. DeliverAnswers later empties the queue, matches ids
 * to records and runs the callbacks. IsAvailable and ShowLeaderboard skip this path and ask the
 * page directly.
 */
#include "platform/web/PageGameServices.h"

#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "platform/LogStream.h"

namespace korvel {

namespace {

// One request on its way: what it was, and whichever callback answers it.
struct Request {
    std::string what;
    // At most one of the three callbacks is set, according to the method that sent the request;
    // delivery skips the empty ones.
    GameServicesBridge::Done done;
    GameServicesBridge::SignInDone signedIn;
    GameServicesBridge::SlotDone slotRead;
};

struct Answer {
    int id = 0;
    BridgeAnswer answer;
    std::string player;
    BridgeSlot slot;
};

std::map<int, Request>& Requests() {
    static std::map<int, Request> requests;
    return requests;
}

std::vector<Answer>& Arrived() {
    static std::vector<Answer> arrived;
    return arrived;
}

int nextId = 1;

// clang-format off
EM_JS(int, KorvelGamesAvailable, (), {
    return (Module.korvelGames && Module.korvelGames.available()) ? 1 : 0;
});

// Sends one request to the page; its promise's answer comes back through
// korvel_games_answer. A page without the bridge, or a promise that fails, answers "failed".
EM_JS(void, KorvelGamesSend, (int id, const char* op, const char* name, const unsigned char* bytes, int length,
                              double played, const char* description, double score, int mayPrompt), {
    var answer = function(a) {
        // A promise that resolves with nothing becomes an empty object, which the fallbacks below
        // turn into status "failed", empty texts, no bytes and 0 seconds.
        a = a || {};
        var text = function(s) {
            s = String(s === undefined || s === null ? '' : s);
            // lengthBytesUTF8 leaves out the closing zero, hence the + 1: "abc" takes 4 bytes.
            var size = lengthBytesUTF8(s) + 1, p = _malloc(size);
            stringToUTF8(s, p, size);
            return p;
        };
        // Anything but a Uint8Array, a plain array included, counts as no bytes.
        var data = a.bytes instanceof Uint8Array ? a.bytes : new Uint8Array(0);
        var buffer = _malloc(Math.max(1, data.length));
        HEAPU8.set(data, buffer);
        var error = text(a.error), player = text(a.player), descriptionText = text(a.description);
        var status = text(a.status || 'failed');
        Module._korvel_games_answer(id, status, error, player, buffer, data.length, +a.playedSeconds || 0,
                                    descriptionText);
        // korvel_games_answer has copied everything into its own Answer by the time it returns, so
        // the buffers can go.
        [error, player, descriptionText, status, buffer].forEach(function(p) { _free(p); });
    };
    var request = {
        op: UTF8ToString(op), name: UTF8ToString(name), bytes: HEAPU8.slice(bytes, bytes + length),
        playedSeconds: played, description: UTF8ToString(description), score: score, mayPrompt: !!mayPrompt
    };
    if (!Module.korvelGames) {
        // The timer puts this answer off until the sending call has returned, as a promise's
        // answer would be.
        setTimeout(function() { answer({status: 'notAvailable', error: 'the page has no games platform'}); }, 0);
        return;
    }
    Promise.resolve().then(function() { return Module.korvelGames.request(request); }).then(answer, function(e) {
        // An exception thrown by request() itself also ends here, because it is called inside a
        // then. An error without a message is sent as its own text.
        answer({status: 'failed', error: (e && e.message) || String(e)});
    });
});

EM_JS(int, KorvelGamesShowLeaderboard, (const char* id), {
    return (Module.korvelGames && Module.korvelGames.showLeaderboard(UTF8ToString(id))) ? 1 : 0;
});
// clang-format on

BridgeStatus StatusNamed(const std::string& name) {
    static const std::pair<const char*, BridgeStatus> names[] = {
        {"ok", BridgeStatus::Ok},
        {"notAvailable", BridgeStatus::NotAvailable},
        {"notSignedIn", BridgeStatus::NotSignedIn},
        {"cancelled", BridgeStatus::Cancelled},
        {"networkError", BridgeStatus::NetworkError},
        {"notFound", BridgeStatus::NotFound},
        {"failed", BridgeStatus::Failed},
    };
    for (auto [text, status] : names)
        if (name == text) return status;
    // The match is exact and case-sensitive: "ok" is found above, while "OK" ends here as a
    // failure.
    LogStream::Write(LogType::Error, "[SERVICES] The page's games platform answered with an unknown status \"" +
                                         name + "\"; taken as a failure");
    return BridgeStatus::Failed;
}

int Send(Request request, const char* op, const std::string& name, const BridgeSlot& slot = {}, double score = 0,
         bool mayPrompt = false) {
    int id = nextId++;
    // The record is stored before the page hears of the request, so an answer finds it however
    // soon it comes.
    Requests()[id] = std::move(request);
    // The pointers are only lent for this call: the script copies the bytes and texts before it
    // returns, so the caller's slot need not outlive it.
    KorvelGamesSend(id, op, name.c_str(), reinterpret_cast<const unsigned char*>(slot.bytes.data()),
                    static_cast<int>(slot.bytes.size()), slot.playedSeconds, slot.description.c_str(), score,
                    mayPrompt ? 1 : 0);
    return id;
}

} // namespace

bool PageGameServices::IsAvailable() {
    return KorvelGamesAvailable() != 0;
}

void PageGameServices::SignIn(bool mayPrompt, SignInDone done) {
    Send({"sign-in", {}, std::move(done), {}}, "signIn", "", {}, 0, mayPrompt);
}

void PageGameServices::ReadSlot(const std::string& name, SlotDone done) {
    Send({"read slot " + name, {}, {}, std::move(done)}, "readSlot", name);
}

void PageGameServices::WriteSlot(const std::string& name, const BridgeSlot& slot, Done done) {
    Send({"write slot " + name, std::move(done), {}, {}}, "writeSlot", name, slot);
}

void PageGameServices::DeleteSlot(const std::string& name, Done done) {
    Send({"delete slot " + name, std::move(done), {}, {}}, "deleteSlot", name);
}

void PageGameServices::SubmitScore(const std::string& leaderboardId, int64_t score, Done done) {
    // The score travels as a double, JavaScript's number type, which holds whole numbers exactly
    // up to 2^53.
    Send({"score for " + leaderboardId, std::move(done), {}, {}}, "submitScore", leaderboardId, {},
         static_cast<double>(score));
}

bool PageGameServices::ShowLeaderboard(const std::string& leaderboardId) {
    return KorvelGamesShowLeaderboard(leaderboardId.c_str()) != 0;
}

size_t PageGameServices::Pending() {
    return Requests().size();
}

bool PageGameServices::DeliverAnswers() {
    if (Arrived().empty()) return false;
    std::vector<Answer> answers;
    // Taking the whole queue first keeps this loop's list fixed: an answer that arrives while a
    // callback runs waits for the next call.
    answers.swap(Arrived());
    for (Answer& a : answers) {
        auto it = Requests().find(a.id);
        // An id without a record, such as a second answer to one request, is dropped.
        if (it == Requests().end()) continue;
        Request request = std::move(it->second);
        // The record goes before its callback runs, so the callback may send new requests and
        // Pending no longer counts this one.
        Requests().erase(it);
        if (!a.answer.Ok())
            LogStream::Write(LogType::Warning, std::string("[SERVICES] The page's games platform: ") + request.what +
                                                   ": " + BridgeStatusName(a.answer.status) + " " + a.answer.error);
        // One try for each answer: a handler that throws is logged and the remaining answers are
        // still delivered.
        try {
            if (request.done) request.done(a.answer);
            if (request.signedIn) request.signedIn(a.answer, a.player);
            if (request.slotRead) request.slotRead(a.answer, a.slot);
        } catch (const std::exception& e) {
            LogStream::Write(LogType::Exception, std::string("[SERVICES] A games platform answer's handler failed: ") +
                                                     e.what());
        }
    }
    // True even if no answer matched a record; the page's loop takes it as a reason to redraw.
    return true;
}

std::unique_ptr<GameServicesBridge> GameServicesBridge::ForThisBuild() {
    return std::make_unique<PageGameServices>();
}

} // namespace korvel

extern "C" EMSCRIPTEN_KEEPALIVE void korvel_games_answer(int id, const char* status, const char* error,
                                                         const char* player, const unsigned char* bytes, int length,
                                                         double playedSeconds, const char* description) {
    using namespace korvel;
    Answer a;
    a.id = id;
    a.answer.status = StatusNamed(status ? status : "failed");
    a.answer.error = error ? error : "";
    // An error text sent along with "ok" is discarded, so a success carries none.
    if (a.answer.Ok()) a.answer.error.clear();
    a.player = player ? player : "";
    a.slot.bytes.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length > 0 ? length : 0));
    a.slot.playedSeconds = playedSeconds;
    a.slot.description = description ? description : "";
    Arrived().push_back(std::move(a));
}
