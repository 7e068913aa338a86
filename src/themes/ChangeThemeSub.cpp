#include "themes/ChangeThemeSub.h"

#include "platform/Image.h"
#include "platform/Text.h"
#include "themes/ThemeController.h"

namespace korvel {

void ChangeThemeSub::ForceChangeColor(const std::string& newId) {
    id = newId;
    Apply(themeIndex);
}

void ChangeThemeSub::ApplyTheme(int index) {
    Color color = ThemeController::Instance()->GetColor(index, dataId, id);
    for (const auto& target : graphics) {
        Component* c = target.Get();
        if (auto* image = dynamic_cast<Image*>(c))
            image->color = color;
        else if (auto* text = dynamic_cast<Text*>(c))
            text->color = color;
        else if (auto* other = dynamic_cast<IThemeColorTarget*>(c))
            other->SetThemeColor(color);
    }
}

} // namespace korvel
