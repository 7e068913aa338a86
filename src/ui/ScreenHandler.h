#pragma once
// A base for a screen's one handler: it takes the back key while its screen is shown
// (registered on entering, unregistered on leaving) and reports ready once its content is
// built. By default the back key goes home and the handler is not kept registered (it
// registers again on its next entry). The sub-pages below home build on it.

#include "ui/IEscape.h"
#include "ui/IGameScene.h"

namespace korvel {

class Node;

class ScreenHandler : public IGameScene, public IPrepareScene, public IEscape {
public:
    ~ScreenHandler() override;

    void OnEnterScene() override;
    void OnLeaveScene() override;
    bool OnScenePrepare() override { return prepared; }
    void OnEscape(bool& removeLast) override;

    // The screen's visual tree (the content paired with this handler's holder).
    Node* Content() const;

protected:
    // Marks the content as built: the navigator may reveal the screen.
    void SetPrepared(bool value) { prepared = value; }

private:
    bool prepared = false;
};

} // namespace korvel
