#pragma once
// A 32-bit value kept masked in memory: the plain number never sits in a field.
// Every assignment draws a fresh mask, so the stored bits change on every write.

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvel {

class SafeInt {
public:
    SafeInt() : SafeInt(0) {}
    SafeInt(int32_t v); // NOLINT: implicit on purpose, counters are assigned from ints

    int32_t getSafe() const { return offset ^ value; }
    operator int32_t() const { return getSafe(); } // NOLINT

    bool Equals(const SafeInt& other) const { return getSafe() == other.getSafe(); }
    size_t GetHashCode() const;
    std::string ToString() const { return std::to_string(getSafe()); }

    // The raw offset, for tests that check the value is masked.
    int32_t Offset() const { return offset; }

private:
    int32_t offset;
    int32_t value;
};

inline bool operator==(const SafeInt& a, const SafeInt& b) {
    return a.Equals(b);
}

} // namespace korvel

template <> struct std::hash<korvel::SafeInt> {
    size_t operator()(const korvel::SafeInt& s) const { return s.GetHashCode(); }
};
