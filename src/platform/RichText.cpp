/*
 * Turns markup into styled runs in one left-to-right scan. Parse keeps a list of the tags now open
 * and a run under construction; each accepted tag ends that run and starts another, whose style is
 * worked out afresh from the open tags. Text that fails every tag check is copied through, and
 * Plain joins the runs again.
 */
#include "platform/RichText.h"

#include <algorithm>

namespace korvel {

namespace {

int HexDigit(char32_t ch) {
    if (ch >= '0' && ch <= '9') return static_cast<int>(ch - '0');
    if (ch >= 'a' && ch <= 'f') return static_cast<int>(ch - 'a') + 10;
    if (ch >= 'A' && ch <= 'F') return static_cast<int>(ch - 'A') + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA" (the tag's inside, without the brackets).
std::optional<DrawColor> ParseColor(const std::u32string& tag) {
    if (tag.empty() || tag[0] != '#' || (tag.size() != 7 && tag.size() != 9)) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < tag.size(); i += 2, ++c) {
        // The size check leaves six or eight digits, so i + 1 stays inside the tag. The digits
        // "80" give 8 * 16 + 0 = 128, about 0.5; with six digits alpha keeps its 1.
        int hi = HexDigit(tag[i]), lo = HexDigit(tag[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return DrawColor{channels[0], channels[1], channels[2], channels[3]};
}

// `link="ID"` (quotes optional) → ID; nullopt for anything else.
std::optional<std::string> ParseLink(const std::u32string& tag) {
    static const std::u32string prefix = U"link=";
    if (tag.size() <= prefix.size() || tag.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::u32string id = tag.substr(prefix.size());
    // Only a matching pair of quotes comes off; a lone quote is caught by the next check, and the
    // whole tag then stays in the text.
    if (id.size() >= 2 && id.front() == '"' && id.back() == '"') id = id.substr(1, id.size() - 2);
    if (id.empty() || id.find('"') != std::u32string::npos) return std::nullopt;
    std::string utf8;
    for (char32_t ch : id) {
        if (ch >= 0x80) return std::nullopt; // identifiers are plain words
        utf8 += static_cast<char>(ch);
    }
    return utf8;
}

enum class TagKind { Color, Link, Bold };

} // namespace

RichText RichText::Parse(const std::u32string& markup) {
    RichText result;
    struct Open {
        TagKind kind;
        std::optional<DrawColor> color;
        int link = -1;
    };
    std::vector<Open> open;
    RichRun current;

    auto style = [&] {
        RichRun run;
        // Runs from the outermost tag to the innermost, so the innermost colour or link wins,
        // while one open bold tag is enough.
        for (const auto& tag : open) {
            if (tag.kind == TagKind::Color) run.color = tag.color;
            if (tag.kind == TagKind::Link) run.link = tag.link;
            if (tag.kind == TagKind::Bold) run.bold = true;
        }
        return run;
    };
    auto flush = [&] {
        if (!current.text.empty()) result.runs.push_back(std::move(current));
        // The open tags have not changed yet at this point, so callers set current again after
        // they add or remove one.
        current = style();
    };
    // Closes the innermost open tag of a kind; false when none is open.
    auto close = [&](TagKind kind) {
        auto it = std::find_if(open.rbegin(), open.rend(), [&](const Open& o) { return o.kind == kind; });
        if (it == open.rend()) return false;
        flush();
        // The base of a reverse iterator lies one past its element, hence the step first. The tag
        // need not be the last one opened: closing bold inside a colour opened after it leaves the
        // colour on.
        open.erase(std::next(it).base());
        current = style();
        return true;
    };

    for (size_t i = 0; i < markup.size(); ++i) {
        char32_t ch = markup[i];
        size_t end = ch == '<' ? markup.find('>', i + 1) : std::u32string::npos;
        if (end != std::u32string::npos) {
            std::u32string tag = markup.substr(i + 1, end - i - 1);
            bool taken = false;
            if (auto color = ParseColor(tag)) {
                flush();
                open.push_back({TagKind::Color, color});
                current = style();
                taken = true;
            } else if (auto link = ParseLink(tag)) {
                flush();
                result.links.push_back(*link);
                open.push_back({TagKind::Link, std::nullopt, static_cast<int>(result.links.size()) - 1});
                current = style();
                taken = true;
            } else if (tag == U"b") {
                flush();
                open.push_back({TagKind::Bold, std::nullopt});
                current = style();
                taken = true;
            } else if (tag == U"/color") {
                taken = close(TagKind::Color);
            } else if (tag == U"/link") {
                taken = close(TagKind::Link);
            } else if (tag == U"/b") {
                taken = close(TagKind::Bold);
            }
            if (taken) {
                // The loop's own increment then steps past the '>'. When the tag is not taken,
                // only the '<' is copied and the scan goes on right behind it, so a real tag after
                // a stray '<' is still found.
                i = end;
                continue;
            }
        }
        current.text += ch;
    }
    if (!current.text.empty()) result.runs.push_back(std::move(current));
    return result;
}

std::u32string RichText::Plain() const {
    std::u32string plain;
    for (const auto& run : runs)
        plain += run.text;
    return plain;
}

} // namespace korvel
