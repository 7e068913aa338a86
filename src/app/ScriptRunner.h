#pragma once
// Plays a parsed script on the running engine, frame by frame on its clock. A missing node
// stops the script with a message and exit code 2; a failed `expect` with exit code 1.

#include "app/Script.h"

#include <string>
#include <vector>

namespace korvel {

class Engine;
class Renderer;
class Node;

class ScriptRunner {
public:
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_FAILED = 1; // an expectation did not hold, a file could not be written
    static constexpr int EXIT_SCRIPT_ERROR = 2;

    ScriptRunner(Engine& engine, Renderer* renderer) : engine(engine), renderer(renderer) {}

    // Runs the commands in order; returns the exit code. `quit` ends the script early.
    int Run(const std::vector<ScriptCommand>& commands);
    const std::string& Message() const { return message; }
    bool QuitRequested() const { return quitRequested; }

    // The node tree as JSON: name, active, visible, text (labels), rect, children.
    static std::string DumpJson(Node& root);
    // The node `tapTile N` presses: the pressable node whose label shows N, looked for on
    // the board ("Board") first, then anywhere.
    static Node* FindTile(Node& root, int number);

private:
    int Fail(int code, const ScriptCommand& cmd, const std::string& why);
    Node* Target(const ScriptCommand& cmd, std::string& why);
    void Frames(int count);
    int Execute(const ScriptCommand& cmd);

    Engine& engine;
    Renderer* renderer;
    std::string message;
    bool quitRequested = false;
};

} // namespace korvel
