#include "platform/FontLibrary.h"

#include "platform/FontLocator.h"
#include "platform/LogStream.h"

#include <SDL2/SDL_ttf.h>
#include <algorithm>

namespace korvel {

namespace {
FontLibrary* current = nullptr;

std::string FirstFound(const std::vector<std::string>& stems, const std::vector<std::string>& paths) {
    for (const auto& stem : stems)
        if (auto path = FontLocator::FindByFileName(stem, paths); !path.empty()) return path;
    return {};
}
} // namespace

FontLibrary::FontLibrary() {
    if (TTF_Init() == 0)
        ttfStarted = true;
    else
        LogStream::Write(LogType::Error,
                         std::string("Fonts: text library failed to start: ") + TTF_GetError());
    previous = current;
    current = this;
}

FontLibrary::~FontLibrary() {
    fonts.clear();
    if (ttfStarted) TTF_Quit();
    if (current == this) current = previous;
}

FontLibrary* FontLibrary::Current() {
    return current;
}

Font* FontLibrary::Add(const std::string& name, const std::string& path, long faceIndex) {
    fonts.push_back(std::make_unique<Font>(name, path, faceIndex));
    return fonts.back().get();
}

Font* FontLibrary::Find(const std::string& name) const {
    for (const auto& font : fonts)
        if (font->Name() == name) return font.get();
    return nullptr;
}

Font* FontLibrary::Resolve(const std::string& name) {
    if (name.empty()) return nullptr;
    if (Font* font = Find(name)) return font;
    for (const auto& font : fonts)
        if (FontLocator::FileStem(font->Path()) == name && font->IsValid()) return font.get();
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
        if (bold.empty()) bold = regular;
    }
    if (!regular.empty()) common = Add(COMMON, regular);
    if (!bold.empty()) gotham = Add(GOTHAM, bold);
    if (common && !common->IsValid()) common = nullptr;
    if (gotham && !gotham->IsValid()) gotham = common;
    if (!common) common = gotham;
    SetUpDeviceFonts(paths);
}

Font* FontLibrary::BuildDeviceFont(const std::string& name, const std::string& path) {
    if (path.empty()) return nullptr;
    Font* font = Add(name, path);
    if (!font->IsValid()) return nullptr;
    if (common) {
        font->ShareMetricsOf(*common);
        common->AddFallback(font);
    }
    if (gotham) gotham->AddFallback(font);
    LogStream::Write(LogType::Log, "Fonts: " + name + " from " + path);
    return font;
}

void FontLibrary::SetUpDeviceFonts(const std::vector<std::string>& paths) {
    cjkFont = BuildDeviceFont("cjkFont", FontLocator::FindByFileName("NotoSansCJK-Regular", paths));
    if (cjkFont) return;
    japaneseFont = BuildDeviceFont("japaneseFont", FirstFound({"Noto Sans JP", "NotoSansJP-Regular"}, paths));
    koreanFont = BuildDeviceFont("koreanFont",
                                 FirstFound({"Noto Sans KR", "NotoSansKR-Regular", "Malgun Gothic"}, paths));
    hansFont = BuildDeviceFont("hansFont", FontLocator::FindByFileName("NotoSansSC-Regular", paths));
    hantFont = BuildDeviceFont("hantFont", FontLocator::FindByFileName("NotoSansTC-Regular", paths));
    if (!japaneseFont && !koreanFont && !hansFont && !hantFont)
        LogStream::Write(LogType::Warning,
                         "Fonts: no CJK device font; CJK text draws with the interface fonts");
}

Font* FontLibrary::PreloadFontFor(const std::string& code) const {
    auto has = [&code](const char* part) { return code.find(part) != std::string::npos; };
    bool ja = has("ja-JP"), kr = has("kr-KR"), hans = has("zh-Hans"), hant = has("zh-Hant");
    if (!ja && !kr && !hans && !hant) return common;
    if (cjkFont) return cjkFont;
    if (japaneseFont && ja) return japaneseFont;
    if (koreanFont && kr) return koreanFont;
    if (hansFont && hans) return hansFont;
    if (hantFont && hant) return hantFont;
    return nullptr;
}

bool FontLibrary::AddCharacters(const std::string& localeCode, const std::string& characters) {
    if (characters.empty()) return false;
    Font* font = PreloadFontFor(localeCode);
    if (!font) return false;
    int missing = font->AddCharacters(characters);
    if (missing > 0)
        LogStream::Write(LogType::Warning, "Fonts: " + std::to_string(missing) +
                                               " preload characters missing from " + font->Name());
    return true;
}

} // namespace korvel
