/*
 * Runs each piece of work on its own thread. A shared flag, set when the work returns, tells the
 * next start which threads it can join without a long wait.
 */
#include "host/capture/background_threads.h"

namespace velmora::capture {

void BackgroundThreads::start(std::function<void()> work) {
  const std::lock_guard lock(mutex_);
  join_finished();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  std::function<void()> body = [work = std::move(work), finished] {
    work();
    finished->store(true);
  };
  std::thread thread = spawn_ ? spawn_(std::move(body)) : std::thread(std::move(body));
  running_.push_back({std::move(thread), std::move(finished)});
  ++started_;
}

void BackgroundThreads::join_all() {
  std::list<Entry> all;
  {
    const std::lock_guard lock(mutex_);
    // Taken out under the lock but joined outside it, so work that itself calls `start` is not
    // blocked by the wait.
    all.swap(running_);
  }
  for (auto& entry : all) entry.thread.join();
}

void BackgroundThreads::join_finished() {
  for (auto entry = running_.begin(); entry != running_.end();) {
    if (!entry->finished->load()) {
      ++entry;
      continue;
    }
    entry->thread.join();
    entry = running_.erase(entry);
  }
}

}  // namespace velmora::capture
