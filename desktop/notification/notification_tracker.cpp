#include "desktop/notification/notification_tracker.h"

#include <utility>

namespace desktop {
namespace {

// NotificationClosed's reason when the person closed it.
constexpr std::uint32_t kDismissedByUser = 2;
const QString kDefaultAction = QStringLiteral("default");
// The signatures the notification protocol documents: a number and a reason, a number and
// a text. A signal of the same name with other arguments is someone else's.
const QString kNumberAndReason = QStringLiteral("uu");
const QString kNumberAndText = QStringLiteral("us");

}  // namespace

std::uint64_t NotificationTracker::sending() {
  waitingFor_ = ++calls_;
  withdrawnWhileWaiting_ = false;
  return calls_;
}

std::vector<std::uint32_t> NotificationTracker::answered(std::uint64_t call, std::uint32_t id,
                                                         const QString& sender) {
  if (!fromOwner(sender)) return {};  // the number of a service that has gone since
  if (!owner_) owner_ = sender;
  if (call != waitingFor_) {
    // An earlier notification, answered after a later one went out: that one could not
    // replace it, so it would stay beside it.
    if (id != id_) return {id};
    return {};
  }
  waitingFor_.reset();
  id_ = id;
  activationToken_.clear();
  onScreen_ = !withdrawnWhileWaiting_;
  clicked_ = false;
  if (withdrawnWhileWaiting_) return {id};
  return {};
}

void NotificationTracker::failed(std::uint64_t call) {
  if (call == waitingFor_) waitingFor_.reset();
}

std::vector<std::uint32_t> NotificationTracker::withdraw() {
  std::vector<std::uint32_t> close;
  if (std::exchange(onScreen_, false)) close.push_back(id_);
  if (waitingFor_) withdrawnWhileWaiting_ = true;
  return close;
}

void NotificationTracker::ownerChanged(const QString& owner) {
  owner_ = owner;
  id_ = 0;
  onScreen_ = false;
  activationToken_.clear();
}

NotificationTracker::Answer NotificationTracker::heard(const QString& sender, const QString& member,
                                                       const QString& signature,
                                                       const QVariantList& arguments) {
  if (id_ == 0 || !owner_ || *owner_ != sender || arguments.size() != 2) return {};
  if (arguments[0].toUInt() != id_) return {};
  if (member == QLatin1String("NotificationClosed") && signature == kNumberAndReason) {
    if (std::exchange(onScreen_, false) && arguments[1].toUInt() == kDismissedByUser) {
      return {Answer::Kind::Dismissed, {}};
    }
  } else if (member == QLatin1String("ActivationToken") && signature == kNumberAndText) {
    activationToken_ = arguments[1].toString();
  } else if (member == QLatin1String("ActionInvoked") && signature == kNumberAndText) {
    // A click on a notification that is gone, or clicked already, would take the focus
    // from whatever the person went to since.
    if (arguments[1].toString() == kDefaultAction && onScreen_ && !std::exchange(clicked_, true)) {
      return {Answer::Kind::Clicked, std::exchange(activationToken_, QString())};
    }
  }
  return {};
}

}  // namespace desktop
