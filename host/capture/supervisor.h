#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/capture/capture_child.h"

namespace velmora::capture {

// Where a supervisor's output goes besides the log file.
struct SupervisorSinks {
  // The host's standard error; each text arrives with the "[screenshare] " prefix.
  std::function<void(std::string_view)> diagnostics;
  // Emits "velmora://screenshare-failed" with the trimmed line.
  std::function<void(const std::string& payload)> capture_failed;
};

// Follows one child until it has ended: copies each output line to the diagnostics and the log
// file, reports failure lines, and logs the termination. Blocks; runs on its own thread.
void supervise(std::shared_ptr<CaptureChild> child, ChildOutput output,
               const std::optional<std::filesystem::path>& log_file, const SupervisorSinks& sinks);

}  // namespace velmora::capture
