#pragma once
// The one reader of save document text, for every reader of it (the game's file, the cloud
// slot, savetool). A leading UTF-8 byte-order mark is dropped. A text longer than
// MAX_BYTES or nested deeper than MAX_DEPTH is refused before any tree is built, so neither
// the parse nor a later copy, comparison or dump of the tree can exhaust memory or the
// stack. A number too large for a double (1e400, a 5,000-digit integer) reads as null, so it
// costs only its own field. Objects are built with a key index: a document with a huge
// number of keys parses in linear time.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

class SaveText {
public:
    using Json = nlohmann::ordered_json;

    // The most a save file, a slot or a document text may hold; the largest real save is
    // far below it.
    static constexpr size_t MAX_BYTES = 8 * 1024 * 1024;
    // A save document is a handful of levels deep; far more is no document of this game.
    static constexpr int MAX_DEPTH = 64;

    static std::string_view StripBom(std::string_view text);
    // The document (any JSON value) of a text, or none with the reason in `error`.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
    // Parse, and only a JSON object counts.
    static std::optional<Json> ParseObject(std::string_view text, std::string* error = nullptr);
};

} // namespace korvel
