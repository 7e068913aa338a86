#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) and the UTF-8 check the
// save file's reader applies to decoded bytes.

#include <optional>
#include <string>
#include <string_view>

namespace korvel {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Whitespace is skipped; anything else outside the alphabet, a length that is not a
    // multiple of four or misplaced padding gives none.
    static std::optional<std::string> Decode(std::string_view text);
    static bool IsValidUtf8(std::string_view bytes);
};

} // namespace korvel
