#pragma once

#include <string_view>

namespace velmora::app {

// True for URLs on the application's own origin.
bool is_app_url(std::string_view url);

enum class NavigationVerdict { Load, OpenInBrowser, Drop };

struct NavigationRequest {
  std::string_view url;
  bool new_window = false;
  // The person clicked or typed for it; a script or frame that navigates on its own did not.
  bool user_gesture = false;
};

// Application windows only ever show the application's own pages (and blank frames): http(s)
// links the person followed leave for the system browser, everything else is dropped, so no page
// content can start programs on its own.
NavigationVerdict judge_navigation(const NavigationRequest& request);

}  // namespace velmora::app
