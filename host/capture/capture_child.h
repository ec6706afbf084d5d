#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "host/capture/capture_request.h"
#include "host/capture/unique_fd.h"

namespace velmora::capture {

// The system's message for a child that could not be prepared or started.
class LaunchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The reading ends of the child's standard output and standard error, for its supervisor.
struct ChildOutput {
  UniqueFd out;
  UniqueFd err;
};

struct LaunchedChild;

// A running capture child: its process handle and the writing end of its standard input. The
// process is addressed through a pidfd, so a kill can never hit a recycled process id.
class CaptureChild {
 public:
  // Starts `program` without arguments, with the host's environment plus `extra` and its three
  // standard streams piped. Throws LaunchError.
  static LaunchedChild launch(const std::filesystem::path& program, const std::vector<EnvironmentVariable>& extra);

  CaptureChild(pid_t pid, UniqueFd pidfd, UniqueFd input);
  CaptureChild(const CaptureChild&) = delete;
  CaptureChild& operator=(const CaptureChild&) = delete;

  // Writes to the child's standard input; a child that is gone or not reading is ignored, and
  // neither blocks the caller nor raises SIGPIPE.
  void write_line(std::string_view line);
  // Kills the child; a child that already exited is ignored.
  void kill();
  // Waits up to `limit` for the child to end; true when it did.
  bool wait_for_exit(std::chrono::milliseconds limit);

  int pidfd() const { return pidfd_.get(); }
  // Collects the exit status once the pidfd reports the end; empty for a child killed by a
  // signal. Only the child's supervisor calls this.
  std::optional<int> reap();

 private:
  pid_t pid_;
  UniqueFd pidfd_;
  std::mutex input_mutex_;
  UniqueFd input_;
};

struct LaunchedChild {
  std::shared_ptr<CaptureChild> child;
  ChildOutput output;
};

}  // namespace velmora::capture
