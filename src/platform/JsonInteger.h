#pragma once
// The one rule by which an integer is read from JSON, for the save document, the settings file,
// the app configuration, the dialog database and the remote configuration alike. A value is an
// integer when it stands for a whole number exactly:
// - a JSON integer (12, -3);
// - a JSON number with nothing after the point (12.0), as some writers give every number;
// - a string of decimal digits with an optional sign ("12", "-3", "+7"), as counters are saved
//   and as a remote configuration may deliver its values.
// Everything else is no integer and is refused, never rounded, cut or guessed at: 1.5, "1.5",
// " 1", "0x10", "", true, null, a list. So is a whole number the target type cannot hold
// (2147483648 for an int, 1e300), never clamped or wrapped. The caller logs the refusal and
// takes its fallback.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace korvel {

class JsonInteger {
public:
    template <class T, class Json> static std::optional<T> Read(const Json& value) {
        static_assert(std::is_integral_v<T> && std::is_signed_v<T>, "signed integers only");
        if (value.is_number_unsigned()) return InRange<T>(value.template get<uint64_t>());
        if (value.is_number_integer()) return InRange<T>(value.template get<int64_t>());
        if (value.is_number_float()) return FromDouble<T>(value.template get<double>());
        if (value.is_string()) return FromText<T>(value.template get_ref<const std::string&>());
        return std::nullopt;
    }

    // The rule on a number that came as text.
    template <class T> static std::optional<T> FromText(const std::string& text) {
        const char* first = text.data();
        const char* last = first + text.size();
        if (first != last && *first == '+') {
            ++first;
            if (first != last && *first == '-') return std::nullopt; // "+-1"
        }
        if (first == last) return std::nullopt;
        int64_t parsed = 0;
        auto [end, error] = std::from_chars(first, last, parsed);
        if (error != std::errc() || end != last) return std::nullopt;
        return InRange<T>(parsed);
    }

private:
    template <class T> static std::optional<T> InRange(int64_t v) {
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return std::nullopt;
        return static_cast<T>(v);
    }
    template <class T> static std::optional<T> InRange(uint64_t v) {
        if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(v);
    }
    template <class T> static std::optional<T> FromDouble(double d) {
        // The lowest value of a signed type is a power of two, so both bounds are exact doubles.
        const double low = static_cast<double>(std::numeric_limits<T>::min());
        if (!std::isfinite(d) || d != std::trunc(d) || d < low || d >= -low) return std::nullopt;
        return static_cast<T>(d);
    }
};

} // namespace korvel
