#include "desktop/appearance/color_scheme.h"

#include <QDBusVariant>
#include <QMetaType>

namespace desktop {

std::optional<ColorScheme> colorSchemeFrom(const QVariant& value) {
  QVariant inner = value;
  // Deep enough for Read()'s double wrapping, and never caught by a value nested on purpose.
  for (int depth = 0; depth < 3 && inner.metaType() == QMetaType::fromType<QDBusVariant>();
       ++depth) {
    inner = inner.value<QDBusVariant>().variant();
  }
  if (inner.metaType() != QMetaType::fromType<uint>()) return std::nullopt;
  switch (inner.toUInt()) {
    case 1:
      return ColorScheme::PreferDark;
    case 2:
      return ColorScheme::PreferLight;
    default:
      return ColorScheme::NoPreference;
  }
}

}  // namespace desktop
