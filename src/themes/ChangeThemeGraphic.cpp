#include "themes/ChangeThemeGraphic.h"

#include "platform/Image.h"
#include "platform/Text.h"
#include "themes/ThemeController.h"

namespace korvel {

void ChangeThemeGraphic::ApplyTheme(int index) {
    Color color = ThemeController::Instance()->GetColor(index, dataId, id);
    for (const auto& target : graphics) {
        Component* c = target.Get();
        if (auto* image = dynamic_cast<Image*>(c))
            image->color = color;
        else if (auto* text = dynamic_cast<Text*>(c))
            text->color = color;
    }
}

} // namespace korvel
