/*
 * Finds localization keys in C++ source by cutting the text into tokens and judging the string
 * literals among them. ScanFolder reads the source files below a folder and hands each text to
 * ScanText, which tokenises it, marks the tokens that stand in lookup calls, and then reports the
 * literals that have the shape of a key and are either marked or of a known family. IsSatisfied
 * compares one such use with the keys of a table. No state is kept between calls, so each function
 * can be used by itself.
 */
#include "loctables/LocKeyScanner.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace korvel {
namespace {

enum class TokenKind { Identifier, String, Punct };

// Punctuation comes one character per token, so "::" is two tokens; ScanText relies on this when
// it looks for the Loc facade. The line is the one where the token starts.
struct Token {
    TokenKind kind;
    std::string text;
    int line;
};

bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Splits C++ source into identifiers, string literals (contents, escapes resolved enough
// for key matching) and single punctuation characters. Comments, character literals and
// numbers are dropped; adjacent string literals are joined as the compiler joins them.
std::vector<Token> Tokenise(const std::string& s) {
    std::vector<Token> tokens;
    int line = 1;
    size_t i = 0;
    const size_t n = s.size();
    auto pushString = [&](std::string text, int atLine) {
        // Adjacent literals grow the previous token, so "label_" "time" becomes label_time and
        // keeps the line of its first part. Comments between the parts leave no token and do not
        // separate them.
        if (!tokens.empty() && tokens.back().kind == TokenKind::String) {
            tokens.back().text += text;
        } else {
            tokens.push_back({TokenKind::String, std::move(text), atLine});
        }
    };
    while (i < n) {
        char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            i += 2;
            while (i < n && !(s[i] == '*' && i + 1 < n && s[i + 1] == '/')) {
                // Newlines inside the comment are counted here because the main loop does not see
                // them; without this, later keys would be reported on too low a line.
                if (s[i] == '\n') ++line;
                ++i;
            }
            i = std::min(n, i + 2);
        } else if (c == '"') {
            int atLine = line;
            std::string text;
            ++i;
            while (i < n && s[i] != '"') {
                // An escape is copied as two characters, so an escaped quote does not end the
                // literal. The backslash stays in the text and makes HasKeyShape refuse it.
                if (s[i] == '\\' && i + 1 < n) {
                    text += s[i];
                    text += s[i + 1];
                    if (s[i + 1] == '\n') ++line;
                    i += 2;
                    continue;
                }
                if (s[i] == '\n') ++line; // unterminated literal: keep counting lines
                text += s[i++];
            }
            ++i;
            pushString(std::move(text), atLine);
        } else if (c == '\'') {
            // A character literal; a quote right after a digit is a digit separator and
            // is consumed together with the number below, so it never reaches here.
            ++i;
            while (i < n && s[i] != '\'' && s[i] != '\n') {
                if (s[i] == '\\') ++i;
                ++i;
            }
            ++i;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            // Takes the whole number with suffixes and separators: in 1'000 the quote is consumed
            // here and does not open a character literal that would swallow the code after it.
            while (i < n && (IsIdentChar(s[i]) || s[i] == '.' || s[i] == '\''))
                ++i;
        } else if (IsIdentChar(c)) {
            size_t start = i;
            while (i < n && IsIdentChar(s[i]))
                ++i;
            std::string word = s.substr(start, i - start);
            bool rawPrefix = !word.empty() && word.back() == 'R' &&
                             (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR");
            if (rawPrefix && i < n && s[i] == '"') {
                // Raw string: R"delim( ... )delim"
                size_t open = s.find('(', i + 1);
                if (open == std::string::npos) {
                    i = n;
                    break;
                }
                // The literal ends only at its own delimiter: for R"x(say "hi")x" the closing text
                // is )x" and the inner quotes are content. If it never comes, the rest of the
                // source becomes the text.
                std::string closing = ")" + s.substr(i + 1, open - i - 1) + "\"";
                size_t end = s.find(closing, open + 1);
                if (end == std::string::npos) end = n;
                int atLine = line;
                std::string text = s.substr(open + 1, end - open - 1);
                line += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
                i = std::min(n, end + closing.size());
                pushString(std::move(text), atLine);
            } else if (i < n && s[i] == '"' && (word == "u8" || word == "u" || word == "U" || word == "L")) {
                // Encoding prefix of an ordinary literal: the literal follows.
            } else {
                tokens.push_back({TokenKind::Identifier, std::move(word), line});
            }
        } else {
            tokens.push_back({TokenKind::Punct, std::string(1, c), line});
            ++i;
        }
    }
    return tokens;
}

bool HasKeyShape(const std::string& t) {
    // lower-case words of letters and digits joined by "_" or "."; a trailing joiner
    // (a prefix) is allowed
    if (t.empty() || !std::islower(static_cast<unsigned char>(t[0]))) return false;
    // At least one joiner is needed: label_time and label_ pass, while home and label__time do
    // not.
    bool joined = false;
    for (size_t k = 0; k < t.size(); ++k) {
        char c = t[k];
        if (c == '_' || c == '.') {
            if (k > 0 && (t[k - 1] == '_' || t[k - 1] == '.')) return false;
            joined = true;
        } else if (!std::islower(static_cast<unsigned char>(c)) &&
                   !std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return joined;
}

bool IsFamilyKey(const std::string& t) {
    static const char* FAMILIES[] = {"button_",
                                     "label_",
                                     "dialog_",
                                     "alert_",
                                     "consent_",
                                     "settings_",
                                     "title_",
                                     "win_",
                                     "month_",
                                     "day_short_",
                                     "difficulty_",
                                     "game_type_",
                                     "game_tutorial_desc_",
                                     "tutorial_daily_",
                                     "dc_no_awards_",
                                     "events_no_medal_",
                                     "our_game_",
                                     "game_large_",
                                     "connect_",
                                     "connected_",
                                     "pausepopup."};
    for (const char* f : FAMILIES) {
        std::string family = f;
        if (t.rfind(family, 0) != 0) continue;
        // Only the dotted pause-dialog keys may hold "."; elsewhere a dot means a file
        // name or a counter key, not a table key.
        if (family != "pausepopup." && t.find('.') != std::string::npos) return false;
        return true;
    }
    return false;
}

// "Loc" as a word part of a function name: GetLocStringAsync, SetLoc, LocText.
bool NamesLookup(const std::string& ident) {
    if (ident == "GetFromTableAsync") return true;
    // Occurrences are tried in turn, since the first may belong to a longer word. In
    // GetLocStringAsync the match has t before it and S after it and counts; in Location the
    // letter a follows, so it does not.
    for (size_t p = ident.find("Loc"); p != std::string::npos; p = ident.find("Loc", p + 1)) {
        bool startOk = p == 0 || !std::isupper(static_cast<unsigned char>(ident[p - 1]));
        size_t after = p + 3;
        bool endOk = after == ident.size() || std::isupper(static_cast<unsigned char>(ident[after]));
        if (startOk && endOk) return true;
    }
    return false;
}

// "[" opens a lambda when it does not follow something that can be subscripted.
bool IsLambdaStart(const std::vector<Token>& tokens, size_t j) {
    if (j == 0) return true;
    const Token& before = tokens[j - 1];
    if (before.kind != TokenKind::Punct) return false;
    return before.text != ")" && before.text != "]";
}

// Expects tokens[j] to be the opening token and returns the index of its partner, counting nested
// pairs by depth. If the partner is absent, the last index is returned and the caller's loop ends.
// The list must not be empty, or size() - 1 would wrap.
size_t SkipBalanced(const std::vector<Token>& tokens, size_t j, const char* open, const char* close) {
    int depth = 0;
    for (; j < tokens.size(); ++j) {
        if (tokens[j].kind != TokenKind::Punct) continue;
        if (tokens[j].text == open) ++depth;
        if (tokens[j].text == close && --depth == 0) return j;
    }
    return tokens.size() - 1;
}

// Returns the index of the closing "}" of the lambda that starts at tokens[j] == "[";
// when no body follows, the index just before the token that ends the argument.
size_t SkipLambda(const std::vector<Token>& tokens, size_t j) {
    // The capture list is skipped first, then an optional parameter list; words such as mutable or
    // a return type are stepped over one token at a time until the body opens.
    j = SkipBalanced(tokens, j, "[", "]");
    while (j + 1 < tokens.size()) {
        const Token& next = tokens[j + 1];
        if (next.kind == TokenKind::Punct) {
            if (next.text == "{") return SkipBalanced(tokens, j + 1, "{", "}");
            if (next.text == "(") {
                j = SkipBalanced(tokens, j + 1, "(", ")");
                continue;
            }
            // Stops one token short, so that the caller still sees the ")" and lowers its depth.
            if (next.text == ")" || next.text == ";") return j;
        }
        ++j;
    }
    return tokens.size() - 1;
}

} // namespace

std::vector<LocKeyUse> LocKeyScanner::ScanText(const std::string& text, const std::string& file) {
    std::vector<Token> tokens = Tokenise(text);
    std::vector<bool> inLookup(tokens.size(), false);

    // Rule 1: mark every token inside the parentheses of a lookup call.
    for (size_t k = 0; k + 1 < tokens.size(); ++k) {
        if (tokens[k].kind != TokenKind::Identifier || tokens[k + 1].text != "(" ||
            tokens[k + 1].kind != TokenKind::Punct)
            continue;
        // The test k >= 3 guards the unsigned subtractions. What stands before Loc is not looked
        // at, so korvel::Loc::Get matches as well.
        bool viaFacade = k >= 3 && tokens[k - 1].text == ":" && tokens[k - 2].text == ":" &&
                         tokens[k - 3].kind == TokenKind::Identifier && tokens[k - 3].text == "Loc";
        if (!viaFacade && !NamesLookup(tokens[k].text)) continue;
        // Depth becomes 1 at the call's own parenthesis and the scan ends when it is 0 again, so
        // the literal in Get(std::string("game_type_") + t) is still inside at depth 2. A lookup
        // within a skipped callback is marked on its own when k reaches it.
        int depth = 0;
        for (size_t j = k + 1; j < tokens.size(); ++j) {
            if (tokens[j].kind == TokenKind::Punct) {
                if (tokens[j].text == "[" && IsLambdaStart(tokens, j)) {
                    // A callback's body is other code, not an argument of the lookup.
                    j = SkipLambda(tokens, j);
                    continue;
                }
                if (tokens[j].text == "(") ++depth;
                if (tokens[j].text == ")" && --depth == 0) break;
            } else {
                inLookup[j] = true;
            }
        }
    }

    std::vector<LocKeyUse> uses;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        if (t.kind != TokenKind::String || !HasKeyShape(t.text)) continue;
        if (!inLookup[k] && !IsFamilyKey(t.text)) continue;
        LocKeyUse use;
        use.key = t.text;
        use.file = file;
        use.line = t.line;
        use.inLookup = inLookup[k];
        bool followedByPlus =
            k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Punct && tokens[k + 1].text == "+";
        // In std::string("game_type_") + t a parenthesis stands between literal and plus, so the
        // trailing "_" decides. HasKeyShape has already refused empty texts, so back() is valid.
        use.prefix = followedByPlus || t.text.back() == '_' || t.text.back() == '.';
        uses.push_back(std::move(use));
    }
    return uses;
}

std::vector<LocKeyUse> LocKeyScanner::ScanFolder(const std::filesystem::path& root) {
    std::vector<LocKeyUse> uses;
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return uses;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string ext = it->path().extension().string();
        if (ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        auto found = ScanText(buffer.str(), std::filesystem::relative(path, root.parent_path()).string());
        uses.insert(uses.end(), found.begin(), found.end());
    }
    return uses;
}

bool LocKeyScanner::IsSatisfied(const LocKeyUse& use, const std::set<std::string>& keys) {
    if (keys.count(use.key)) return true;
    // In a sorted set the keys that begin with use.key stand together from lower_bound on, so for
    // a prefix the first one decides: difficulty_ lands on difficulty_easy.
    auto from = keys.lower_bound(use.key);
    bool anyStartsWith = from != keys.end() && from->rfind(use.key, 0) == 0;
    if (use.prefix) return anyStartsWith;
    if (use.inLookup) return false;
    // Walks that run for a key with only digits after the literal: game_tutorial_desc_classic is
    // met by game_tutorial_desc_classic1, but label_tim is not met by label_time, where e remains.
    for (auto it = from; it != keys.end() && it->rfind(use.key, 0) == 0; ++it) {
        std::string rest = it->substr(use.key.size());
        if (!rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) { return std::isdigit(c); }))
            return true;
    }
    return false;
}

} // namespace korvel
