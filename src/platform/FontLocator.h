#pragma once
// Finds the device's font files through fontconfig. Device fonts are looked up by their
// file name without extension, compared exactly, as the font set-up expects.

#include <string>
#include <vector>

namespace korvel {

class FontLocator {
public:
    // Every font file fontconfig knows on this device (scanned once, sorted, no duplicates).
    static const std::vector<std::string>& DevicePaths();

    // The path whose file name without extension is exactly `stem`; empty when none.
    static std::string FindByFileName(const std::string& stem);
    static std::string FindByFileName(const std::string& stem, const std::vector<std::string>& paths);

    // fontconfig's best match for a family and weight, only when the family really matches
    // (fontconfig always answers with something; a substitute is not the font asked for).
    static std::string FindFamily(const std::string& family, bool bold);

    // Any sans-serif face: the last resort when the interface fonts are missing.
    static std::string AnySans();

    static std::string FileStem(const std::string& path);
};

} // namespace korvel
