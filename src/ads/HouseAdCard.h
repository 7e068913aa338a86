#pragma once
// The house advert's full-screen card: the game's own three modes and today's daily
// challenge, in the current theme and language, from the game's own pictures. A ring counts
// the seconds down at the top right; then the close button takes its place, and the card
// closes on it (or on the back key). A rewarded card says that closing it gives the reward.
//
// The card lies above every layer of the interface and takes every tap while it is up, as a
// network's advert covers the app; it lives on a layer of its own that the interface's input
// switch does not reach, so it can be closed while the game waits for it with input off.

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Node.h"
#include "ui/IEscape.h"

namespace korvel {

class Button;
class Image;
class Text;

class HouseAdCard final : public Component, public IEscape {
public:
    static constexpr const char* NODE_NAME = "HouseInterstitial";

    struct Content {
        std::string unit;
        bool rewarded = false;
        float countdown = 5;
        // Today, for the daily challenge's line.
        int year = 0, month = 1, day = 1;
    };

    // Builds the card on `layer` (stretched over it); `onClosed` runs once, as it closes.
    static HouseAdCard& Build(Node& layer, const Content& content, std::function<void()> onClosed);

    std::string unit;
    bool rewarded = false;
    float remaining = 0;
    NodeRef countdownGroup;
    Image* countdownRing = nullptr;
    Text* countdownText = nullptr;
    Button* buttonClose = nullptr;

    bool Closable() const { return remaining <= 0; }
    // Closes the card (only once the countdown has run out).
    void Close();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnEscape(bool& removeLast) override;

private:
    void ShowCountdown();

    float total = 5;
    int shownSecond = -1;
    bool closed = false;
    std::function<void()> onClosed;
};

} // namespace korvel
