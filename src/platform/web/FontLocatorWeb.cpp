// The browser build's fonts: the files the page packages under /fonts (the interface faces)
// and the CJK face of the language in use, which the page fetches into /fonts-lang before
// the game starts (none for the other languages), read with FreeType
// instead of the desktop's fontconfig. The rules of FontLocator.h hold: file names compared
// by stem, a family asked for only when it really matches.

#include "platform/FontLocator.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/LogStream.h"

namespace korvel {

namespace {

constexpr const char* FONT_FOLDERS[] = {"/fonts", "/fonts-lang"};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The family of each face of a file and whether it is bold, from the file itself.
struct FileFace {
    long index = 0;
    std::string family;
    bool bold = false;
};

std::vector<FileFace> ReadFaces(const std::string& path) {
    std::vector<FileFace> faces;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        LogStream::Write(LogType::Error, "Fonts: the font reader could not start");
        return faces;
    }
    FT_Face probe = nullptr;
    long count = 0;
    if (FT_New_Face(library, path.c_str(), -1, &probe) == 0) {
        count = probe->num_faces;
        FT_Done_Face(probe);
    } else {
        LogStream::Write(LogType::Error, "Fonts: cannot read the font file " + path);
    }
    for (long i = 0; i < count; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), i, &face) != 0) continue;
        faces.push_back({i, face->family_name ? face->family_name : "", (face->style_flags & FT_STYLE_FLAG_BOLD) != 0});
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return faces;
}

// What a face's family says of the CJK language it writes (the packaged faces are the
// language-specific cuts, "Noto Sans CJK KR" and the like).
bool FamilyCovers(const std::string& family, const std::string& language) {
    static const std::pair<const char*, const char*> tags[] = {
        {"ja", " JP"}, {"ko", " KR"}, {"zh-cn", " SC"}, {"zh-tw", " TC"}, {"zh-hk", " HK"}};
    for (auto [lang, tag] : tags)
        if (language == lang) {
            std::string t = tag;
            return family.size() >= t.size() && family.compare(family.size() - t.size(), t.size(), t) == 0;
        }
    return false;
}

} // namespace

const std::vector<std::string>& FontLocator::DevicePaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> found;
        for (const char* folder : FONT_FOLDERS) {
            std::error_code ec;
            for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
                if (it->is_regular_file()) found.push_back(it->path().string());
        }
        if (found.empty()) LogStream::Write(LogType::Error, "Fonts: the page packaged no font under /fonts");
        std::sort(found.begin(), found.end());
        return found;
    }();
    return paths;
}

std::string FontLocator::FindByFileName(const std::string& stem) {
    return FindByFileName(stem, DevicePaths());
}

std::string FontLocator::FindFamily(const std::string& family, bool bold) {
    for (const auto& path : DevicePaths())
        for (const auto& face : ReadFaces(path))
            if (face.index == 0 && Lower(face.family) == Lower(family) && face.bold == bold) return path;
    return {};
}

std::string FontLocator::AnySans() {
    const auto& paths = DevicePaths();
    return paths.empty() ? std::string() : paths.front();
}

std::vector<FontLocator::Face> FontLocator::Faces(const std::string& path, const std::string& language) {
    std::vector<Face> faces;
    for (const auto& face : ReadFaces(path))
        faces.push_back({face.index, face.family, !language.empty() && FamilyCovers(face.family, language)});
    return faces;
}

} // namespace korvel
