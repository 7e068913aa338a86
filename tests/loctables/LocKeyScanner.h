#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace korvel {

// One localization key (or key prefix) found in the source tree.
struct LocKeyUse {
    std::string key;
    std::string file;
    int line = 0;
    // The literal is only the start of a key that the code completes at run time
    // ("difficulty_" + name); some key of the table must begin with it.
    bool prefix = false;
    // Found inside a lookup call (rule 1 below) rather than by its key family (rule 2).
    bool inLookup = false;
};

// Finds the localization keys the code asks for, so a test can check that every table
// holds them. The source is tokenised first (comments, string literals with escapes, raw
// strings, character literals and digit separators are understood), so a key that only
// appears in a comment or inside another string is not reported.
//
// A string literal is reported when it has the shape of a key — lower-case words of
// letters and digits joined by "_" (or by "." for the dotted pause-dialog keys) — and
// one of these holds:
//   1. it stands inside the argument list of a lookup call: any call through the `Loc`
//      facade (`Loc::Get("key")`, `Loc::Set(label, "key")`), `GetFromTableAsync(...)`
//      (the keys may sit in a braced list), or any function whose name holds "Loc" as a
//      word part (`GetLocStringAsync`, `SetLoc`, `LocText`; not `Local…`, not `Location`);
//   2. anywhere else, it starts with one of the key families of the tables ("button_",
//      "label_", "dialog_", "alert_", "consent_", "settings_", "title_", "win_",
//      "month_", "day_short_", "difficulty_", "game_type_", "game_tutorial_desc_",
//      "tutorial_daily_", "dc_no_awards_", "events_no_medal_", "our_game_",
//      "game_large_", "connect_", "connected_", "pausepopup."). This catches keys kept in
//      tables and constants or handed to dialogs (`AlertPopup::Setup("alert_…")`).
// A literal that ends with "_" or ".", or is directly followed by "+", is a prefix.
class LocKeyScanner {
public:
    static std::vector<LocKeyUse> ScanText(const std::string& text, const std::string& file);
    // Every .h/.hpp/.cpp/.cc file below root; a missing root gives no uses.
    static std::vector<LocKeyUse> ScanFolder(const std::filesystem::path& root);
    // True when the table's keys satisfy the use: the exact key, or a key that begins with
    // a prefix use. A family literal outside a lookup call may also be a base that the code
    // numbers later ("game_tutorial_desc_classic", looked up with "1" and "2" appended):
    // then keys made of the literal followed by digits must exist.
    static bool IsSatisfied(const LocKeyUse& use, const std::set<std::string>& keys);
};

} // namespace korvel
