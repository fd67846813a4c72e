#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace app {

// Qt's own teardown, in ~QApplication, can wait forever: its Wayland display joins an event
// thread that may be left blocked on a read another thread prepared and never cancelled.
// The window is gone by then and our objects with it, so nothing is lost by ending the
// process anyway. Declared before the QApplication, so that it outlives it, with an
// Arming declared right after the QApplication, so that it goes after every object of
// ours and before the QApplication: from then on the teardown has kLimit, and once that
// passes the process ends with the status main() returned, stdio flushed. Where the
// teardown finishes in time, the destructor disarms it before the process's own exit,
// whose handlers (LeakSanitizer's check among them) run as they always do.
class TeardownDeadline {
 public:
  static constexpr std::chrono::milliseconds kLimit{500};

  class Arming {
   public:
    explicit Arming(TeardownDeadline& deadline) : deadline_(deadline) {}
    Arming(const Arming&) = delete;
    Arming& operator=(const Arming&) = delete;
    ~Arming() { deadline_.arm(); }

   private:
    TeardownDeadline& deadline_;
  };

  TeardownDeadline() = default;
  TeardownDeadline(const TeardownDeadline&) = delete;
  TeardownDeadline& operator=(const TeardownDeadline&) = delete;
  ~TeardownDeadline();

  // The status main() returns, kept for an end at the deadline; returns it.
  int exitStatus(int status) {
    status_ = status;
    return status;
  }

 private:
  void arm();

  int status_ = EXIT_FAILURE;
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  std::thread watch_;
};

}  // namespace app
