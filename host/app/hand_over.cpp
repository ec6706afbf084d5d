/*
 * Picks the velmora links out of an argument list, both for a process's own start and for the list
 * handed over by a later start; it only reads the strings and leaves acting on them to the caller.
 */
#include "host/app/hand_over.h"

#include <gio/gio.h>

#include <algorithm>

namespace velmora::app {

bool is_velmora_url(const std::string& text) {
  if (!g_uri_is_valid(text.c_str(), G_URI_FLAGS_NONE, nullptr)) return false;
  const char* scheme = g_uri_peek_scheme(text.c_str());
  return scheme && std::string_view(scheme) == "velmora";
}

HandOverPlan plan_hand_over(const std::vector<std::string>& arguments) {
  HandOverPlan plan;
  if (arguments.size() == 2 && is_velmora_url(arguments[1])) plan.open_url = arguments[1];
  // Byte-wise on purpose, unlike the URL check above: only a literal "velmora://" entry counts.
  const auto link = std::find_if(arguments.begin(), arguments.end(),
                                 [](const auto& entry) { return entry.starts_with("velmora://"); });
  if (link != arguments.end()) plan.deep_link = *link;
  return plan;
}

std::optional<std::string> start_deep_link(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  // The empty check has to come first, since begin() + 1 needs an element to step over.
  const auto link = std::find_if(arguments.begin() + 1, arguments.end(), is_velmora_url);
  if (link == arguments.end()) return std::nullopt;
  return *link;
}

}  // namespace velmora::app
