#include "core/SaveText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "log/GameLog.h"

namespace korvel {

namespace {
using Json = SaveText::Json;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a JSON number token (grammar checked here; anything else is left to the parser)
// is too large for a double. Decided from its decimal exponent, so a number of any length
// costs one pass; only a token at the very edge of the range is handed to strtod, shortened.
bool Overflows(std::string_view token) {
    size_t i = 0;
    if (i < token.size() && token[i] == '-') ++i;
    size_t intStart = i;
    while (i < token.size() && IsDigit(token[i]))
        ++i;
    std::string_view intPart = token.substr(intStart, i - intStart);
    if (intPart.empty()) return false;
    std::string_view fracPart;
    if (i < token.size() && token[i] == '.') {
        size_t fracStart = ++i;
        while (i < token.size() && IsDigit(token[i]))
            ++i;
        fracPart = token.substr(fracStart, i - fracStart);
        if (fracPart.empty()) return false;
    }
    int64_t exponent = 0;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
        size_t expStart = i;
        while (i < token.size() && IsDigit(token[i])) {
            if (exponent < 100000000) exponent = exponent * 10 + (token[i] - '0');
            ++i;
        }
        if (i == expStart) return false;
        if (negative) exponent = -exponent;
    }
    if (i != token.size()) return false;

    // The significant digits and the power of ten of the first one.
    std::string digits = std::string(intPart) + std::string(fracPart);
    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return false; // zero
    int64_t magnitude = int64_t(intPart.size()) - 1 - int64_t(first) + exponent;
    if (magnitude < 308) return false;
    if (magnitude > 308) return true;
    size_t kept = std::min<size_t>(digits.size() - first, 20);
    std::string edge = digits.substr(first, kept) + "e" + std::to_string(magnitude - int64_t(kept) + 1);
    return std::isinf(std::strtod(edge.c_str(), nullptr));
}

bool IsNumberChar(char c) {
    return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// One pass over the text outside strings: the nesting depth, and the numbers that overflow
// (replaced by null in a copy). False when the text is nested too deep.
bool PreScan(std::string_view text, std::string& patched, std::string* error) {
    int depth = 0;
    int replaced = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > SaveText::MAX_DEPTH) {
                if (error) *error = "nested deeper than " + std::to_string(SaveText::MAX_DEPTH) + " levels";
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '-' || IsDigit(c)) {
            size_t end = i;
            while (end < text.size() && IsNumberChar(text[end]))
                ++end;
            if (Overflows(text.substr(i, end - i))) {
                if (patched.empty()) patched.assign(text);
                patched.replace(i, end - i, std::string("null") + std::string(end - i - 4, ' '));
                ++replaced;
            }
            i = end - 1;
        }
    }
    if (replaced > 0)
        GameLog::Error(GameLog::DATA(), "Save text:", replaced, "number(s) out of range read as null");
    return true;
}

// Builds the tree from the parser's events. Members go straight to the end of their object;
// a repeated key keeps its first place and its last value. The check for a repeated key
// searches only small objects and uses a key index in large ones, so no document's parse
// grows faster than its size.
class Builder {
public:
    using Items = std::vector<std::pair<const std::string, Json>>;

    Json root;
    std::string error;

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool value) { return Put(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Put(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(Json(value)); }
    bool string(Json::string_t& value) { return Put(Json(std::move(value))); }
    bool binary(Json::binary_t&) {
        error = "binary value"; // JSON text has none
        return false;
    }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(Json::string_t& name) {
        frames.back().key = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const std::exception& e) {
        error = e.what();
        return false;
    }

private:
    struct Frame {
        Json* value;
        std::unordered_map<std::string, size_t> index;
        std::string key;
    };

    Json* Place(Json&& value) {
        if (frames.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& frame = frames.back();
        if (frame.value->is_array()) {
            auto& array = frame.value->get_ref<Json::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        auto& items = static_cast<Items&>(frame.value->get_ref<Json::object_t&>());
        std::optional<size_t> found = FindKey(frame, items);
        if (found) {
            items[*found].second = std::move(value);
            return &items[*found].second;
        }
        if (!frame.index.empty()) frame.index.emplace(frame.key, items.size());
        items.emplace_back(std::move(frame.key), std::move(value));
        return &items.back().second;
    }
    // A small object is searched; a large one gets its key index once it grows past that.
    static std::optional<size_t> FindKey(Frame& frame, const Items& items) {
        constexpr size_t SEARCHED = 16;
        if (frame.index.empty() && items.size() >= SEARCHED)
            for (size_t i = 0; i < items.size(); ++i)
                frame.index.emplace(items[i].first, i);
        if (!frame.index.empty()) {
            auto it = frame.index.find(frame.key);
            if (it == frame.index.end()) return std::nullopt;
            return it->second;
        }
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].first == frame.key) return i;
        return std::nullopt;
    }
    bool Put(Json&& value) { return Place(std::move(value)) != nullptr; }
    bool Open(Json&& container) {
        // The pre-scan has bounded the depth already; this keeps the builder safe on its own.
        if (frames.size() >= size_t(SaveText::MAX_DEPTH)) {
            error = "nested too deep";
            return false;
        }
        Json* placed = Place(std::move(container));
        frames.push_back({placed, {}, {}});
        return true;
    }
    bool Close() {
        frames.pop_back();
        return true;
    }

    std::vector<Frame> frames;
};
} // namespace

std::string_view SaveText::StripBom(std::string_view text) {
    constexpr std::string_view BOM = "\xEF\xBB\xBF";
    if (text.substr(0, BOM.size()) == BOM) text.remove_prefix(BOM.size());
    return text;
}

std::optional<Json> SaveText::Parse(std::string_view text, std::string* error) {
    text = StripBom(text);
    if (text.size() > MAX_BYTES) {
        if (error) *error = "larger than " + std::to_string(MAX_BYTES / (1024 * 1024)) + " MB";
        return std::nullopt;
    }
    std::string patched;
    if (!PreScan(text, patched, error)) return std::nullopt;
    std::string_view input = patched.empty() ? text : std::string_view(patched);
    Builder builder;
    bool parsed = false;
    try {
        parsed = Json::sax_parse(input.begin(), input.end(), &builder);
    } catch (const std::exception& e) {
        builder.error = e.what();
    }
    if (!parsed) {
        if (error) *error = builder.error.empty() ? "not JSON" : builder.error;
        return std::nullopt;
    }
    return std::move(builder.root);
}

std::optional<Json> SaveText::ParseObject(std::string_view text, std::string* error) {
    auto document = Parse(text, error);
    if (document && !document->is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    return document;
}

} // namespace korvel
