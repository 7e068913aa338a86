// Fuzzes the theme tables: the bytes are a themes document as authored in the themes asset.
// Reading may log and drop what is broken but never crash or throw; every theme read must
// answer its lookups.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/LogStream.h"
#include "themes/ThemeData.h"

using namespace korvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static bool once = [] {
        LogStream::SetConsoleEcho(false);
        return true;
    }();
    (void)once;

    std::string text(reinterpret_cast<const char*>(bytes), size);
    for (const ThemeData& theme : ThemeData::ParseList(text)) {
        for (const auto& group : theme.themeColors) {
            (void)theme.Find(group.themeId);
            for (const auto& entry : group.colorSet)
                (void)group.Find(entry.id);
        }
        for (const auto& set : theme.themeSet) {
            if (const auto* found = theme.FindSet(set.themeId))
                for (const auto& entry : found->colorSet)
                    if (const auto* colors = found->Find(entry.id))
                        for (const auto& state : colors->color)
                            (void)colors->Find(state.id);
        }
        (void)theme.Find("base");
        (void)theme.FindSet("buttons");
    }
    return 0;
}
