/*
 * Asks fontconfig which font files the device has, which file best fits a family and weight, and
 * which faces a file holds. The queries load a configuration of their own and destroy it before
 * returning, so results are copied into strings first. The device scan runs once and its list is
 * kept for the file-name search. When fontconfig cannot start, the scan and the family match come
 * back empty, while the face query still reads the file itself.
 */
#include "platform/FontLocator.h"

#include "platform/LogStream.h"

#include <algorithm>
#include <fontconfig/fontconfig.h>

namespace korvel {

namespace {

std::vector<std::string> ScanDeviceFonts() {
    std::vector<std::string> paths;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        LogStream::Write(LogType::Error, "Fonts: fontconfig could not be initialised");
        return paths;
    }
    FcPattern* pattern = FcPatternCreate();
    // The empty pattern matches every font, and the object set limits each result to its file
    // path.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
                paths.emplace_back(reinterpret_cast<const char*>(file));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    // std::unique drops only neighbours, so the sort must come first. It also fixes which path
    // FindByFileName meets first when two share a stem.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

std::string Lower(std::string text) {
    // Passing a negative char to std::tolower is undefined, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// FcFontMatch returns the nearest font even when the family is absent, so requireFamily checks the
// answer: asking for Noto Sans and getting DejaVu Sans returns an empty string.
std::string MatchPattern(const std::string& family, bool bold, bool requireFamily) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must precede FcFontMatch, which expects the configuration's rules and the
    // defaults to be filled in.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        int weight = 0;
        bool familyOk =
            !requireFamily || (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
                               Lower(reinterpret_cast<const char*>(matchedFamily)) == Lower(family));
        // Demibold is the dividing line: a bold request accepts demibold or heavier, while a
        // regular one takes medium but refuses demibold.
        bool weightOk =
            !requireFamily || (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
                               (bold ? weight >= FC_WEIGHT_DEMIBOLD : weight < FC_WEIGHT_DEMIBOLD));
        if (familyOk && weightOk && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            found = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

void CollectFaces(FcFontSet* set, const std::string& language, std::vector<FontLocator::Face>& faces) {
    for (int i = 0; set && i < set->nfont; ++i) {
        FontLocator::Face face;
        int index = 0;
        // An index of 0x20001 is instance 2 of face 1 and is stored as 1.
        if (FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) == FcResultMatch)
            face.index = index & 0xFFFF; // the high bits name an instance of a variable font
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
            face.family = reinterpret_cast<const char*>(family);
        FcLangSet* langs = nullptr;
        // Only an exact hit counts: a face listing zh-tw but not zh-cn differs in territory, so it
        // does not cover zh-cn.
        if (!language.empty() && FcPatternGetLangSet(set->fonts[i], FC_LANG, 0, &langs) == FcResultMatch)
            face.coversLanguage =
                FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(language.c_str())) == FcLangEqual;
        faces.push_back(std::move(face));
    }
}

} // namespace

std::vector<FontLocator::Face> FontLocator::Faces(const std::string& path, const std::string& language) {
    std::vector<Face> faces;
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(path.c_str()));
        FcObjectSet* objects = FcObjectSetBuild(FC_INDEX, FC_FAMILY, FC_LANG, nullptr);
        FcFontSet* set = FcFontList(config, pattern, objects);
        CollectFaces(set, language, faces);
        if (set) FcFontSetDestroy(set);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        FcConfigDestroy(config);
    }
    if (faces.empty()) {
        // Not in fontconfig's cache (a file elsewhere, a link to one): read the file.
        FcFontSet* set = FcFontSetCreate();
        // The -1 asks for all faces of the file rather than one.
        FcFreeTypeQueryAll(reinterpret_cast<const FcChar8*>(path.c_str()), -1, nullptr, nullptr, set);
        CollectFaces(set, language, faces);
        FcFontSetDestroy(set);
    }
    // Ordering by index brings equal indexes together for std::unique and returns the faces in
    // ascending order.
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.index < b.index; });
    // Variable fonts list named instances under one face; keep each face once.
    faces.erase(std::unique(faces.begin(), faces.end(),
                            [](const Face& a, const Face& b) { return a.index == b.index; }),
                faces.end());
    return faces;
}

// The scan happens on the first call, so fonts installed while the program runs are not seen. The
// reference stays valid until exit.
const std::vector<std::string>& FontLocator::DevicePaths() {
    static const std::vector<std::string> paths = ScanDeviceFonts();
    return paths;
}

std::string FontLocator::FindByFileName(const std::string& stem) {
    return FindByFileName(stem, DevicePaths());
}

std::string FontLocator::FindFamily(const std::string& family, bool bold) {
    return MatchPattern(family, bold, true);
}

// The family check is off because sans-serif is a generic name, which the matched font would not
// normally carry as its own.
std::string FontLocator::AnySans() {
    return MatchPattern("sans-serif", false, false);
}

} // namespace korvel
