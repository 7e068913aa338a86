#pragma once
// Plays a parsed script on the running app, frame by frame on its clock. A missing node
// stops the script with a message and exit code 2; a failed `expect` with exit code 1.
// `dump -` and `state -` write one JSON line to standard output and flush it, so another
// program can read the answer to each line it sends.

#include "app/Script.h"

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace korvel {

class Engine;
class KorvelApp;
class Renderer;
class Node;

class ScriptRunner {
public:
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_FAILED = 1; // an expectation did not hold, a file could not be written
    static constexpr int EXIT_SCRIPT_ERROR = 2;

    ScriptRunner(KorvelApp& app, Renderer* renderer);

    // Runs the commands in order; returns the exit code. `quit` ends the script early.
    int Run(const std::vector<ScriptCommand>& commands);
    // Reads lines until the end of `lines` (or `quit`), running each as it arrives; a bad
    // line stops with exit code 2 like a bad script file.
    int RunLines(std::istream& lines);
    const std::string& Message() const { return message; }
    bool QuitRequested() const { return quitRequested; }

    // The node tree as JSON: name, active, visible, kinds (the component kinds, e.g.
    // ["Button", "Image"]), interactable (buttons), input (true on a node whose components
    // take a press, drag or wheel now: buttons, toggles, tiles, pagers), text (labels),
    // rect, children.
    // indent -1 writes one line.
    static std::string DumpJson(Node& root, int indent = 2);
    // The kind name of each component on the node, in the order they were added.
    static std::vector<std::string> Kinds(const Node& node);
    // The node `tapTile N` presses: the pressable node whose label shows N, looked for on
    // the board ("Board") first, then anywhere.
    static Node* FindTile(Node& root, int number);
    // The node `tapCell ROW COL` presses: the tile or block standing in that cell of the board
    // on screen, else the cell itself; null with `why` when there is none.
    static Node* FindCell(Node& root, int row, int col, std::string& why);

private:
    int Fail(int code, const ScriptCommand& cmd, const std::string& why);
    Node* Target(const ScriptCommand& cmd, std::string& why);
    void Frames(int count);
    // A drag of about a fifth of a second, in even steps, from the centre of `node`.
    void Drag(Node& node, Vec2 delta);
    int Execute(const ScriptCommand& cmd);

    int Write(const ScriptCommand& cmd, const std::string& json);

    KorvelApp& app;
    Engine& engine;
    Renderer* renderer;
    std::string message;
    bool quitRequested = false;
};

} // namespace korvel
