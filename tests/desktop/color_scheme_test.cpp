// The settings portal's color-scheme as the program reads it: the number in a uint32, as
// ReadOne and SettingChanged give it or wrapped once more as Read does; anything else is
// no answer.

#include <gtest/gtest.h>

#include <QDBusVariant>
#include <QString>
#include <optional>

#include "desktop/appearance/color_scheme.h"

namespace desktop_test {
namespace {

using desktop::ColorScheme;

QVariant wrapped(const QVariant& value) {
  return QVariant::fromValue(QDBusVariant(value));
}

TEST(ColorScheme, ReadFromThePortalsValue) {
  const struct {
    const char* what;
    QVariant value;
    std::optional<ColorScheme> scheme;
  } cases[] = {
      {"no preference", wrapped(0u), ColorScheme::NoPreference},
      {"dark", wrapped(1u), ColorScheme::PreferDark},
      {"light", wrapped(2u), ColorScheme::PreferLight},
      {"a number not known yet", wrapped(3u), ColorScheme::NoPreference},
      {"Read's double wrapping", wrapped(wrapped(1u)), ColorScheme::PreferDark},
      {"unwrapped", QVariant(1u), ColorScheme::PreferDark},
      {"a signed number", wrapped(1), std::nullopt},
      {"a string", wrapped(QStringLiteral("1")), std::nullopt},
      {"nothing", QVariant(), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(desktop::colorSchemeFrom(c.value), c.scheme);
  }
}

}  // namespace
}  // namespace desktop_test
