#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/capture/background_threads.h"
#include "host/capture/capture_request.h"
#include "host/capture/screen_share_state.h"
#include "host/capture/supervisor.h"

namespace velmora::capture {

// Delivers a host event with a string payload to the pages; the bridge supplies it. Called from
// supervisor threads.
using EventEmitter = std::function<void(std::string_view event, const std::string& payload)>;

inline constexpr std::string_view kCaptureChildName = "velmora-screenshare";

struct CaptureOptions {
  // The capture child; empty when its folder could not be found.
  std::filesystem::path program{};
  std::optional<std::filesystem::path> log_file{};
  std::filesystem::path temp_dir{};
  EventEmitter emit{};
  // The host's standard error unless a test listens instead.
  std::function<void(std::string_view)> diagnostics{};
  // How the supervisor and stop threads are created; empty for plain threads.
  BackgroundThreads::Spawner spawn_thread{};
};

// The child next to the running executable, the log under the user's data folder, the system's
// temporary folder and the host's standard error.
CaptureOptions default_capture_options(std::string_view bundle_id, EventEmitter emit);

// The three screen-share commands over one `ScreenShareState`.
class CaptureController {
 public:
  explicit CaptureController(CaptureOptions options);
  CaptureController(const CaptureController&) = delete;
  CaptureController& operator=(const CaptureController&) = delete;
  // Stops the child in the slot and waits for every stop and supervisor thread.
  ~CaptureController();

  // `start_native_screen_share`: blocks until the child has started, so it runs on a worker
  // thread. Answers the system's message when the child could not be started.
  std::optional<std::string> start(const CaptureRequest& request);
  // `stop_native_screen_share`: returns at once; the child gets its grace period in the
  // background. False when there was no child.
  bool stop();
  // `set_native_screen_height`.
  void set_height(std::uint32_t height);
  // Stops the child in the slot and returns once it is gone, waiting out its grace period at most:
  // before the program replaces itself, when no background thread would live to finish a stop.
  void stop_and_wait();

  ScreenShareState& state() { return state_; }
  const BackgroundThreads& threads() const { return threads_; }

 private:
  CaptureOptions options_;
  SupervisorSinks sinks_;
  ScreenShareState state_;
  BackgroundThreads threads_;
};

}  // namespace velmora::capture
