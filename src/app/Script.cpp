/*
 * Turns script text into a list of commands, one per line, checking each line's arguments before
 * its command is added. Parse counts the lines from 1 and hands them to ParseLine, which cuts
 * comments, looks the first word up in the verb table and fills the fields that verb uses. The
 * first bad line stops the parse with its number in the error text; commands from earlier lines
 * stay in the output list.
 */
#include "app/Script.h"

#include "platform/FloatText.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace korvel {

namespace {

struct VerbInfo {
    const char* name;
    ScriptVerb verb;
};

// Read in both directions, name to verb and verb to name. A new verb also needs a case in
// ParseLine's switch, or its arguments go unchecked.
constexpr VerbInfo VERBS[] = {
    {"tap", ScriptVerb::Tap},     {"tapTile", ScriptVerb::TapTile},
    {"swipe", ScriptVerb::Swipe}, {"swipeTile", ScriptVerb::SwipeTile},
    {"back", ScriptVerb::Back},   {"wait", ScriptVerb::Wait},
    {"shot", ScriptVerb::Shot},   {"dump", ScriptVerb::Dump},
    {"state", ScriptVerb::State}, {"expect", ScriptVerb::Expect},
    {"pause", ScriptVerb::Pause}, {"resume", ScriptVerb::Resume},
    {"quit", ScriptVerb::Quit},   {"tapCell", ScriptVerb::TapCell},
    {"hold", ScriptVerb::Hold},   {"release", ScriptVerb::Release},
};

// "\r" counts as blank because getline leaves it on lines that end in CRLF.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Refusing NaN here matters to the callers' range checks: NaN is neither below 0 nor above 36000,
// so wait would accept it. On failure the value is left untouched.
bool ToDouble(const std::string& text, double& value) {
    std::optional<double> read = FloatText::Parse(text);
    if (!read || !std::isfinite(*read)) return false;
    value = *read;
    return true;
}

} // namespace

const char* Script::VerbName(ScriptVerb verb) {
    for (const auto& info : VERBS)
        if (info.verb == verb) return info.name;
    return "?";
}

bool Script::Parse(const std::string& source, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream lines(source);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw))
        if (!ParseLine(raw, ++number, out, error)) return false;
    return true;
}

bool Script::ParseLine(const std::string& raw, int number, std::vector<ScriptCommand>& out,
                       std::string& error) {
    std::string line = raw;
    // A "#" starts a comment, except inside the text of an expect line.
    size_t hash = line.find('#');
    // The verb is read before the comment is cut because the cut depends on it: "tap A # first"
    // becomes "tap A", while "expect A #1" keeps "#1" as its text.
    std::string head = Trim(line.substr(0, line.find_first_of(" \t")));
    if (head != "expect" && hash != std::string::npos) line = line.substr(0, hash);
    line = Trim(line);
    // A blank or comment-only line succeeds without adding a command, but Parse has still counted
    // it, so error numbers match the source.
    if (line.empty() || line[0] == '#') return true;

    std::istringstream words(line);
    std::string verbName;
    words >> verbName;
    std::vector<std::string> args;
    for (std::string w; words >> w;)
        args.push_back(w);
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };

    const VerbInfo* info = nullptr;
    for (const auto& v : VERBS)
        if (verbName == v.name) info = &v;
    if (!info) return fail("unknown verb \"" + verbName + "\"");

    ScriptCommand cmd;
    cmd.verb = info->verb;
    cmd.line = number;
    auto wantArgs = [&](size_t n, const char* shape) {
        if (args.size() == n) return true;
        error = "line " + std::to_string(number) + ": " + info->name + " wants " + shape;
        return false;
    };
    switch (cmd.verb) {
    case ScriptVerb::Tap:
    case ScriptVerb::Hold:
    case ScriptVerb::Release:
        if (!wantArgs(1, "a node path")) return false;
        cmd.path = args[0];
        break;
    case ScriptVerb::TapTile: {
        double n = 0;
        if (!wantArgs(1, "a tile number")) return false;
        // Comparing with the floor refuses fractions: 2.5 differs from 2. Tile numbers start at 1,
        // unlike the rows and columns of tapCell.
        if (!ToDouble(args[0], n) || n != std::floor(n) || n < 1) return fail("tapTile wants a tile number");
        cmd.number = static_cast<int>(n);
        break;
    }
    case ScriptVerb::TapCell: {
        double row = 0, col = 0;
        if (!wantArgs(2, "ROW COL")) return false;
        // The range is checked on the doubles, before the casts, so both values fit an int.
        if (!ToDouble(args[0], row) || !ToDouble(args[1], col) || row != std::floor(row) ||
            col != std::floor(col) || row < 0 || col < 0 || row > 1000 || col > 1000)
            return fail("tapCell wants a row and a column (from 0)");
        cmd.row = static_cast<int>(row);
        cmd.col = static_cast<int>(col);
        break;
    }
    case ScriptVerb::Swipe: {
        double dx = 0, dy = 0;
        if (!wantArgs(3, "PATH DX DY")) return false;
        if (!ToDouble(args[1], dx) || !ToDouble(args[2], dy)) return fail("swipe wants numbers for DX DY");
        cmd.path = args[0];
        cmd.dx = static_cast<float>(dx);
        cmd.dy = static_cast<float>(dy);
        break;
    }
    case ScriptVerb::SwipeTile: {
        double n = 0, dx = 0, dy = 0;
        if (!wantArgs(3, "N DX DY")) return false;
        if (!ToDouble(args[0], n) || n != std::floor(n) || n < 1)
            return fail("swipeTile wants a tile number");
        if (!ToDouble(args[1], dx) || !ToDouble(args[2], dy))
            return fail("swipeTile wants numbers for DX DY");
        cmd.number = static_cast<int>(n);
        cmd.dx = static_cast<float>(dx);
        cmd.dy = static_cast<float>(dy);
        break;
    }
    case ScriptVerb::Wait:
        if (!wantArgs(1, "seconds")) return false;
        if (!ToDouble(args[0], cmd.seconds) || cmd.seconds < 0 || cmd.seconds > 36000)
            return fail("wait wants seconds (0 to 36000)");
        break;
    case ScriptVerb::Shot:
    case ScriptVerb::Dump:
    case ScriptVerb::State:
        if (!wantArgs(1, "a file")) return false;
        cmd.path = args[0];
        break;
    case ScriptVerb::Expect: {
        if (args.size() < 2) return fail("expect wants PATH TEXT");
        // The text is cut from the line because joining the words again would lose repeated
        // spaces. In "expect Title Game  over" the search starts at 6, past the verb, finds the
        // path at 7 and ends it at 12; trimming the rest gives "Game  over".
        cmd.path = args[0];
        // The text is the rest of the line after the path, spaces kept.
        size_t at = line.find(args[0], verbName.size()) + args[0].size();
        cmd.text = Trim(line.substr(at));
        break;
    }
    case ScriptVerb::Back:
    case ScriptVerb::Pause:
    case ScriptVerb::Resume:
    case ScriptVerb::Quit:
        if (!wantArgs(0, "nothing after it")) return false;
        break;
    }
    // Reached only when the checks have passed, so a failing line leaves the list as it was.
    out.push_back(std::move(cmd));
    return true;
}

} // namespace korvel
