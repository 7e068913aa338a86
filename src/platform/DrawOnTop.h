#pragma once
// Draws its node (and subtree) above everything else: the tree walk sets it aside where
// it stands and draws it after the whole tree, with the group alpha and colour filter it
// had there but outside any viewport clip. Several are drawn by `order`, then in tree order.

#include "platform/Component.h"

namespace korvel {

class DrawOnTop final : public Component {
public:
    int order = 0;
};

} // namespace korvel
