#include "core/start_request.h"

#include <array>

namespace core {
namespace {

constexpr std::int64_t kMostSeconds = 24 * 3600;  // the hours bar's top, in seconds
constexpr std::int64_t kMostInField = 59;         // minutes and seconds
// Digits enough for any duration up to kMostSeconds, and few enough never to overflow.
constexpr std::size_t kMostDigits = 9;

struct EggButton {
  Egg egg;
  std::string_view ascii;
  std::string_view label;  // UTF-8, as above the button
  std::string_view button;
};

constexpr std::array kEggButtons = {
    EggButton{Egg::Namekko, "namekko", "naměkko", "cb3"},
    EggButton{Egg::Nahnilicku, "nahnilicku", "na hniličku", "cb7"},
    EggButton{Egg::Natvrdo, "natvrdo", "natvrdo", "cb10"},
};

// The number of a field of digits only, or nothing (empty, a sign, a blank...).
std::optional<std::int64_t> digitsValue(std::string_view field, std::size_t mostDigits) {
  if (field.empty() || field.size() > mostDigits) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Without blanks, ASCII letters in lower case; other bytes (UTF-8 letters) as they are.
std::string folded(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == ' ') continue;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

DurationReading mistake(std::string text) {
  return {std::nullopt, std::move(text)};
}

}  // namespace

DurationReading readDuration(std::string_view text) {
  if (text.empty()) return mistake("no duration given");
  if (text.front() == '-') return mistake("a duration cannot be negative");

  std::array<std::string_view, 3> fields;
  std::size_t count = 0;
  for (std::string_view rest = text;;) {
    if (count == fields.size()) return mistake("not [[H:]MM:]SS nor a number of seconds");
    const std::size_t colon = rest.find(':');
    fields[count++] = rest.substr(0, colon);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }

  std::array<std::int64_t, 3> values{};
  // A plain number of seconds may be long; each field of H:MM:SS is at most 2 digits.
  const std::size_t mostDigits = count == 1 ? kMostDigits : 2;
  for (std::size_t i = 0; i < count; ++i) {
    const auto value = digitsValue(fields[i], mostDigits);
    if (!value) {
      return mistake(count == 1 && fields[0].size() > mostDigits
                         ? "more than 24 hours"
                         : "not [[H:]MM:]SS nor a number of seconds");
    }
    values[fields.size() - count + i] = *value;  // the last field is always the seconds
  }
  auto [hours, minutes, seconds] = values;
  if (count >= 2 && seconds > kMostInField) return mistake("seconds run from 0 to 59");
  if (count >= 2 && minutes > kMostInField) return mistake("minutes run from 0 to 59");
  if ((hours * 60 + minutes) * 60 + seconds > kMostSeconds) return mistake("more than 24 hours");
  if (count == 1) {
    hours = seconds / 3600;
    minutes = seconds / 60 % 60;
    seconds %= 60;
  }
  return {BarValues{static_cast<std::int16_t>(hours), static_cast<std::int16_t>(minutes),
                    static_cast<std::int16_t>(seconds)},
          {}};
}

std::optional<Egg> eggNamed(std::string_view name) {
  const std::string wanted = folded(name);
  for (const EggButton& egg : kEggButtons) {
    if (wanted == egg.ascii || wanted == folded(egg.label)) return egg.egg;
  }
  return std::nullopt;
}

std::string_view eggName(Egg egg) {
  return kEggButtons[static_cast<std::size_t>(egg)].ascii;
}

void pressAsAsked(model::Form& form, const StartRequest& request) {
  if (const auto* bars = std::get_if<BarValues>(&request)) {
    form.get<model::VScrollBar>("vsh").moveTo(bars->hours);
    form.get<model::VScrollBar>("vsm").moveTo(bars->minutes);
    form.get<model::VScrollBar>("vss").moveTo(bars->seconds);
    form.get<model::CommandButton>("cbstart").activate();
  } else if (const auto* egg = std::get_if<Egg>(&request)) {
    form.get<model::CommandButton>(kEggButtons[static_cast<std::size_t>(*egg)].button).activate();
  }
}

}  // namespace core
