#pragma once
// The base of every dialog: a component on the dialog's root that runs its open and close
// life cycle and animations and raises, in order, onOpening → onOpen … closing (static)
// → onClosing → onClose (right before it is destroyed); onCancel only for a tap on the
// backdrop, before onClosing. Input to its content is off while it animates. The back
// key closes it unless a dialog says otherwise.
//
// The optional parts are nodes the dialog's builder binds: a dim backdrop (`fader`), a
// blurred still of the screen (`staticBluredScreen`, a node with a BlurredStill), an
// anchor the panel flies from, the panel (`tweenTarget`) and the content group.

#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Node.h"
#include "platform/Sequence.h"
#include "ui/IEscape.h"
#include "ui/PopupSettings.h"

namespace korvel {

class BasePopup : public Component, public IEscape {
public:
    explicit BasePopup(std::string popupName) : popupName(std::move(popupName)) {}
    ~BasePopup() override;

    // Raised for every dialog that starts closing.
    static Event<BasePopup&> closing;

    PopupSettings settings;
    NodeRef fader;
    NodeRef staticBluredScreen;
    NodeRef tweenStartAnchor;
    NodeRef tweenTarget;
    NodeRef popupGroup;
    NodeRef safeArea; // a node with a SafeAreaFitter, fitted when the dialog starts

    Event<> onOpening;
    Event<> onOpen;
    Event<> onClosing;
    Event<> onClose;
    Event<> onCancel;

    void OnAttach() override;
    void Start() override;

    void OpenDialog();
    void CloseDialog(bool immediately = false);
    // The backdrop's tap: cancel, then close.
    void OnClickFader();
    void TogglePause();
    virtual std::pair<Color, Color> GetFadeColor() const {
        return {settings.fadeColorFrom, settings.fadeColorTo};
    }
    // The blurred still fades in as taken (the dim backdrop over it darkens it).
    virtual std::pair<Color, Color> GetStillColor() const {
        return {Color::White().WithAlpha(0), Color::White()};
    }

    const PopupSettings& Settings() const { return settings; }
    const std::string& PopupName() const { return popupName; }
    bool IsOpening() const { return isOpening; }
    bool IsClosing() const { return isClosing; }

    // Back key: close.
    void OnEscape(bool& removeLast) override { CloseDialog(false); }

private:
    // Parts of the content made a share of each frame ahead of their showing.
    static constexpr std::chrono::microseconds AHEAD_SHARE{2000};
    static constexpr int PART_DEPTH = 2;

    void SetContentInput(bool on);
    // The lead of an opening: the card hidden until it ends, the content's pictures made
    // meanwhile.
    void PrepareAhead(float lead);
    Sequence NewSequence();

    std::string popupName;
    Sequence sequence;
    bool isOpening = false;
    bool isClosing = false;
    bool paused = false;
};

} // namespace korvel
