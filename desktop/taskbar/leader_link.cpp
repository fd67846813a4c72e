#include "desktop/taskbar/leader_link.h"

namespace desktop {
namespace {

constexpr std::int64_t kUnpromptedGapMs = 1000;

}  // namespace

bool LeaderLink::call() {
  if (calling_) {
    waiting_ = true;
    return false;
  }
  calling_ = true;
  waiting_ = false;
  return true;
}

bool LeaderLink::unprompted(std::int64_t nowMs) {
  if (nowMs - lastUnpromptedMs_ < kUnpromptedGapMs) return false;
  lastUnpromptedMs_ = nowMs;
  return call();
}

bool LeaderLink::changed(bool stepOnly) {
  // The leader shows another timer's progress: this one's steps change nothing there.
  // Alone, each change is also the question whether the leader is back.
  if (stepOnly && !wantsSteps_ && !alone_) return false;
  return call();
}

bool LeaderLink::answered(bool wantsSteps) {
  calling_ = false;
  alone_ = false;
  wantsSteps_ = wantsSteps;
  return waiting_ && call();
}

bool LeaderLink::unanswered() {
  calling_ = false;
  alone_ = true;
  return waiting_ && call();
}

bool LeaderLink::asked(std::int64_t nowMs) {
  if (nowMs - lastUnpromptedMs_ < kUnpromptedGapMs) return false;
  wantsSteps_ = true;
  return unprompted(nowMs);
}

bool LeaderLink::leaderChanged(bool showsSomething) {
  wantsSteps_ = false;
  if (!showsSomething && !alone_) return false;
  return call();
}

}  // namespace desktop
