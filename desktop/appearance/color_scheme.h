#pragma once

#include <QVariant>
#include <optional>

namespace desktop {

// The desktop's choice between light and dark, as the settings portal's
// org.freedesktop.appearance color-scheme gives it.
enum class ColorScheme { NoPreference, PreferDark, PreferLight };

// Told the desktop's choice when it is first known and whenever it changes; never twice
// the same in a row, and never before anything but NoPreference was known.
class ColorSchemeFollower {
 public:
  virtual ~ColorSchemeFollower() = default;
  virtual void colorSchemeChanged(ColorScheme scheme) = 0;
};

// The scheme in a portal's value: a uint32, 1 dark, 2 light, and any other number no
// preference, as the portal's documentation asks of its readers. Read() wraps the value in
// one more variant than ReadOne() and SettingChanged do; both are taken. nullopt for a value
// of another type.
std::optional<ColorScheme> colorSchemeFrom(const QVariant& value);

}  // namespace desktop
