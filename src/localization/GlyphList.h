#pragma once
// The characters a locale draws, gathered from its string table, for preloading into the
// font atlas. assets/glyphs/<locale>.txt holds one line of them per locale, written by the
// `glyphs` tool from assets/loc/.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

class GlyphList {
public:
    // The distinct characters of `texts` in code point order, as UTF-8, without control
    // characters and white space. Invalid UTF-8 bytes are skipped (and counted in `invalid`).
    static std::string Collect(const std::vector<std::string>& texts, int* invalid = nullptr);

    // From a table file {"locale": …, "strings": {…}}: its locale and its characters.
    // none (and a logged error) when the file cannot be read.
    struct TableGlyphs {
        std::string locale;
        std::string characters;
    };
    static std::optional<TableGlyphs> FromTableFile(const std::string& path);

    // Every <locale>.txt of a glyph folder → locale → characters (the preload text).
    static std::map<std::string, std::string> ReadFolder(const std::string& folder);

    // Decodes UTF-8; invalid bytes are skipped.
    static std::vector<char32_t> Decode(const std::string& text, int* invalid = nullptr);
    static std::string Encode(const std::vector<char32_t>& codePoints);
};

} // namespace korvel
