#pragma once
// The dialog shown while the app starts: the page background with the logo, the name and a
// turning ring. Show() fades the content in over a second; start-up waits until IsDone and
// closes it through the dialog framework once the home screen is there. The back key does
// nothing while it is up: there is nothing to go back to yet.

#include "platform/Node.h"
#include "platform/Sequence.h"
#include "ui/BasePopup.h"

namespace korvel {

class Group;
class Image;

class LoadingPopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "LoadingPopup";
    static constexpr float APPEAR_SECONDS = 1.0f;

    LoadingPopup();

    Group* loadingGroup = nullptr;
    Image* background = nullptr;
    Node* spinner = nullptr;

    void Setup();
    void Show();
    bool IsDone() const { return isDone; }

    void OnEscape(bool& removeLast) override { removeLast = false; }

    static BasePopup* Build(Node& holder);

private:
    bool isDone = false;
};

} // namespace korvel
