#pragma once

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <optional>
#include <vector>

namespace desktop {

// What the program knows of its own notification on the notification service, kept apart
// from the bus so that every order of answers can be tried: which service gave which
// number, whether it is still on screen, and what is due when an answer comes late.
//
// The service is shared: other programs' notifications have numbers of their own, and a
// service that restarts starts counting again. So a number is ours only with the unique
// bus name of the service that gave it, and the owner's change forgets it. A signal counts
// only from that service, for that number, with the documented signature; a click counts
// only while the notification is on screen, and once.
class NotificationTracker {
 public:
  // What a heard signal means for the program.
  struct Answer {
    enum class Kind { None, Dismissed, Clicked };
    Kind kind = Kind::None;
    QString activationToken;  // for Clicked: the one the service passed just before, if any
  };

  // A Notify is about to go out: returns the number of the call, for its answer, and the
  // notification it replaces is replacesId() as read before this call.
  std::uint64_t sending();
  // The notification the next Notify replaces: the latest this service gave us, or 0. One
  // no longer on screen makes it a new one; the service gives no number twice.
  std::uint32_t replacesId() const { return id_; }

  // The answer to the Notify `call`: the number `id` from the service `sender`. Returns the
  // numbers to close now: one withdrawn before its number came, or one that a later
  // notification did not replace.
  std::vector<std::uint32_t> answered(std::uint64_t call, std::uint32_t id, const QString& sender);
  // The Notify `call` failed: no number will come for it.
  void failed(std::uint64_t call);
  // Takes the notification off the screen: returns the numbers to close now; one whose
  // number is still to come is closed by answered().
  std::vector<std::uint32_t> withdraw();
  // The service's name changed hands (`owner` empty: it has none now). Whatever the old
  // owner numbered is gone with it.
  void ownerChanged(const QString& owner);
  // A signal of the service's interface, as the bus delivered it.
  Answer heard(const QString& sender, const QString& member, const QString& signature,
               const QVariantList& arguments);

  // Whether a Notify is still unanswered.
  bool waiting() const { return waitingFor_.has_value(); }

 private:
  bool fromOwner(const QString& sender) const { return !owner_ || *owner_ == sender; }

  // The unique name of the service's owner, once known; empty while the name has none.
  std::optional<QString> owner_;
  std::uint64_t calls_ = 0;
  std::optional<std::uint64_t> waitingFor_;  // the latest Notify, until answered
  bool withdrawnWhileWaiting_ = false;       // the latest is closed as soon as it is known
  // The latest notification's number, kept after it is withdrawn or closed; 0: none.
  std::uint32_t id_ = 0;
  bool onScreen_ = false;    // id_ is shown, and neither withdrawn nor closed
  bool clicked_ = false;     // id_'s click was taken: it may stay on screen, but counts once
  QString activationToken_;  // passed for id_ just before its action
};

}  // namespace desktop
