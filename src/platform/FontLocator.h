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

    // The faces of a font file (a collection holds several), in face order, each with its
    // family name and whether fontconfig says it covers `language` (a fontconfig language
    // such as "ko" or "zh-tw"). Read from fontconfig's cache, else from the file itself.
    struct Face {
        long index = 0;
        std::string family;
        bool coversLanguage = false;
    };
    static std::vector<Face> Faces(const std::string& path, const std::string& language);
};

} // namespace korvel
