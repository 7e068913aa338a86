#pragma once
// Scripts for headless runs: one command per line, "#" starts a comment. Parsing checks
// every line before anything runs, so an unknown verb stops the script at once.

#include <string>
#include <vector>

namespace korvel {

enum class ScriptVerb {
    Tap,
    TapTile,
    TapCell,
    Swipe,
    SwipeTile,
    Back,
    Wait,
    Shot,
    Dump,
    State,
    Expect,
    Pause,
    Resume,
    Quit,
    Hold,    // presses on a node and keeps it pressed
    Release, // lets go of the press, over the same node
};

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Quit;
    int line = 0;
    std::string path;     // tap, hold, release, swipe, expect; the file of shot, dump and state ("-": stdout)
    std::string text;     // expect: the label text (the rest of the line)
    float dx = 0, dy = 0; // swipe, swipeTile
    double seconds = 0;   // wait
    int number = 0;       // tapTile, swipeTile
    int row = 0, col = 0; // tapCell (counted from 0, as `solve` names cells)
};

class Script {
public:
    // False with `error` ("line 3: unknown verb \"jump\"") on the first bad line.
    static bool Parse(const std::string& source, std::vector<ScriptCommand>& out, std::string& error);
    // One line of a script read as it arrives; `number` is its line number. An empty or
    // comment line adds nothing.
    static bool ParseLine(const std::string& line, int number, std::vector<ScriptCommand>& out,
                          std::string& error);
    static const char* VerbName(ScriptVerb verb);
};

} // namespace korvel
