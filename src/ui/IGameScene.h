#pragma once
// What a screen's handler receives from the navigator. A handler is a component on the
// screen's holder node; every handler there gets the callbacks. Entering and leaving are
// required; the will-leave and did-enter steps are optional.

#include "platform/Component.h"

namespace korvel {

class IGameScene : public Component {
public:
    virtual void OnWillLeaveScene() {}
    virtual void OnLeaveScene() = 0;
    virtual void OnEnterScene() = 0;
    virtual void OnDidEnterScene() {}
};

// A screen that builds its content over several frames: the navigator keeps the screen
// covered until OnScenePrepare() answers true.
class IPrepareScene {
public:
    virtual ~IPrepareScene() = default;
    virtual bool OnScenePrepare() = 0;
};

} // namespace korvel
