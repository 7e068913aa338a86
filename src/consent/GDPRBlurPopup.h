#pragma once
// The backdrop behind the consent dialog: a blurred still of the screen under a dim shade,
// nothing of its own. Like the dialog over it, it takes no back key and no tap.

#include "ui/BasePopup.h"

namespace korvel {

class Node;

class GDPRBlurPopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "GDPRBlurPopup";

    GDPRBlurPopup() : BasePopup(TYPE_NAME) {}

    void OnEscape(bool& removeLast) override { removeLast = false; }

    static BasePopup* Build(Node& holder);
};

} // namespace korvel
