#pragma once

#include <optional>
#include <string>

namespace velmora::app {

// Starts the desktop's default handler for `url` without waiting for it; answers the system's error
// text when nothing could be started.
std::optional<std::string> launch_default_for_uri(const std::string& url);

}  // namespace velmora::app
