#pragma once

#include <chrono>
#include <memory>
#include <mutex>

#include "host/capture/background_threads.h"
#include "host/capture/capture_child.h"

namespace velmora::capture {

// The host's one slot for the capture child. The lock is held only to read or change the slot,
// never while waiting on a child.
class ScreenShareState {
 public:
  // Puts `child` into the slot and hands back the child it held before, if any.
  std::shared_ptr<CaptureChild> store(std::shared_ptr<CaptureChild> child);
  // Empties the slot.
  std::shared_ptr<CaptureChild> take();

  // Runs `action` on the slot's child while holding the lock; without a child nothing happens.
  template <typename Action>
  void with_child(Action&& action) {
    const std::lock_guard lock(mutex_);
    if (child_) action(*child_);
  }

 private:
  std::mutex mutex_;
  std::shared_ptr<CaptureChild> child_;
};

inline constexpr auto kStopGracePeriod = std::chrono::milliseconds(1500);

// Tells `child` to stop and kills it after the grace period, on a thread of its own so the
// caller never waits.
void stop_child_in_background(std::shared_ptr<CaptureChild> child, BackgroundThreads& threads);

// The same stop, waited for: the child gets "stop" and the grace period to exit, then is killed.
void stop_child_and_wait(std::shared_ptr<CaptureChild> child);

// Empties the slot and stops the child it held. False, and no thread started, without a child.
bool stop_screen_share_child(ScreenShareState& state, BackgroundThreads& threads);

}  // namespace velmora::capture
