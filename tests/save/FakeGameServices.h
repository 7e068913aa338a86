/*
 * Plays the cloud save service from public fields, with one slot held in memory. Each request with
 * a callback wraps its work in a closure for Answer(), which runs it at once or queues it for
 * Deliver(). The closure reads the answer fields when it runs, so a test can still change them
 * while the request waits. A successful commit replaces the slot and its metadata, which later
 * reads and opens then return.
 */
#pragma once
// In-memory game services with scriptable answers. Answers are delivered at once unless
// `deferred` is set; then they wait in `pending` until the test calls Deliver().

#include <deque>
#include <functional>
#include <string>

#include "save/IGameServicesPlatform.h"

namespace korvel {

class FakeGameServices : public IGameServicesPlatform {
public:
    bool available = true;
    bool authenticated = false;
    SignInStatus signInAnswer = SignInStatus::Success;
    SavedGameRequestStatus openAnswer = SavedGameRequestStatus::Success;
    SavedGameRequestStatus readAnswer = SavedGameRequestStatus::Success;
    SavedGameRequestStatus commitAnswer = SavedGameRequestStatus::Success;
    bool deferred = false;

    // Open and read go by their status fields and not by slotExists, so a slot never written reads
    // as an empty string with Success.
    std::string slot;
    bool slotExists = false;
    SavedGameMetadata meta{"data_cloud", 0, "", "data_cloud"};
    int commits = 0, opens = 0, deletes = 0, signIns = 0;
    SignInInteractivity lastMode = SignInInteractivity::NoPrompt;
    std::deque<std::function<void()>> pending;

    // Each closure leaves the queue before it runs, because its callback may queue another
    // request. The loop runs those follow-ups too, so one call can finish an open, read and commit
    // chain.
    void Deliver() {
        while (!pending.empty()) {
            auto next = std::move(pending.front());
            pending.pop_front();
            next();
        }
    }

    bool IsAvailable() override { return available; }
    bool IsAuthenticated() override { return authenticated; }
    std::string UserName() override { return "Tester"; }
    void Authenticate(SignInInteractivity mode, SignInCallback callback) override {
        ++signIns;
        lastMode = mode;
        Answer([this, callback] {
            authenticated = signInAnswer == SignInStatus::Success;
            callback(signInAnswer);
        });
    }
    void OpenWithLongestPlaytime(const std::string& filename, OpenCallback callback) override {
        ++opens;
        Answer([this, filename, callback] {
            if (openAnswer != SavedGameRequestStatus::Success) return callback(openAnswer, std::nullopt);
            // The copy takes the requested name, and the stored metadata keeps its own.
            SavedGameMetadata m = meta;
            m.filename = filename;
            callback(openAnswer, m);
        });
    }
    void ReadBinaryData(const SavedGameMetadata&, ReadCallback callback) override {
        Answer([this, callback] {
            callback(readAnswer, readAnswer == SavedGameRequestStatus::Success ? slot : "");
        });
    }
    void CommitUpdate(const SavedGameMetadata&, const SavedGameMetadataUpdate& update,
                      const std::string& bytes, CommitCallback callback) override {
        Answer([this, update, bytes, callback] {
            if (commitAnswer == SavedGameRequestStatus::Success) {
                // Only successful commits count here, whereas opens and signIns count requests
                // before their answer.
                ++commits;
                slot = bytes;
                slotExists = true;
                meta.totalTimePlayedSeconds = update.totalTimePlayedSeconds;
                meta.description = update.description;
                return callback(commitAnswer, meta);
            }
            callback(commitAnswer, std::nullopt);
        });
    }
    // Bypasses Answer(), so the slot is cleared at once even with deferred set. The metadata
    // stays.
    void Delete(const SavedGameMetadata&) override {
        ++deletes;
        slot.clear();
        slotExists = false;
    }

private:
    void Answer(std::function<void()> fn) {
        if (deferred)
            pending.push_back(std::move(fn));
        else
            fn();
    }
};

} // namespace korvel
