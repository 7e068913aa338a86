/*
 * Gives the image the sprite listed for the theme; with several matching entries the last one
 * wins.
 */
#include "themes/ChangeThemeImage.h"

#include "platform/Image.h"

namespace korvel {

void ChangeThemeImage::ApplyTheme(int index) {
    auto* target = dynamic_cast<Image*>(image.Get());
    if (!target) return;
    for (const auto& entry : components)
        if (entry.themeIndex == index) target->sprite = entry.sprite;
}

} // namespace korvel
