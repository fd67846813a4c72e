#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace desktop {

// How far a countdown has come, from what the window shows: the scroll bars' duration and
// the remaining time in the countdown label. Knows no toolkit.

// Seconds a countdown set on the bars lasts, as the countdown itself reckons it.
int countdownSeconds(std::int16_t hours, std::int16_t minutes, std::int16_t seconds);

// Seconds in a "hh:mm:ss" caption; nothing for any other text (the empty label after STOP).
std::optional<int> captionSeconds(std::u16string_view caption);

// The fraction of `durationSeconds` gone when the label shows `shownSeconds`, 0 to 1. The
// label counts time of day, so it would show a remaining time of a day or more modulo
// 24 hours: of the times it could stand for, the largest within the duration is taken.
// A time shown above the duration means nothing has gone yet; a zero duration is done.
double fractionGone(int durationSeconds, int shownSeconds);

}  // namespace desktop
