/*
 * Runs queued jobs one by one on a thread, while a caller may wait a limited time for its own.
 * Both sides share the queue under its mutex, and one condition variable announces new jobs,
 * finished jobs and the end, so each change notifies all waiters.
 */
#include "desktop/sound/job_thread.h"

#include <utility>

namespace desktop {

JobThread::JobThread() : thread_([queue = queue_] { serve(queue); }) {}

JobThread::~JobThread() {
  std::unique_lock lock(queue_->mutex);
  queue_->closing = true;
  queue_->changed.notify_all();
  const bool ended =
      !stuck_ && queue_->changed.wait_for(lock, grace_, [this] { return queue_->ended; });
  lock.unlock();
  if (ended) {
    thread_.join();
  } else {
    thread_.detach();
  }
}

void JobThread::serve(const std::shared_ptr<Queue>& queue) {
  std::unique_lock lock(queue->mutex);
  for (;;) {
    queue->changed.wait(lock, [&] { return !queue->jobs.empty() || queue->closing; });
    // Closing alone does not end the loop: the jobs still queued run first.
    if (queue->jobs.empty()) break;
    Job job = std::move(queue->jobs.front());
    queue->jobs.pop_front();
    // Unlocked while the job runs, so that a blocked job holds up neither post() nor a waiter
    // whose patience ends.
    lock.unlock();
    job();
    job = nullptr;  // what the job holds is freed here, on this thread, not by a waiter
    lock.lock();
    ++queue->finished;
    queue->changed.notify_all();
  }
  queue->ended = true;
  queue->changed.notify_all();
}

void JobThread::post(Job job) {
  const std::lock_guard lock(queue_->mutex);
  queue_->jobs.push_back(std::move(job));
  ++queue_->posted;
  queue_->changed.notify_all();
}

bool JobThread::run(Job job, std::chrono::milliseconds patience) {
  if (stuck_) return false;
  std::unique_lock lock(queue_->mutex);
  queue_->jobs.push_back(std::move(job));
  // Jobs finish in the order queued: after two earlier ones this is 3, and the wait ends once
  // finished reaches 3.
  const std::uint64_t mine = ++queue_->posted;
  queue_->changed.notify_all();
  stuck_ = !queue_->changed.wait_for(lock, patience, [&] { return queue_->finished >= mine; });
  return !stuck_;
}

}  // namespace desktop
