/*
 * Reads the colour scheme once over D-Bus and follows its changes, both without blocking. The
 * constructor subscribes before it sends the first read, so that a change between the two is not
 * missed. Replies pass through answered() and signals through settingChanged(); both end in
 * take(), which drops repeats before the follower is told.
 */
#include "desktop/appearance/settings_portal.h"

#include <QDBusError>
#include <QDBusPendingCallWatcher>
#include <QStringList>
#include <optional>

#include "desktop/appearance/logging.h"

namespace desktop {
namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
const QString kReadOne = QStringLiteral("ReadOne");
const QString kRead = QStringLiteral("Read");
// A portal answers from what it holds; one slower than this is stuck or still starting, and
// a later change comes by the signal anyway. Nothing waits for the answer meanwhile.
constexpr int kReadTimeoutMs = 3000;

const char* nameOf(ColorScheme scheme) {
  switch (scheme) {
    case ColorScheme::PreferDark:
      return "dark";
    case ColorScheme::PreferLight:
      return "light";
    case ColorScheme::NoPreference:
      break;
  }
  return "no preference";
}

}  // namespace

SettingsPortal::SettingsPortal(ColorSchemeFollower& follower, QDBusConnection bus)
    : follower_(follower), bus_(std::move(bus)) {
  if (!bus_.isConnected()) {
    qCInfo(lcAppearance) << "No session bus: the platform's colours stay";
    return;
  }
  // The bus hands over only this key's changes, not those of every other setting the
  // portal announces, which would wake the program for nothing.
  if (!changes_.connect(bus_, kPortal, kPath, kSettings, QStringLiteral("SettingChanged"),
                        QStringList{kNamespace, kKey}, QStringLiteral("ssv"))) {
    // Not fatal: the read below can still give the scheme as it stands at the start.
    qCWarning(lcAppearance).noquote()
        << "Cannot follow the settings portal's changes:" << bus_.lastError().message();
  }
  read(kReadOne);
}

void SettingsPortal::read(const QString& method) {
  QDBusMessage call = QDBusMessage::createMethodCall(kPortal, kPath, kSettings, method);
  call << kNamespace << kKey;
  // Parented to this object, so a call still pending when the portal is destroyed loses its
  // watcher and never reaches answered().
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kReadTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, method] {
    watcher->deleteLater();
    answered(watcher->reply(), method);
  });
}

void SettingsPortal::answered(const QDBusMessage& reply, const QString& method) {
  if (reply.type() == QDBusMessage::ErrorMessage) {
    if (method == kReadOne && reply.errorName() == u"org.freedesktop.DBus.Error.UnknownMethod") {
      // The second reply arrives with `method` set to Read, so the test above fails for it and
      // another UnknownMethod is only logged: one fallback at most.
      read(kRead);
      return;
    }
    qCInfo(lcAppearance).noquote()
        << "The settings portal gave no color-scheme:" << reply.errorName() << reply.errorMessage();
    return;
  }
  if (changed_) return;
  const QVariantList arguments = reply.arguments();
  const std::optional<ColorScheme> scheme =
      arguments.size() == 1 ? colorSchemeFrom(arguments.first()) : std::nullopt;
  if (!scheme) {
    qCWarning(lcAppearance).noquote()
        << "The settings portal's color-scheme is not a uint32:" << reply.signature();
    return;
  }
  take(*scheme);
}

void SettingsPortal::settingChanged(const QDBusMessage& message) {
  // The arguments are namespace, key and value, hence index 2; were there fewer, value(2) would be
  // an invalid QVariant and the result nullopt.
  const std::optional<ColorScheme> scheme = colorSchemeFrom(message.arguments().value(2));
  if (!scheme) {
    qCWarning(lcAppearance) << "The settings portal announced a color-scheme that is not a uint32";
    return;
  }
  // Set only once the value has proved valid, so a malformed signal does not make answered()
  // discard the first read.
  changed_ = true;
  take(*scheme);
}

void SettingsPortal::take(ColorScheme scheme) {
  // scheme_ starts as NoPreference, so a first value of 0 tells the follower nothing, while 1
  // followed by 1 tells it once.
  if (scheme == scheme_) return;
  scheme_ = scheme;
  qCInfo(lcAppearance) << "The desktop's color-scheme:" << nameOf(scheme);
  follower_.colorSchemeChanged(scheme);
}

}  // namespace desktop
