// glyphs: writes the glyph preload list of every locale, assets/glyphs/<locale>.txt, from
// the string tables in assets/loc/. Run it after changing a table and check the result in.
//
//   glyphs [LOC_FOLDER [GLYPH_FOLDER]]

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "localization/GlyphList.h"
#include "log/GameLog.h"

using namespace korvel;

namespace {
// A locale names the output file: letters, digits, '-' and '_' only, so no table can
// write outside the glyph folder.
bool PlainLocale(const std::string& locale) {
    return !locale.empty() && std::all_of(locale.begin(), locale.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}
} // namespace

int main(int argc, char** argv) {
    GameLog::enabled = true;
    std::string locFolder = argc > 1 ? argv[1] : std::string(KORVEL_SOURCE_ASSETS) + "/loc";
    std::string outFolder = argc > 2 ? argv[2] : std::string(KORVEL_SOURCE_ASSETS) + "/glyphs";
    std::error_code error;
    std::vector<std::filesystem::path> tables;
    for (std::filesystem::directory_iterator it(locFolder, error), end; !error && it != end;
         it.increment(error))
        if (it->path().extension() == ".json") tables.push_back(it->path());
    if (error || tables.empty()) {
        std::fprintf(stderr, "glyphs: no string tables in %s\n", locFolder.c_str());
        return 1;
    }
    std::sort(tables.begin(), tables.end());
    std::filesystem::create_directories(outFolder, error);
    int failures = 0;
    for (const auto& path : tables) {
        auto glyphs = GlyphList::FromTableFile(path.string());
        if (!glyphs) {
            ++failures;
            continue;
        }
        if (!PlainLocale(glyphs->locale)) {
            std::fprintf(stderr, "glyphs: %s names the locale \"%s\", not a plain locale code\n",
                         path.c_str(), glyphs->locale.c_str());
            ++failures;
            continue;
        }
        auto outPath = std::filesystem::path(outFolder) / (glyphs->locale + ".txt");
        std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
        out << glyphs->characters << "\n";
        if (!out.flush()) {
            std::fprintf(stderr, "glyphs: cannot write %s\n", outPath.c_str());
            ++failures;
            continue;
        }
        std::printf("%s: %zu characters\n", outPath.c_str(), GlyphList::Decode(glyphs->characters).size());
    }
    return failures == 0 ? 0 : 1;
}
