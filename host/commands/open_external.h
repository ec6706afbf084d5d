#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::commands {

inline constexpr std::string_view kOnlyHttpLinks = "разрешены только http(s)-ссылки";

// Byte-wise and case-sensitive on purpose: only links that are plainly http(s) leave the program.
bool is_openable_url(std::string_view url);

// Hands `url` to the desktop's default handler without waiting for it; answers the system's error
// text when no handler program could be started.
using UrlLauncher = std::function<std::optional<std::string>(const std::string& url)>;

}  // namespace velmora::commands
