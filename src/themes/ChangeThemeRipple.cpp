/*
 * Once the state colours are set, also paints "normal" on the Image of the target's node; without
 * that state or an Image nothing changes.
 */
#include "themes/ChangeThemeRipple.h"

#include "platform/Image.h"

namespace korvel {

void ChangeThemeRipple::AfterApply(Component& target,
                                   const std::vector<std::pair<std::string, Color>>& colors) {
    Image* image = target.GetNode().Get<Image>();
    if (!image) return;
    for (const auto& [state, color] : colors)
        if (state == "normal") image->color = color;
}

} // namespace korvel
