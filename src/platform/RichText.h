#pragma once
// The markup of rich labels: "<#RRGGBB>…</color>" (or eight digits with alpha) colours a run,
// "<link="ID">…</link>" makes a run a link that reports ID when tapped, "<b>…</b>" sets it
// bold. Tags nest; a tag left open runs to the end of the text. Anything that is not one
// of these tags, and a closing tag with nothing to close, stays in the text as it is
// written, so a stray "<" never hides words.

#include <optional>
#include <string>
#include <vector>

#include "platform/RendererTypes.h"

namespace korvel {

struct RichRun {
    std::u32string text;
    std::optional<DrawColor> color; // none: the label's own colour
    bool bold = false;
    int link = -1; // index into RichText::links, -1 when the run is no link
};

struct RichText {
    std::vector<RichRun> runs;
    std::vector<std::string> links; // link identifiers in order of appearance

    static RichText Parse(const std::u32string& markup);
    // The text without its tags.
    std::u32string Plain() const;
};

} // namespace korvel
