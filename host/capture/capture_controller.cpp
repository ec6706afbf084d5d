/*
 * Manages one capture child at a time through a slot that starts, stops and height changes share.
 * A start empties the slot, launches the program, gives its output to a supervisor thread and
 * stores the child last, so a stored child already has its supervisor. Launch and thread failures
 * are caught and returned as text.
 */
#include "host/capture/capture_controller.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "host/capture/child_output.h"

namespace velmora::capture {
namespace {

std::optional<std::string_view> environment_value(const char* name) {
  // A variable set to nothing yields an empty view, which differs from an unset one.
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return value;
}

// An unreadable link gives an empty path, which `start` later turns into its own message.
std::filesystem::path program_next_to_executable() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return executable.parent_path() / kCaptureChildName;
}

void write_to_standard_error(std::string_view text) {
  if (::write(STDERR_FILENO, text.data(), text.size()) < 0) return;
}

}  // namespace

CaptureOptions default_capture_options(std::string_view bundle_id, EventEmitter emit) {
  // With an error code the lookup yields an empty path instead of throwing.
  std::error_code ignored;
  return {
      .program = program_next_to_executable(),
      .log_file = screenshare_log_path(environment_value("XDG_DATA_HOME"), environment_value("HOME"), bundle_id),
      .temp_dir = std::filesystem::temp_directory_path(ignored),
      .emit = std::move(emit),
      .diagnostics = write_to_standard_error,
  };
}

CaptureController::CaptureController(CaptureOptions options)
    : options_(std::move(options)),
      sinks_{.diagnostics = options_.diagnostics,
             .capture_failed =
                 [this](const std::string& payload) {
                   if (options_.emit) options_.emit(kScreenshareFailedEvent, payload);
                 }},
      threads_(options_.spawn_thread) {
  // Calling an empty `std::function` would throw on a supervisor thread.
  if (!sinks_.diagnostics) sinks_.diagnostics = write_to_standard_error;
}

CaptureController::~CaptureController() {
  stop();
  // Joining comes after the stop, which may add a thread, and before the members those threads use
  // are destroyed.
  threads_.join_all();
}

std::optional<std::string> CaptureController::start(const CaptureRequest& request) {
  // This runs before any check, so a start that fails has still ended the previous child.
  stop();
  const auto environment = capture_environment(request, options_.temp_dir);
  if (options_.program.empty()) return "не удалось найти папку программы для " + std::string(kCaptureChildName);
  LaunchedChild launched;
  try {
    launched = CaptureChild::launch(options_.program, environment);
  } catch (const LaunchError& error) {
    return error.what();
  }
  try {
    // The body is passed on as a copyable `std::function`; the shared pointer lets it carry the
    // moved descriptors.
    threads_.start([this, child = launched.child, output = std::make_shared<ChildOutput>(std::move(launched.output))] {
      supervise(child, std::move(*output), options_.log_file, sinks_);
    });
  } catch (const std::system_error& error) {
    // Nobody would log, reap or stop a child without its supervisor: it must not run on.
    launched.child->kill();
    // `reap` blocks until the child ends, so the kill must come first.
    launched.child->reap();
    return "failed to spawn thread: " + std::string(error.what());
  }
  // Another start may have stored its child since the stop above; it must not run on unowned.
  if (auto older = state_.store(std::move(launched.child))) stop_child_in_background(std::move(older), threads_);
  return std::nullopt;
}

bool CaptureController::stop() { return stop_screen_share_child(state_, threads_); }

void CaptureController::stop_and_wait() {
  if (auto child = state_.take()) stop_child_and_wait(std::move(child));
}

void CaptureController::set_height(std::uint32_t height) {
  state_.with_child([height](CaptureChild& child) { child.write_line("height " + std::to_string(height) + "\n"); });
}

}  // namespace velmora::capture
