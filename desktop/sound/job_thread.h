#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace desktop {

// A thread of its own that runs jobs in the order they come, for callers that will not
// wait on it for long. The sound library may sit for half a minute in a call to a sound
// server that accepts a connection and never answers; whoever hands such a call to a
// JobThread waits only as long as it chooses, and then goes on without it.
//
// A thread that is still busy when its JobThread goes is left to finish on its own: it
// runs what was queued (the last jobs free what the first ones made) and ends. It keeps
// its queue alive itself, so nothing it touches belongs to the one who abandoned it, and
// the process may end while it still waits inside the library: the kernel ends it then.
class JobThread final {
 public:
  using Job = std::function<void()>;

  JobThread();
  // Lets the queued jobs run, waiting at most `grace` for them to end the thread.
  ~JobThread();
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;

  // Queues the job and returns at once.
  void post(Job job);
  // Queues the job and waits for it at most `patience`: true once it has run. False
  // leaves it queued or running; a thread that let one caller down is not asked again,
  // so every later call returns false at once.
  bool run(Job job, std::chrono::milliseconds patience);
  // How long the destructor waits for the last jobs.
  void setGrace(std::chrono::milliseconds grace) { grace_ = grace; }

 private:
  struct Queue {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    std::uint64_t posted = 0;
    std::uint64_t finished = 0;
    bool closing = false;  // no more jobs come: end once the queue is empty
    bool ended = false;
  };
  static void serve(const std::shared_ptr<Queue>& queue);

  std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
  std::thread thread_;
  std::chrono::milliseconds grace_{200};
  bool stuck_ = false;
};

}  // namespace desktop
