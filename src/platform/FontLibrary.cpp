/*
 * Owns the fonts, finds the interface and CJK fonts on the device, and hands out borrowed Font
 * pointers by name or language. LoadInterfaceFonts comes first: it sets common and gotham, then
 * builds the device fonts and hangs them on both as fallbacks. UseCjkLanguage later turns those
 * fallbacks to one language, by moving a collection to another face or by reordering separate
 * fonts. Other names are looked up on demand through Resolve.
 */
#include "platform/FontLibrary.h"

#include "platform/CurrentInstance.h"
#include "platform/FontLocator.h"
#include "platform/LogStream.h"
#include "platform/TextRenderer.h"

#include <SDL2/SDL_ttf.h>
#include <algorithm>

namespace korvel {

namespace {
std::string FirstFound(const std::vector<std::string>& stems, const std::vector<std::string>& paths) {
    for (const auto& stem : stems)
        if (auto path = FontLocator::FindByFileName(stem, paths); !path.empty()) return path;
    return {};
}
} // namespace

FontLibrary::FontLibrary(bool listed) {
    if (listed) registration.emplace(this);
    if (TTF_Init() == 0)
        ttfStarted = true;
    else
        LogStream::Write(LogType::Error,
                         std::string("Fonts: text library failed to start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    measurer.reset(); // its layouts point into the fonts
    // Fonts go before TTF_Quit because Font's destructor closes its faces only while the library
    // is running.
    fonts.clear();
    if (ttfStarted) TTF_Quit();
}

FontLibrary* FontLibrary::Current() {
    return CurrentInstance<FontLibrary>::Get();
}

TextRenderer& FontLibrary::Measurer() {
    if (!measurer) measurer = std::make_unique<TextRenderer>(*this);
    return *measurer;
}

// Stores the font without opening its file, so a bad path shows only at IsValid or first use. Each
// font is its own allocation, so the returned pointer survives later additions. With duplicate
// names, Find returns the first.
Font* FontLibrary::Add(const std::string& name, const std::string& path, long faceIndex) {
    fonts.push_back(std::make_unique<Font>(name, path, faceIndex));
    return fonts.back().get();
}

Font* FontLibrary::Find(const std::string& name) const {
    for (const auto& font : fonts)
        if (font->Name() == name) return font.get();
    return nullptr;
}

// Tries the given names first, then the file stems of loaded fonts, then the device, so a font
// already loaded is reused before a search.
Font* FontLibrary::Resolve(const std::string& name) {
    if (name.empty()) return nullptr;
    if (Font* font = Find(name)) return font;
    for (const auto& font : fonts)
        if (FontLocator::FileStem(font->Path()) == name && font->IsValid()) return font.get();
    // A name with no file on the device is remembered, so repeated requests neither search nor log
    // again.
    if (std::find(unknownNames.begin(), unknownNames.end(), name) != unknownNames.end()) return nullptr;
    std::string path = FontLocator::FindByFileName(name);
    if (!path.empty()) {
        Font* font = Add(name, path);
        if (font->IsValid()) {
            // The same device fallbacks as the interface fonts.
            for (Font* fallback : {cjkFont, japaneseFont, koreanFont, hansFont, hantFont})
                if (fallback) font->AddFallback(fallback);
            return font;
        }
    }
    unknownNames.push_back(name);
    LogStream::Write(LogType::Error, "Fonts: no font \"" + name + "\" on this device");
    return nullptr;
}

// When Resolve gives nothing, an interface font stands in; the result is still null if neither
// common nor gotham is set.
Font* FontLibrary::Get(const std::string& name) {
    if (Font* font = Resolve(name)) return font;
    return common ? common : gotham;
}

void FontLibrary::LoadInterfaceFonts() {
    const auto& paths = FontLocator::DevicePaths();
    std::string regular = FontLocator::FindByFileName("NotoSans-Regular", paths);
    if (regular.empty()) regular = FontLocator::FindFamily("Noto Sans", false);
    std::string bold = FontLocator::FindByFileName("NotoSans-Bold", paths);
    if (bold.empty()) bold = FontLocator::FindFamily("Noto Sans", true);
    if (regular.empty() || bold.empty()) {
        std::string any = FontLocator::AnySans();
        LogStream::Write(LogType::Error,
                         "Fonts: Noto Sans " + std::string(regular.empty() ? "regular" : "bold") +
                             " not found on this device, using " + (any.empty() ? "nothing" : any));
        if (regular.empty()) regular = any;
        // This comes after the line for regular because a missing bold reuses whatever regular
        // ended up with.
        if (bold.empty()) bold = regular;
    }
    if (!regular.empty()) common = Add(COMMON, regular);
    if (!bold.empty()) gotham = Add(GOTHAM, bold);
    // The order of these three lines lets either font cover for the other: a broken regular file
    // is replaced by bold, a broken bold by regular, and both end null if neither opens.
    if (common && !common->IsValid()) common = nullptr;
    if (gotham && !gotham->IsValid()) gotham = common;
    if (!common) common = gotham;
    // Has to come last, as the device fonts take their metrics from common and gotham and register
    // with them.
    SetUpDeviceFonts(paths);
}

// Returns null for an empty path or a file that does not open, and then leaves the fallback lists
// alone. Fonts built earlier stand earlier in those lists, which decides who draws a character
// that several of them have.
Font* FontLibrary::BuildDeviceFont(const std::string& name, const std::string& path, CjkLanguage language) {
    if (path.empty()) return nullptr;
    // A language's own font may be a collection too: open the face written for it.
    Font* font = Add(name, path, CjkFaceIndex(path, language));
    if (!font->IsValid()) return nullptr;
    if (common) {
        font->ShareMetricsOf(*common);
        common->AddFallback(font);
    }
    if (gotham) gotham->AddFallback(font);
    LogStream::Write(LogType::Log, "Fonts: " + name + " from " + path);
    return font;
}

void FontLibrary::SetUpCjkBold(const std::string& path) {
    // Bold interface text in Chinese, Japanese and Korean draws with the collection's bold cut
    // where the device has one, so a CJK title is as heavy as a Latin one beside it. It opens
    // at its first CJK glyph: start-up and Latin-only text never pay for it.
    if (path.empty() || !gotham || !cjkFont) return;
    // The bold file lists its faces in the regular one's order; UseCjkLanguage checks it.
    Font* bold = Add("cjkBoldFont", path, cjkFont->FaceIndex());
    bold->ShareMetricsOf(*gotham);
    gotham->AddFallback(bold);
    // BuildDeviceFont has already given gotham the regular CJK font, so the bold one must move
    // ahead of it, or the regular cut would keep drawing the glyphs both have.
    gotham->PreferFallback(bold);
    cjkBoldFont = bold;
}

void FontLibrary::SetUpDeviceFonts(const std::vector<std::string>& paths) {
    // The pan-CJK font starts at its Japanese face; UseCjkLanguage moves it to the locale's.
    cjkFont = BuildDeviceFont("cjkFont", FontLocator::FindByFileName("NotoSansCJK-Regular", paths),
                              CjkLanguage::Japanese);
    if (cjkFont) {
        SetUpCjkBold(FontLocator::FindByFileName("NotoSansCJK-Bold", paths));
        // The one collection serves all four languages, so FontFor never needs the separate fonts
        // and they are not looked for.
        return;
    }
    japaneseFont = BuildDeviceFont("japaneseFont", FirstFound({"Noto Sans JP", "NotoSansJP-Regular"}, paths),
                                   CjkLanguage::Japanese);
    koreanFont = BuildDeviceFont("koreanFont",
                                 FirstFound({"Noto Sans KR", "NotoSansKR-Regular", "Malgun Gothic"}, paths),
                                 CjkLanguage::Korean);
    hansFont = BuildDeviceFont("hansFont", FontLocator::FindByFileName("NotoSansSC-Regular", paths),
                               CjkLanguage::SimplifiedChinese);
    hantFont = BuildDeviceFont("hantFont", FontLocator::FindByFileName("NotoSansTC-Regular", paths),
                               CjkLanguage::TraditionalChinese);
    if (!japaneseFont && !koreanFont && !hansFont && !hantFont)
        LogStream::Write(LogType::Warning,
                         "Fonts: no CJK device font; CJK text draws with the interface fonts");
}

Font* FontLibrary::FontFor(CjkLanguage language) const {
    switch (language) {
    case CjkLanguage::None:
        return common;
    case CjkLanguage::Japanese:
        return cjkFont ? cjkFont : japaneseFont;
    case CjkLanguage::Korean:
        return cjkFont ? cjkFont : koreanFont;
    case CjkLanguage::SimplifiedChinese:
        return cjkFont ? cjkFont : hansFont;
    case CjkLanguage::TraditionalChinese:
        return cjkFont ? cjkFont : hantFont;
    }
    return nullptr;
}

// Looks for a proportional face whose family ends with the language's tag, then for any
// proportional face, then takes the first face; a file with no faces gives 0. Suppose face 0 is
// "Noto Sans CJK JP" and face 1 "Noto Sans CJK KR", both covering Korean: Korean gets 1, because
// the tag is tried before plain file order. Coverage alone would have given 0.
long FontLibrary::CjkFaceIndex(const std::string& path, CjkLanguage language) {
    struct Wanted {
        const char* tag;
        const char* fontconfigLanguage;
    };
    Wanted wanted{"", ""};
    switch (language) {
    case CjkLanguage::None:
        return 0;
    case CjkLanguage::Japanese:
        wanted = {" JP", "ja"};
        break;
    case CjkLanguage::Korean:
        wanted = {" KR", "ko"};
        break;
    case CjkLanguage::SimplifiedChinese:
        wanted = {" SC", "zh-cn"};
        break;
    case CjkLanguage::TraditionalChinese:
        wanted = {" TC", "zh-tw"};
        break;
    }
    auto faces = FontLocator::Faces(path, wanted.fontconfigLanguage);
    auto endsWithTag = [&](const std::string& family) {
        std::string tag = wanted.tag;
        // The length check comes first because compare throws when its start position lies outside
        // the string, as it would for a family shorter than the tag.
        return family.size() >= tag.size() &&
               family.compare(family.size() - tag.size(), tag.size(), tag) == 0;
    };
    // A monospaced family can carry the same tag, as "Noto Sans Mono CJK JP" does, so the tag
    // alone is not enough.
    auto mono = [](const std::string& family) { return family.find("Mono") != std::string::npos; };
    // Faces that cover the language are preferred; a file that names none covers nothing we know.
    bool anyCovers = std::any_of(faces.begin(), faces.end(), [](const auto& f) { return f.coversLanguage; });
    auto candidate = [&](const FontLocator::Face& f) { return !anyCovers || f.coversLanguage; };
    for (const auto& face : faces)
        if (candidate(face) && endsWithTag(face.family) && !mono(face.family)) return face.index;
    for (const auto& face : faces)
        if (candidate(face) && !mono(face.family)) return face.index;
    return faces.empty() ? 0 : faces.front().index;
}

// Returns true only when the font now uses a different face that opens. SetFaceIndex closes the
// font's open sizes, so a TTF_Font fetched before a switch must be fetched again.
bool FontLibrary::SwitchFace(Font& font, long face) {
    if (face == font.FaceIndex()) return false;
    long before = font.FaceIndex();
    font.SetFaceIndex(face);
    // SetFaceIndex has reset the valid state, so this really opens the new face instead of
    // repeating the old answer.
    if (!font.IsValid()) {
        LogStream::Write(LogType::Error, "Fonts: face " + std::to_string(face) + " of " + font.Path() +
                                             " does not open; keeping face " + std::to_string(before));
        font.SetFaceIndex(before);
        return false;
    }
    LogStream::Write(LogType::Log, "Fonts: " + font.Name() + " uses " + font.FamilyName());
    return true;
}

void FontLibrary::UseCjkLanguage(CjkLanguage language) {
    if (language == CjkLanguage::None) return;
    if (cjkFont) {
        bool changed = SwitchFace(*cjkFont, CjkFaceIndex(cjkFont->Path(), language));
        // The index is looked up in the bold file itself, not copied from the regular one. This
        // switch runs even if the first changed nothing, since |= does not short-circuit.
        if (cjkBoldFont) changed |= SwitchFace(*cjkBoldFont, CjkFaceIndex(cjkBoldFont->Path(), language));
        // Asking again for the language already in use moves no face and leaves generation as it
        // is.
        if (changed) ++generation;
        return;
    }
    // Without a collection each language has its own font, so the choice is made by order in the
    // fallback lists. PreferFallback ignores fonts that do not list it, so the loop needs no
    // filter.
    Font* own = FontFor(language);
    if (!own) return;
    // Every font built with the device fallbacks tries this language's font first.
    for (const auto& font : fonts)
        font->PreferFallback(own);
    ++generation;
}

} // namespace korvel
