/*
 * Turns a raw page message into a request or a refusal text. The checks run from cheapest to
 * dearest: size first, then a bracket scan that uses no recursion and no allocation, and only then
 * the JSON parser.
 */
#include "host/commands/page_request.h"

#include <algorithm>

namespace velmora::commands {

std::size_t json_nesting_depth(std::string_view json_text, std::size_t limit) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : json_text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // The result is therefore at most limit + 1, however deep the text goes.
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

std::variant<PageRequest, std::string> parse_page_request(std::string_view message) {
  if (message.size() > kMaxPageMessageBytes) {
    return "неверный вызов: сообщение длиннее " + std::to_string(kMaxPageMessageBytes) + " байт";
  }
  if (json_nesting_depth(message, kMaxPageMessageDepth) > kMaxPageMessageDepth) {
    return "неверный вызов: вложенность глубже " + std::to_string(kMaxPageMessageDepth) + " уровней";
  }
  // With exceptions off, broken JSON gives a discarded value, which is no object and so gets the
  // malformed refusal.
  auto parsed = Json::parse(message, nullptr, false);
  const auto command = parsed.is_object() ? parsed.find("command") : parsed.end();
  const auto args = parsed.is_object() ? parsed.find("args") : parsed.end();
  if (command == parsed.end() || !command->is_string() || args == parsed.end()) {
    return std::string(kMalformedPageRequest);
  }
  // Moved, not copied: copying a JSON value walks it recursively.
  return PageRequest{command->get<std::string>(), std::move(*args)};
}

}  // namespace velmora::commands
