/*
 * Turns text into the lists of characters that fonts should preload. Decode and Encode convert
 * between UTF-8 and code points, and the other methods are built on them. FromTableFile gathers
 * the strings of one localization table and passes them to Collect, which reduces them to distinct
 * drawable characters. ReadFolder instead loads ready-made lists, one per locale, and only removes
 * invalid bytes and trailing line ends.
 */
#include "localization/GlyphList.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/FileSystem.h"
#include "log/GameLog.h"

namespace korvel {

namespace {

std::optional<std::string> ReadWhole(const std::string& path) {
    return FileSystem::ReadText(path);
}

// Refuses characters that leave no mark, such as controls, spaces of various widths and the byte
// order mark, so they take no place in a glyph list.
bool Drawable(char32_t c) {
    if (c < 0x21 || (c >= 0x7F && c <= 0xA0)) return false; // controls, space, no-break space
    if (c == 0x3000 || (c >= 0x2000 && c <= 0x200F) || c == 0x2028 || c == 0x2029 || c == 0xFEFF)
        return false;
    return true;
}

} // namespace

// Strict UTF-8 decoding that skips bad bytes and counts them. For C3 A9 the lead gives length 2
// and the mask 0x1F leaves 3; shifting by six and adding 0x29 gives U+00E9.
std::vector<char32_t> GlyphList::Decode(const std::string& text, int* invalid) {
    std::vector<char32_t> out;
    int bad = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        // A stray continuation byte has length 0, and a sequence cut off by the end of the text is
        // refused here, before the loop below could read past it.
        if (length == 0 || i + length > text.size()) {
            ++bad;
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        // The smallest code point each length may carry, indexed by length; it rejects overlong
        // forms such as C0 80, which would decode to 0.
        static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || c < minimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            ++bad;
            // Moves on one byte, not the whole length, so a good character after a broken sequence
            // survives: E2 82 41 counts two bad bytes and keeps "A".
            ++i;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    if (invalid) *invalid = bad;
    return out;
}

// The reverse of Decode, with no checks of its own: surrogates or values above 0x10FFFF must not
// be passed in. U+20AC, for example, takes the three-byte branch and becomes E2 82 AC.
std::string GlyphList::Encode(const std::vector<char32_t>& codePoints) {
    std::string out;
    for (char32_t c : codePoints) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string GlyphList::Collect(const std::vector<std::string>& texts, int* invalid) {
    // The set removes duplicates and sorts by code point, so "banana" gives "abn" and the result
    // does not depend on the order of the texts.
    std::set<char32_t> seen;
    int bad = 0;
    for (const auto& text : texts) {
        int here = 0;
        for (char32_t c : Decode(text, &here))
            if (Drawable(c)) seen.insert(c);
        bad += here;
    }
    if (invalid) *invalid = bad;
    return Encode(std::vector<char32_t>(seen.begin(), seen.end()));
}

std::optional<GlyphList::TableGlyphs> GlyphList::FromTableFile(const std::string& path) {
    auto text = ReadWhole(path);
    if (!text) {
        GameLog::Error(GameLog::LOC(), "Table file not readable:", path);
        return std::nullopt;
    }
    try {
        auto document = nlohmann::json::parse(*text);
        TableGlyphs glyphs;
        // Without a "locale" entry the file name serves, so "ko.json" gives "ko".
        glyphs.locale = document.value("locale", std::filesystem::path(path).stem().string());
        // A missing "strings" key throws and ends in the catch below; one of the wrong type gets
        // its own message.
        const auto& strings = document.at("strings");
        if (!strings.is_object()) {
            GameLog::Error(GameLog::LOC(), "Table file has no \"strings\" object:", path);
            return std::nullopt;
        }
        std::vector<std::string> values;
        for (const auto& [key, value] : strings.items())
            if (value.is_string()) values.push_back(value.get<std::string>());
        int invalid = 0;
        glyphs.characters = Collect(values, &invalid);
        if (invalid > 0) GameLog::Error(GameLog::LOC(), "Invalid UTF-8 bytes skipped in", path, invalid);
        return glyphs;
    } catch (const std::exception& e) {
        GameLog::Error(GameLog::LOC(), "Table file is not a string table:", path, e.what());
        return std::nullopt;
    }
}

std::map<std::string, std::string> GlyphList::ReadFolder(const std::string& folder) {
    std::map<std::string, std::string> out;
    std::error_code error;
    // The error code overloads report a missing folder or a failed step through error instead of
    // throwing; lists read before the failure are still returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() != ".txt") continue;
        auto text = ReadWhole(it->path().string());
        if (!text) {
            GameLog::Error(GameLog::LOC(), "Glyph list not readable:", it->path().string());
            continue;
        }
        // One line; a trailing newline is not a glyph.
        while (!text->empty() && (text->back() == '\n' || text->back() == '\r'))
            text->pop_back();
        // Bytes that are not UTF-8 go: the preload text is JSON, which cannot hold them.
        int invalid = 0;
        std::string clean = Encode(Decode(*text, &invalid));
        if (invalid > 0)
            GameLog::Error(GameLog::LOC(), "Invalid UTF-8 bytes skipped in", it->path().string(), invalid);
        // The file name without ".txt" is the locale code. Order, repeats and inner spaces stay as
        // they are in the file.
        out[it->path().stem().string()] = clean;
    }
    if (error) GameLog::Error(GameLog::LOC(), "Glyph folder not readable:", folder, error.message());
    return out;
}

} // namespace korvel
