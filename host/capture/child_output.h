#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::capture {

inline constexpr std::string_view kScreenshareFailedEvent = "velmora://screenshare-failed";
inline constexpr std::string_view kDiagnosticPrefix = "[screenshare] ";

// The child's output bytes as text, invalid UTF-8 replaced.
std::string decode_output(std::string_view bytes);

// The payload of "velmora://screenshare-failed" when the line reports a failed capture: the
// line without surrounding white space. A line with both phrases still gives one payload.
std::optional<std::string> failure_payload(std::string_view text);

// What the supervisor logs when the child ends; `exit_code` is empty for a child killed by a
// signal.
std::string termination_text(std::optional<int> exit_code);

std::string read_error_text(std::string_view message);

// Cuts a stream of bytes into lines that keep their line feed; a line that grows past
// `max_line` bytes without one is handed out as it stands so a child cannot exhaust memory.
class LineSplitter {
 public:
  explicit LineSplitter(std::size_t max_line = 64 * 1024) : max_line_(max_line) {}

  std::vector<std::string> feed(std::string_view bytes);
  // The unfinished last line, if any, once the stream has ended.
  std::optional<std::string> finish();

 private:
  std::size_t max_line_;
  std::string pending_;
};

}  // namespace velmora::capture
