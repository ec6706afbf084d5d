#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::app {

// What the running instance does with the argument list (program path first) of a later start.
struct HandOverPlan {
  // Becomes the current deep link and goes to the open-URL listeners as a one-element list.
  std::optional<std::string> open_url;
  // Emitted once as "deep-link".
  std::optional<std::string> deep_link;
};

// True when `text` parses as a URL whose scheme is "velmora" (in any letter case).
bool is_velmora_url(const std::string& text);

HandOverPlan plan_hand_over(const std::vector<std::string>& arguments);

// The deep link a process was started with: the first argument after the program path that is a
// velmora URL, so options such as "--automation" may stand before it.
std::optional<std::string> start_deep_link(const std::vector<std::string>& arguments);

}  // namespace velmora::app
