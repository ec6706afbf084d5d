#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "host/commands/command_table.h"

namespace velmora::commands {

// A page's call as it arrives over the bridge: {"command": name, "args": value}.
struct PageRequest {
  std::string command;
  Json args;
};

// A page is untrusted input: bigger or deeper messages than any command needs are refused before
// they are parsed, so that nothing later can run out of memory or stack on them.
inline constexpr std::size_t kMaxPageMessageBytes = 1024 * 1024;
inline constexpr std::size_t kMaxPageMessageDepth = 64;

inline constexpr std::string_view kMalformedPageRequest = "неверный вызов: ожидался объект с command и args";

// How deeply arrays and objects nest in `json_text`, counting stops once past `limit`. Brackets
// inside strings do not count; the text need not be valid JSON.
std::size_t json_nesting_depth(std::string_view json_text, std::size_t limit);

// The request in `message`, or the refusal the page's call fails with.
std::variant<PageRequest, std::string> parse_page_request(std::string_view message);

}  // namespace velmora::commands
