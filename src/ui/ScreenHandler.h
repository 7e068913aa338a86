#pragma once
// What the five screens' handlers share: they take the back key while shown (registered
// on entering, unregistered on leaving), and report ready once their content is built.
// By default the back key goes home and the handler is not kept registered (it registers
// again on its next entry).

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
