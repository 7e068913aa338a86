#pragma once
// One cell of the month calendar: a day number, a selection mark (large, or small inside a
// partly filled progress ring), the ring, or a medal. A blank cell (Day −1) shows nothing
// and takes no taps. Colours are theme keys, followed on every theme change.

#include <string>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Node.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"

namespace korvel {

class Button;
class Image;
class Text;

class CalendarDateItem : public Component {
public:
    static constexpr float PROGRESS_TIME = 1.5f;
    static constexpr float MARK_FADE = 0.2f;
    static constexpr float PULSE_DELAY = 4;

    Button* button = nullptr;
    Node* activeGraphic = nullptr;
    Node* activeSmallGraphic = nullptr;
    Node* medalGraphic = nullptr;
    Node* holder = nullptr;
    Node* fillObject = nullptr;
    Image* fill = nullptr;
    Text* dayText = nullptr;
    Tween tween;
    bool interact = false;
    int Day = -1;
    DateTime Date;
    bool HasMedal = false;

    bool Visible() const { return Day > 0; }
    bool Interactable() const { return Day > 0 && interact; }
    Node* MedalGo() const { return medalGraphic; }
    // The day text's theme key as it stands ("dateActive", "dateInActive", "dateSelect").
    const std::string& TextColorKey() const { return textKey; }
    bool IsSelectShown() const;

    void SetDay(const DateTime& date, int day);
    void Reset();
    void SetInteract(bool value);
    void SetProgress(float value, bool forceActive);
    void DoProgress(int wins, int target, float fillValue);
    void HideProgress();
    void Select();
    void Deselect();
    void ShowMedal();
    void ShowDefault();

    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The cell's nodes under `node`, bound to a new item on it.
    static CalendarDateItem& Build(Node& node);

private:
    void SetTextColor(const std::string& key);
    void ApplyTheme();
    void StartPulse();
    void ShowDayNumber();

    std::string textKey = "dateActive";
    Tween pulse;
    ScopedTask pulseWait;
    bool pulsing = false; // selected: pulses whenever the cell shows
    Tween markFade[2];
};

} // namespace korvel
