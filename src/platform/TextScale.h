#pragma once
// The player's text size: every label the game draws is drawn at its authored size times
// this factor (best fit's largest size with it, its floor as authored), so one setting
// enlarges every screen and dialog at once. Kept in the settings store as a percentage; only the offered
// sizes are accepted, anything else reads as the normal size.

#include <array>

#include "platform/Event.h"

namespace korvel::TextScale {

inline constexpr const char* SETTING_KEY = "text_size";
inline constexpr int NORMAL = 100;
// The sizes the settings dialog offers, smallest first.
inline constexpr std::array<int, 3> CHOICES = {100, 115, 130};

// True for one of CHOICES.
bool IsChoice(int percent);
// The player's size in percent (NORMAL without a store, or for a stored value that is not
// a choice: that one is logged once and left in the store untouched until a new choice).
int Percent();
// Percent() as a factor (1.3 for 130 %).
float Factor();
// Keeps `percent` and saves the store. A size that is not a choice is refused, logged,
// and changes nothing; so is a missing store. Answers whether the size was kept.
bool SetPercent(int percent);
// Raised with the new size once SetPercent has kept it: for what places itself by a text's
// measured size once (the layout pass measures again by itself).
Event<int>& OnChanged();

} // namespace korvel::TextScale
