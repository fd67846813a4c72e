/*
 * Converts times between three forms: a fraction of a day, whole seconds and text. Whole seconds
 * are the common ground, as parsing and the clock build a date from them and both formatters round
 * back to them before splitting off hours and minutes. Bad input ends in an empty optional from
 * parseTimeOfDay() but in a raised error from timeValue() and the date arithmetic.
 */
#include "core/date.h"

#include <cmath>
#include <ctime>

#include "model/runtime_error.h"
#include "model/text.h"
#include "model/time_units.h"

namespace core {
namespace {

using model::kMsPerSecond;
using model::kSecondsPerDay;

bool isBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}

// One colon-separated field: blanks, digits, blanks. Returns the number, if any.
std::optional<int> parseField(std::u16string_view field) {
  std::size_t begin = 0;
  std::size_t end = field.size();
  while (begin < end && isBlank(field[begin])) ++begin;
  while (end > begin && isBlank(field[end - 1])) --end;
  // At most four digits, so the value stays within 9999 and cannot overflow; "0005" reads as 5,
  // while "00005" is refused.
  if (begin == end || end - begin > 4) return std::nullopt;
  int value = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (field[i] < u'0' || field[i] > u'9') return std::nullopt;
    value = value * 10 + (field[i] - u'0');
  }
  return value;
}

}  // namespace

std::int64_t toSeconds(Date date) {
  // Rounds instead of truncating, because most seconds have no exact binary fraction of a day and
  // a product just below a whole number would lose one.
  return static_cast<std::int64_t>(std::llround(date * kSecondsPerDay));
}

Date fromSeconds(std::int64_t seconds) {
  return static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay);
}

Date currentTimeOfDay(const model::Clock& clock) {
  return fromSeconds(clock.wallMsOfDay() / kMsPerSecond);
}

std::u16string numberText(std::int16_t number) {
  return model::fromUtf8(std::to_string(number));
}

std::u16string durationNumberText(std::int16_t number) {
  std::u16string text = number < 0 ? u"" : u" ";
  text += numberText(number);
  return text;
}

std::u16string durationText(std::int16_t hours, std::int16_t minutes, std::int16_t seconds) {
  return durationNumberText(hours) + u" : " + durationNumberText(minutes) + u" : " +
         durationNumberText(seconds);
}

std::optional<Date> parseTimeOfDay(std::u16string_view text) {
  std::optional<int> fields[3];
  for (int i = 0; i < 3; ++i) {
    const std::size_t colon = text.find(u':');
    // The first two fields must end in a colon and the third must not: "1:2" fails at the second
    // field, "1:2:3:4" at the third.
    if ((colon == std::u16string_view::npos) != (i == 2)) return std::nullopt;
    fields[i] = parseField(text.substr(0, colon));
    if (!fields[i]) return std::nullopt;
    text = i == 2 ? std::u16string_view{} : text.substr(colon + 1);
  }
  const int hours = *fields[0], minutes = *fields[1], seconds = *fields[2];
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  // "1:30:00" gives 5400 seconds, or 0.0625 of a day.
  return fromSeconds(hours * 3600 + minutes * 60 + seconds);
}

Date timeValue(std::u16string_view text) {
  if (auto date = parseTimeOfDay(text)) return *date;
  throw model::typeMismatch("\"" + model::toUtf8(text) + "\" is not a time of day");
}

Date addDates(Date a, Date b) {
  const Date sum = a + b;
  // Two finite values can still add up to infinity, so the result is checked, not the inputs.
  if (!std::isfinite(sum)) throw model::overflow("date sum");
  return sum;
}

Date subtractDates(Date a, Date b) {
  const Date difference = a - b;
  if (!std::isfinite(difference)) throw model::overflow("date difference");
  return difference;
}

std::u16string formatHhMmSs(Date date) {
  const double magnitude = std::fabs(date);
  const double timeOfDay = magnitude - std::floor(magnitude);
  // The remainder comes after the rounding: 86,399.6 seconds round to 86,400, which must become 0
  // and not hour 24.
  const auto seconds =
      static_cast<std::int64_t>(std::llround(timeOfDay * kSecondsPerDay)) % kSecondsPerDay;
  // Holds for 0 to 99 only; the hours, minutes and seconds passed in stay below 60.
  const auto twoDigits = [](std::int64_t n) {
    return std::u16string{static_cast<char16_t>(u'0' + n / 10),
                          static_cast<char16_t>(u'0' + n % 10)};
  };
  return twoDigits(seconds / 3600) + u":" + twoDigits(seconds / 60 % 60) + u":" +
         twoDigits(seconds % 60);
}

std::u16string clockText(Date timeOfDay) {
  // Takes the floor of the signed value, unlike formatHhMmSs(): -0.25 becomes 0.75, or 18:00:00,
  // where that one writes 06:00:00.
  const std::int64_t seconds = toSeconds(timeOfDay - std::floor(timeOfDay)) % kSecondsPerDay;
  std::tm tm{};
  tm.tm_hour = static_cast<int>(seconds / 3600);
  tm.tm_min = static_cast<int>(seconds / 60 % 60);
  tm.tm_sec = static_cast<int>(seconds % 60);
  tm.tm_mday = 30;
  tm.tm_mon = 11;
  tm.tm_year = -1;  // 1899-12-30, the day of date part 0
  char buffer[64];
  // A result too long for the buffer gives length 0, and so an empty text.
  const std::size_t length = std::strftime(buffer, sizeof buffer, "%X", &tm);
  return model::fromUtf8(std::string_view(buffer, length));
}

}  // namespace core
