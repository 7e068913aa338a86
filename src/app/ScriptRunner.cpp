/*
 * Carries out script commands by feeding pointer and key input to the engine and then stepping
 * frames, so the app has had time to react before the next command runs. Lines that arrive one at
 * a time are parsed and sent through the same loop as a complete command list, and that loop hands
 * each command to one switch. Lookups give either a node or a reason; a failure is logged, kept as
 * the message and returned as the exit code that ends the run. Both loops also watch the quit flag
 * and the engine's own quit state.
 */
#include "app/ScriptRunner.h"

#include "app/KorvelApp.h"
#include "board/BaseTile.h"
#include "board/GridCell.h"
#include "board/PuzzleController.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Group.h"
#include "platform/Input.h"
#include "platform/LogStream.h"
#include "platform/Node.h"
#include "platform/PointerHandler.h"
#include "platform/PointerReceiver.h"
#include "platform/Renderer.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

#include <cmath>
#include <cstdio>
#include <cxxabi.h>
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

namespace korvel {

namespace {

using Json = nlohmann::ordered_json;

bool Visible(const Node& node) {
    return !node.IsDestroyed() && node.IsVisible();
}

// Whether a press, drag or wheel over the node reaches one of its components now.
bool TakesInput(const Node& node) {
    if (!node.EffectiveInteractable()) return false;
    for (const auto& component : node.Components()) {
        // A disabled component becomes a null receiver here, so it is passed over just like a
        // component that takes no pointer input.
        const auto* receiver = component->enabled ? dynamic_cast<const IPointerReceiver*>(component.get()) : nullptr;
        if (receiver && receiver->Interactable() &&
            (receiver->TakesPress() || receiver->TakesDrag() || receiver->TakesScroll()))
            return true;
    }
    return false;
}

// Recurses through the children and builds each object in the order of the assignments, which the
// ordered JSON type keeps in the output. "interactable" is the button's own flag, while "input"
// also takes the node's effective state into account, so the two can differ.
Json NodeJson(const Node& node) {
    Json out;
    out["name"] = node.name;
    out["active"] = node.active;
    out["visible"] = Visible(node);
    out["kinds"] = ScriptRunner::Kinds(node);
    if (const auto* button = node.Get<Button>()) out["interactable"] = button->interactable;
    if (TakesInput(node)) out["input"] = true;
    if (const auto* text = node.Get<Text>()) out["text"] = text->text;
    Rect r = node.WorldRect();
    out["rect"] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
    Json children = Json::array();
    for (const auto& child : node.Children())
        if (!child->IsDestroyed()) children.push_back(NodeJson(*child));
    out["children"] = std::move(children);
    return out;
}

bool Pressable(const Node& node) {
    return node.Get<Button>() || node.Get<Toggle>() || node.Get<PointerHandler>();
}

// The pressable node at or above the first active label showing `wanted`.
Node* FindPressableLabel(Node& root, const std::string& wanted) {
    Node* found = nullptr;
    // Once a match is stored, the visitor turns down every later node, so the first match cannot
    // be replaced.
    root.Visit([&](Node& node) {
        if (found || !node.active || node.IsDestroyed()) return false;
        const auto* text = node.Get<Text>();
        if (text && text->text == wanted) {
            // The climb starts at the label itself and follows parents to the top, even above
            // `root`. If nothing on the way is pressable, `found` stays null and the search goes
            // on to the next label with that text.
            for (Node* at = &node; at; at = at->Parent())
                if (Pressable(*at)) {
                    found = at;
                    break;
                }
        }
        return true;
    });
    return found;
}

} // namespace

ScriptRunner::ScriptRunner(KorvelApp& app, Renderer* renderer)
    : app(app), engine(app.GetEngine()), renderer(renderer) {}

std::string ScriptRunner::DumpJson(Node& root, int indent) {
    return NodeJson(root).dump(indent);
}

std::vector<std::string> ScriptRunner::Kinds(const Node& node) {
    std::vector<std::string> kinds;
    for (const auto& component : node.Components()) {
        // The class name without its namespace: a new kind of component needs no table here.
        const Component& c = *component;
        // Through the reference, typeid gives the component's dynamic class, not Component.
        const char* mangled = typeid(c).name();
        int status = 0;
        // The demangled name is allocated with malloc, hence std::free as the deleter. If
        // demangling fails, the raw name is used.
        std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
        std::string name = status == 0 && plain ? plain.get() : mangled;
        // In "korvel::Button" the last "::" is at index 6, so the name is taken from index 8:
        // "Button".
        size_t colons = name.rfind("::");
        kinds.push_back(colons == std::string::npos ? name : name.substr(colons + 2));
    }
    return kinds;
}

int ScriptRunner::Write(const ScriptCommand& cmd, const std::string& json) {
    if (cmd.path == "-") {
        std::fwrite(json.data(), 1, json.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        return EXIT_OK;
    }
    if (!FileSystem::WriteText(cmd.path, json + "\n"))
        return Fail(EXIT_FAILED, cmd, "cannot write " + cmd.path);
    return EXIT_OK;
}

Node* ScriptRunner::FindTile(Node& root, int number) {
    std::string wanted = std::to_string(number);
    Node* board = root.Find("Board");
    // A board that is missing, inactive or without this number falls through to the search of the
    // whole tree.
    if (board && board->ActiveInHierarchy())
        if (Node* tile = FindPressableLabel(*board, wanted)) return tile;
    return FindPressableLabel(root, wanted);
}

Node* ScriptRunner::FindCell(Node& root, int row, int col, std::string& why) {
    PuzzleController* board = nullptr;
    // A controller counts only if its number matrix has rows and its node is active; the first
    // such one is used.
    for (PuzzleController* found : root.GetComponentsInChildren<PuzzleController>())
        if (found->GetNumberMatrix().Rows() > 0 && found->GetNode().ActiveInHierarchy()) {
            board = found;
            break;
        }
    if (!board) {
        why = "no board on screen";
        return nullptr;
    }
    const auto& tiles = board->GetNumberMatrix();
    // Indexes count from 0, so row 4 on a 4 x 4 board is refused here, before the matrix is read.
    if (row < 0 || col < 0 || row >= tiles.Rows() || col >= tiles.Columns()) {
        why = "no cell " + std::to_string(row) + "," + std::to_string(col) + " on a " +
              std::to_string(tiles.Rows()) + " x " + std::to_string(tiles.Columns()) + " board";
        return nullptr;
    }
    // What stands there: a tile or a block, else the cell itself (the blank, a hole).
    if (BaseTile* tile = tiles.At(row, col)) return &tile->GetNode();
    const auto& cells = board->GetGridMatrix();
    // The cell matrix is checked against its own size, because the test above covered only the
    // tile matrix.
    if (row < cells.Rows() && col < cells.Columns())
        if (GridCell* cell = cells.At(row, col)) return &cell->GetNode();
    why = "nothing stands in cell " + std::to_string(row) + "," + std::to_string(col);
    return nullptr;
}

// Returns `code` unchanged so that a caller can record the reason and leave in one statement.
int ScriptRunner::Fail(int code, const ScriptCommand& cmd, const std::string& why) {
    message = "script line " + std::to_string(cmd.line) + " (" + Script::VerbName(cmd.verb) + "): " + why;
    LogStream::Write(LogType::Error, message);
    return code;
}

void ScriptRunner::Frames(int count) {
    // The quit state is tested before every step, so a long wait ends early; a count of zero or
    // less steps nothing.
    for (int i = 0; i < count && !engine.IsQuitting(); ++i)
        engine.Step();
}

void ScriptRunner::Drag(Node& node, Vec2 delta) {
    // The start point is worked out once, before the press. The pointer path therefore stays fixed
    // even if the node follows the drag.
    Vec2 start = node.VisualTransform().Apply(node.WorldRect().Center());
    const int steps = 12;
    Input& input = engine.GetInput();
    input.PointerDown(start);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // The cast keeps the division from being done in integers, which would give 0 until the
        // last step. With a delta of 120 the pointer advances 10 per frame, and step 12 lands
        // exactly on the release point. Press and release add a frame each, 14 in all.
        input.PointerMove(start + delta * (static_cast<float>(i) / steps));
        Frames(1);
    }
    input.PointerUp(start + delta);
    Frames(1);
}

// Tells a wrong path from a node that exists but is inactive, and leaves the reason in `why` for
// the caller to report.
Node* ScriptRunner::Target(const ScriptCommand& cmd, std::string& why) {
    Node* node = engine.Find(cmd.path);
    if (!node) {
        why = "no node \"" + cmd.path + "\"";
        return nullptr;
    }
    if (!node->ActiveInHierarchy()) {
        why = "node \"" + cmd.path + "\" is not active";
        return nullptr;
    }
    return node;
}

int ScriptRunner::Execute(const ScriptCommand& cmd) {
    std::string why;
    switch (cmd.verb) {
    case ScriptVerb::Tap: {
        Node* node = Target(cmd, why);
        if (!node) return Fail(EXIT_SCRIPT_ERROR, cmd, why);
        engine.GetInput().Tap(*node);
        Frames(1);
        return EXIT_OK;
    }
    case ScriptVerb::Hold:
    case ScriptVerb::Release: {
        Node* node = Target(cmd, why);
        if (!node) return Fail(EXIT_SCRIPT_ERROR, cmd, why);
        // The centre is computed anew for each command, so a release goes to where the node is
        // now, not to where it was pressed.
        Vec2 centre = node->VisualTransform().Apply(node->WorldRect().Center());
        if (cmd.verb == ScriptVerb::Hold)
            engine.GetInput().PointerDown(centre);
        else
            engine.GetInput().PointerUp(centre);
        Frames(1);
        return EXIT_OK;
    }
    case ScriptVerb::TapTile: {
        Node* tile = FindTile(engine.Root(), cmd.number);
        if (!tile) return Fail(EXIT_SCRIPT_ERROR, cmd, "no tile showing " + std::to_string(cmd.number));
        engine.GetInput().Tap(*tile);
        Frames(1);
        return EXIT_OK;
    }
    case ScriptVerb::TapCell: {
        Node* node = FindCell(engine.Root(), cmd.row, cmd.col, why);
        if (!node) return Fail(EXIT_SCRIPT_ERROR, cmd, why);
        engine.GetInput().Tap(*node);
        Frames(1);
        return EXIT_OK;
    }
    case ScriptVerb::Swipe: {
        Node* node = Target(cmd, why);
        if (!node) return Fail(EXIT_SCRIPT_ERROR, cmd, why);
        Drag(*node, {cmd.dx, cmd.dy});
        return EXIT_OK;
    }
    case ScriptVerb::SwipeTile: {
        Node* tile = FindTile(engine.Root(), cmd.number);
        if (!tile) return Fail(EXIT_SCRIPT_ERROR, cmd, "no tile showing " + std::to_string(cmd.number));
        Drag(*tile, {cmd.dx, cmd.dy});
        return EXIT_OK;
    }
    case ScriptVerb::Back:
        engine.GetInput().BackKey();
        Frames(1);
        return EXIT_OK;
    case ScriptVerb::Wait: {
        // Without a positive fixed step, 1/60 second is assumed: a wait of 0.5 becomes 30 frames.
        // Rounding to the nearest frame absorbs floating-point error, but a wait under half a step
        // runs no frame.
        double step = engine.Options().fixedStep > 0 ? engine.Options().fixedStep : 1.0 / 60;
        Frames(static_cast<int>(std::lround(cmd.seconds / step)));
        return EXIT_OK;
    }
    case ScriptVerb::Shot: {
        if (!renderer) return Fail(EXIT_FAILED, cmd, "no renderer to take a picture with");
        // Before the first frame there is nothing drawn to save, so one is run.
        if (engine.FrameCount() == 0) Frames(1);
        if (renderer->IsHeadless()) {
            if (!renderer->SaveScreenshot(cmd.path))
                return Fail(EXIT_FAILED, cmd, "cannot write " + cmd.path);
        } else {
            // With a window the picture is only requested here; the frame that follows has to run
            // before the result can be read.
            renderer->RequestScreenshot(cmd.path);
            Frames(1);
            if (!renderer->LastScreenshotOk()) return Fail(EXIT_FAILED, cmd, "cannot write " + cmd.path);
        }
        return EXIT_OK;
    }
    case ScriptVerb::Dump:
        // Standard output gets the compact form, because its reader expects one line per answer;
        // files are indented by 2.
        return Write(cmd, DumpJson(engine.Root(), cmd.path == "-" ? -1 : 2));
    case ScriptVerb::State:
        return Write(cmd, app.State().dump(cmd.path == "-" ? -1 : 2));
    case ScriptVerb::Expect: {
        // Looks the node up directly instead of through Target, so the text of an inactive label
        // can be checked too. A missing node or a node without text is a script error; only
        // differing text counts as a failed expectation.
        Node* node = engine.Find(cmd.path);
        if (!node) return Fail(EXIT_SCRIPT_ERROR, cmd, "no node \"" + cmd.path + "\"");
        const auto* text = node->Get<Text>();
        if (!text) return Fail(EXIT_SCRIPT_ERROR, cmd, "node \"" + cmd.path + "\" is not a label");
        if (text->text != cmd.text)
            return Fail(EXIT_FAILED, cmd,
                        "\"" + cmd.path + "\" shows \"" + text->text + "\", not \"" + cmd.text + "\"");
        return EXIT_OK;
    }
    case ScriptVerb::Pause:
        engine.SetPaused(true);
        Frames(1);
        return EXIT_OK;
    case ScriptVerb::Resume:
        engine.SetPaused(false);
        Frames(1);
        return EXIT_OK;
    case ScriptVerb::Quit:
        // Only sets the flag; Run and RunLines stop when they test it after this command.
        quitRequested = true;
        return EXIT_OK;
    }
    return EXIT_OK;
}

int ScriptRunner::RunLines(std::istream& lines) {
    std::string line, error;
    int number = 0;
    // The quit tests come before getline, so after `quit` the loop does not block waiting for
    // another line.
    while (!quitRequested && !engine.IsQuitting() && std::getline(lines, line)) {
        // A new list for each line keeps commands that have already run from running again.
        std::vector<ScriptCommand> commands;
        // The number goes up before parsing and for blank lines too, so messages count from 1 as
        // an editor does.
        if (!Script::ParseLine(line, ++number, commands, error)) {
            message = "script: " + error;
            LogStream::Write(LogType::Error, message);
            return EXIT_SCRIPT_ERROR;
        }
        if (int code = Run(commands); code != EXIT_OK) return code;
    }
    return EXIT_OK;
}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const auto& cmd : commands) {
        int code = Execute(cmd);
        if (code != EXIT_OK) return code;
        // Tested after the command, so a quit leaves the rest unrun and still returns EXIT_OK.
        if (quitRequested || engine.IsQuitting()) break;
    }
    return EXIT_OK;
}

} // namespace korvel
