#pragma once

#include <string_view>

namespace velmora::app {

// True for URLs on the application's own origin.
bool is_app_url(std::string_view url);

enum class NavigationVerdict { Load, OpenInBrowser, Drop };

struct NavigationRequest {
  std::string_view url;
  bool new_window = false;
  bool main_frame = true;
};

// Application windows only ever show the application's own pages: http(s) links leave for the
// system browser, everything else is dropped. Subframes never open the browser, so a framed page
// cannot launch programs; they may only be blank.
NavigationVerdict judge_navigation(const NavigationRequest& request);

}  // namespace velmora::app
