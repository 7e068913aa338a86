#pragma once
// The start-up sequence of the application root, one routine resumed once per frame:
//
//   1. not loaded, no screen entered
//   2. localization: the tables start, wait until ready; the fonts take the language
//   3. loading dialog: open, wait until it has appeared; consent: asked for, wait until
//      given
//   4. online services (nothing to start on the desktop; not waited for)
//   5. sign-in to the game services: wait for the answer, signed in or not
//   6. remote configuration: wait until the services have started, whatever the outcome
//   7. save data: the cloud slot, then the local file, wait until loaded
//   8. the current theme announced again; advertising: with its switch on, the driver is
//      made and its SDK started (not waited for)
//   9. the switch to "MainScene", wait until entered; the loading dialog is closed
//  10. "Complete", loaded
//
// No step may leave the player on the loading dialog: a step whose call fails is logged
// and the sequence goes on; a wait whose check fails ends. A failed save-data step keeps
// stored progress safe by refusing every save of this run.

#include <functional>
#include <string>

#include "platform/Routine.h"
#include "platform/Scheduler.h"

namespace korvel {

class GameController;
class IStartupHost;

class StartupSequence {
public:
    static constexpr const char* FIRST_SCENE = "MainScene";

    explicit StartupSequence(GameController& game);
    StartupSequence(const StartupSequence&) = delete;
    StartupSequence& operator=(const StartupSequence&) = delete;

    // Runs step 1 at once; the rest follows frame by frame.
    void Start();
    bool Finished() const { return finished; }
    // The step under way ("Localization" … "MainScene"), "" before the start and at the end.
    const std::string& CurrentStep() const { return step; }

private:
    Routine Run();
    // Runs one call of a step; false (logged) when it threw.
    bool Try(const char* what, const std::function<void()>& call);
    // A wait on a step's check; a check that throws is logged and ends the wait.
    Routine::Awaiter Until(std::function<bool()> done);
    void Enter(const char* name) { step = name; }
    void AddFontCharacters();

    GameController& game;
    IStartupHost& host;
    std::string step;
    bool finished = false;
    ScopedTask task;
};

} // namespace korvel
