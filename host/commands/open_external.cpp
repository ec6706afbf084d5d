/*
 * Judges a URL by its leading bytes alone; what follows is not looked at.
 */
#include "host/commands/open_external.h"

namespace velmora::commands {

bool is_openable_url(std::string_view url) {
  return (url.size() >= 8 && url.starts_with("https://")) || (url.size() >= 7 && url.starts_with("http://"));
}

}  // namespace velmora::commands
