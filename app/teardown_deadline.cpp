/*
 * A thread started by arm() waits for the destructor's signal and, after kLimit without it, ends
 * the process with the status copied when it was armed.
 */
#include "app/teardown_deadline.h"

#include <unistd.h>

#include <cstdio>

namespace app {

void TeardownDeadline::arm() {
  watch_ = std::thread([this, status = status_] {
    std::unique_lock lock(mutex_);
    if (finished_.wait_for(lock, kLimit, [this] { return done_; })) return;
    std::fflush(nullptr);
    _exit(status);
  });
}

TeardownDeadline::~TeardownDeadline() {
  if (!watch_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    done_ = true;
  }
  finished_.notify_one();
  watch_.join();
}

}  // namespace app
