#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace velmora::capture {

// Threads that run to their end on their own (child stops, supervisors); finished ones are
// joined as new ones start, the rest when the owner goes away.
class BackgroundThreads {
 public:
  // Creates the thread that runs a body; std::thread itself unless a test needs creation to fail.
  using Spawner = std::function<std::thread(std::function<void()> body)>;

  explicit BackgroundThreads(Spawner spawn = {}) : spawn_(std::move(spawn)) {}
  BackgroundThreads(const BackgroundThreads&) = delete;
  BackgroundThreads& operator=(const BackgroundThreads&) = delete;
  ~BackgroundThreads() { join_all(); }

  // Throws std::system_error when no thread can be created.
  void start(std::function<void()> work);
  void join_all();
  // How many threads were ever started.
  std::size_t started() const { return started_.load(); }

 private:
  struct Entry {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };

  void join_finished();

  Spawner spawn_;
  std::mutex mutex_;
  std::list<Entry> running_;
  std::atomic<std::size_t> started_ = 0;
};

}  // namespace velmora::capture
