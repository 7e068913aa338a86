#pragma once
// The few calls of the uuid library the device record makes, for the browser build (the
// browser has no libuuid): random version-4 identifiers from the browser's secure random
// source, written and read in the usual 8-4-4-4-12 lower-case form.

#include <sys/random.h>

#include <cctype>
#include <cstdio>
#include <cstring>

using uuid_t = unsigned char[16];

inline void uuid_generate(uuid_t out) {
    if (getentropy(out, 16) != 0) std::memset(out, 0, 16);
    out[6] = static_cast<unsigned char>((out[6] & 0x0F) | 0x40); // version 4
    out[8] = static_cast<unsigned char>((out[8] & 0x3F) | 0x80); // the standard variant
}

inline void uuid_unparse_lower(const uuid_t id, char* out) {
    std::snprintf(out, 37, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", id[0], id[1],
                  id[2], id[3], id[4], id[5], id[6], id[7], id[8], id[9], id[10], id[11], id[12], id[13], id[14],
                  id[15]);
}

// 0 for a well-formed identifier, -1 otherwise.
inline int uuid_parse(const char* text, uuid_t out) {
    if (std::strlen(text) != 36) return -1;
    int byte = 0;
    for (int i = 0; i < 36; i += 2) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return -1;
            ++i;
        }
        if (!std::isxdigit(static_cast<unsigned char>(text[i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
            return -1;
        unsigned value = 0;
        std::sscanf(text + i, "%2x", &value);
        out[byte++] = static_cast<unsigned char>(value);
    }
    return byte == 16 ? 0 : -1;
}
