#include "desktop/taskbar/countdown_progress.h"

#include "core/form1.h"

namespace desktop {
namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

std::optional<int> twoDigits(std::u16string_view text) {
  if (text.size() != 2) return std::nullopt;
  int value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}

}  // namespace

int countdownSeconds(std::int16_t hours, std::int16_t minutes, std::int16_t seconds) {
  return static_cast<int>(core::toSeconds(core::scrollBarDuration(hours, minutes, seconds)));
}

std::optional<int> captionSeconds(std::u16string_view caption) {
  if (caption.size() != 8 || caption[2] != u':' || caption[5] != u':') return std::nullopt;
  const auto hours = twoDigits(caption.substr(0, 2));
  const auto minutes = twoDigits(caption.substr(3, 2));
  const auto seconds = twoDigits(caption.substr(6, 2));
  if (!hours || !minutes || !seconds || *minutes > 59 || *seconds > 59) return std::nullopt;
  return *hours * 3600 + *minutes * 60 + *seconds;
}

double fractionGone(int durationSeconds, int shownSeconds) {
  if (durationSeconds <= 0) return 1.0;
  if (shownSeconds > durationSeconds) return 0.0;
  const int days = (durationSeconds - shownSeconds) / kSecondsPerDay;
  const int remaining = shownSeconds + days * kSecondsPerDay;
  return static_cast<double>(durationSeconds - remaining) / durationSeconds;
}

}  // namespace desktop
