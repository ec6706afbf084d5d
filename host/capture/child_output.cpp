/*
 * Turns the raw output bytes of a capture child into lines, readable text and failure reports.
 * LineSplitter works on bytes and keeps its partial line between calls, while the free functions
 * hold no state. The order matters: a line goes through decode_output before failure_payload,
 * whose trimming walks the text as valid UTF-8.
 */
#include "host/capture/child_output.h"

#include <glib.h>

#include <utility>

#include "host/base/glib_ptr.h"

namespace velmora::capture {
namespace {

constexpr std::string_view kCaptureStopped = "захват остановлен";
constexpr std::string_view kDidNotStart = "не стартовал";

// Trims Unicode white space, so a line padded with non-breaking spaces is trimmed as well.
std::string trim_white_space(std::string_view text) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  while (begin < end && g_unichar_isspace(g_utf8_get_char(begin))) begin = g_utf8_next_char(begin);
  while (end > begin) {
    // Steps back by a whole character: a non-breaking space is two bytes, and its last byte alone
    // is not a character.
    const char* last = g_utf8_find_prev_char(begin, end);
    if (last == nullptr || !g_unichar_isspace(g_utf8_get_char(last))) break;
    end = last;
  }
  return std::string(begin, end);
}

}  // namespace

std::string decode_output(std::string_view bytes) {
  const glib::CharPtr valid(g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size())));
  return valid.get();
}

std::optional<std::string> failure_payload(std::string_view text) {
  // The phrases are matched byte for byte, so upper-case spellings do not count.
  if (text.find(kCaptureStopped) == std::string_view::npos && text.find(kDidNotStart) == std::string_view::npos) {
    return std::nullopt;
  }
  return trim_white_space(text);
}

std::string termination_text(std::optional<int> exit_code) {
  const std::string code = exit_code ? "Some(" + std::to_string(*exit_code) + ")" : "None";
  return "процесс завершился, код: " + code + "\n";
}

std::string read_error_text(std::string_view message) { return "ошибка процесса: " + std::string(message) + "\n"; }

std::vector<std::string> LineSplitter::feed(std::string_view bytes) {
  std::vector<std::string> lines;
  for (const char byte : bytes) {
    pending_.push_back(byte);
    // The limit is tested after the push: with a limit of 4, "abcd\n" comes out as "abcd" and
    // "\n".
    if (byte == '\n' || pending_.size() >= max_line_) lines.push_back(std::exchange(pending_, {}));
  }
  return lines;
}

std::optional<std::string> LineSplitter::finish() {
  // A repeated call finds nothing, so finishing a stream twice is harmless.
  if (pending_.empty()) return std::nullopt;
  return std::exchange(pending_, {});
}

}  // namespace velmora::capture
