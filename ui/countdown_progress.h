#pragma once

#include <optional>
#include <string_view>

namespace ui {

// How far a countdown has come, from what the window shows: the scroll bars' duration and
// the remaining time in the countdown label. Knows no toolkit.

// Seconds a countdown set on the bars lasts. The hours bar goes up to 24, which the
// countdown runs as its longest duration, 23:59:59.
int countdownSeconds(int hours, int minutes, int seconds);

// Seconds in a "hh:mm:ss" caption; nothing for any other text (the empty label after STOP).
std::optional<int> captionSeconds(std::u16string_view caption);

// The fraction of `durationSeconds` gone when the label shows `shownSeconds`, 0 to 1. The
// label counts time of day, so it would show a remaining time of a day or more modulo
// 24 hours: of the times it could stand for, the largest within the duration is taken.
// A time shown above the duration means nothing has gone yet; a zero duration is done.
double fractionGone(int durationSeconds, int shownSeconds);

}  // namespace ui
