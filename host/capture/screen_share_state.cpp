#include "host/capture/screen_share_state.h"

#include <system_error>
#include <thread>
#include <utility>

namespace velmora::capture {

std::shared_ptr<CaptureChild> ScreenShareState::store(std::shared_ptr<CaptureChild> child) {
  const std::lock_guard lock(mutex_);
  return std::exchange(child_, std::move(child));
}

std::shared_ptr<CaptureChild> ScreenShareState::take() {
  const std::lock_guard lock(mutex_);
  return std::exchange(child_, nullptr);
}

void stop_child_in_background(std::shared_ptr<CaptureChild> child, BackgroundThreads& threads) {
  try {
    threads.start([child] {
      child->write_line("stop\n");
      std::this_thread::sleep_for(kStopGracePeriod);
      child->kill();
    });
  } catch (const std::system_error&) {
    // Without a thread for the grace period the child is killed at once rather than left running
    // with no handle anywhere.
    child->kill();
  }
}

void stop_child_and_wait(std::shared_ptr<CaptureChild> child) {
  child->write_line("stop\n");
  child->wait_for_exit(kStopGracePeriod);
  child->kill();
}

bool stop_screen_share_child(ScreenShareState& state, BackgroundThreads& threads) {
  auto child = state.take();
  if (!child) return false;
  stop_child_in_background(std::move(child), threads);
  return true;
}

}  // namespace velmora::capture
