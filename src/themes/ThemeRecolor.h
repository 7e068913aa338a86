#pragma once
// Base of the recolouring components: once attached (OnAttach) each reads "theme" straight
// from the settings store (default 0), applies it and follows every theme change until it
// is destroyed. A negative index changes nothing; without a theme controller the elements
// stay as authored.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Node.h"
#include "themes/ThemeColor.h"

namespace korvel {

// Anything outside images and texts that takes one theme colour (a colour transition, a
// soft shadow, a camera background…).
class IThemeColorTarget {
public:
    virtual ~IThemeColorTarget() = default;
    virtual void SetThemeColor(const Color& color) = 0;
};

// A multi-state colour holder (a button's state colours, a ripple, a gradient). Only the
// states given are replaced; everything else the target keeps.
class IThemeStateColors {
public:
    virtual ~IThemeStateColors() = default;
    virtual void SetThemeStateColors(const std::vector<std::pair<std::string, Color>>& states) = 0;
};

// A component elsewhere in the tree, held with its node's life so a destroyed element is
// skipped, and one removed from a node that lives on as well.
struct ThemeTarget {
    NodeRef node;
    Component* component = nullptr;
    ThemeTarget() = default;
    ThemeTarget(Component& c) : node(c.GetNode()), component(&c) {}
    Component* Get() const {
        Node* n = node.Get();
        if (!n) return nullptr;
        for (const auto& c : n->Components())
            if (c.get() == component) return component;
        return nullptr;
    }
};

// Gives an image (a vector picture included) or a text its theme colour; false for any other
// kind and for a gone target.
bool PaintDrawnTarget(const ThemeTarget& target, const Color& color);
// As PaintDrawnTarget, and any IThemeColorTarget as well; a gone target is skipped.
void PaintThemeTarget(const ThemeTarget& target, const Color& color);

class ThemeRecolor : public Component {
public:
    int themeIndex = 0;
    int currentThemeIndex = -1;

    ~ThemeRecolor() override;
    // Colors the element and starts following changes. Its targets and keys must be set
    // by then: give them in the setup form of Node::Add.
    void OnAttach() override;
    void Apply(int index);

protected:
    virtual void ApplyTheme(int index) = 0;
    virtual bool FollowsChanges() const { return true; }
    // Checks of the authored values, before the first colouring.
    virtual void CheckAuthored() {}

private:
    EventToken token = 0;
    bool attached = false;
};

} // namespace korvel
