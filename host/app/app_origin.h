#pragma once

#include <string_view>

namespace velmora::app {

// The application's own origin: pages are served from the embedded asset table under it.
inline constexpr const char* kAppScheme = "velmora-app";
inline constexpr const char* kAppOrigin = "velmora-app://app";
inline constexpr const char* kAppBaseUrl = "velmora-app://app/";
inline constexpr const char* kStartPageUrl = "velmora-app://app/index.html";

}  // namespace velmora::app
