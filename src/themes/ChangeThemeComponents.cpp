/*
 * Runs the entries of the chosen theme in list order, switching on before off, so a component in
 * both lists of an entry ends up off.
 */
#include "themes/ChangeThemeComponents.h"

namespace korvel {

void ChangeThemeComponents::ApplyTheme(int index) {
    for (const auto& entry : components) {
        // Skipped entries are not undone: what theme 0 switched on stays on unless theme 1's entry
        // switches it off.
        if (entry.themeIndex != index) continue;
        for (const auto& c : entry.onComponents)
            if (Component* component = c.Get()) component->SetEnabled(true);
        for (const auto& c : entry.offComponents)
            if (Component* component = c.Get()) component->SetEnabled(false);
        for (const auto& node : entry.onObjects)
            if (Node* n = node.Get()) n->SetActive(true);
        for (const auto& node : entry.offObjects)
            if (Node* n = node.Get()) n->SetActive(false);
    }
}

} // namespace korvel
