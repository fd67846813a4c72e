#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/clock.h"

namespace core {

// A date value: days since 1899-12-30 00:00:00 as a double. The integer part is the day,
// the fraction the time of day; for a negative value the time of day is the fraction of
// its magnitude. Every value this program makes holds whole seconds.
using Date = double;

// Whole seconds in a date value, and back. Exact for every value this program makes.
std::int64_t toSeconds(Date date);
Date fromSeconds(std::int64_t seconds);

// The local wall-clock time of day, truncated to the second: date part 0, in [0, 1).
Date currentTimeOfDay(const model::Clock& clock);

// Decimal digits with a leading minus for negatives: 7 -> "7".
std::u16string numberText(std::int16_t number);
// As numberText, but a non-negative number gets one leading blank: 7 -> " 7".
std::u16string durationNumberText(std::int16_t number);
// Hours, minutes and seconds joined by " : ": (1, 30, 0) -> " 1 :  30 :  0".
std::u16string durationText(std::int16_t hours, std::int16_t minutes, std::int16_t seconds);

// Reads "h:m:s" with blanks allowed around each number: hours 0-23, minutes and seconds
// 0-59. Anything else is not a time of day.
std::optional<Date> parseTimeOfDay(std::u16string_view text);
// As parseTimeOfDay, but a text that is not a time of day raises a type-mismatch error.
Date timeValue(std::u16string_view text);

// Date arithmetic; a result that is not a finite number raises an overflow error.
Date addDates(Date a, Date b);
Date subtractDates(Date a, Date b);

// The time of day of `date` (of its magnitude when negative) rounded to the second, as
// "hh:mm:ss". Whole days vanish, and a time that rounds up to 24:00:00 reads "00:00:00".
std::u16string formatHhMmSs(Date date);

// A time of day (date part 0) the way the process's locale writes one (its %X format).
std::u16string clockText(Date timeOfDay);

}  // namespace core
