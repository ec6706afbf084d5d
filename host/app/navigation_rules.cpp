/*
 * Judges a navigation by its URL, its target and whether a person caused it, and answers with a
 * verdict for the caller to carry out.
 */
#include "host/app/navigation_rules.h"

#include "host/app/app_origin.h"
#include "host/commands/open_external.h"

namespace velmora::app {

bool is_app_url(std::string_view url) {
  const std::string_view origin(kAppOrigin);
  if (!url.starts_with(origin)) return false;
  // The origin must end here: "velmora-app://app.example" is another host.
  const auto rest = url.substr(origin.size());
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

NavigationVerdict judge_navigation(const NavigationRequest& request) {
  const bool openable = request.user_gesture && commands::is_openable_url(request.url);
  // Decided before the origin test, so even an application URL is not loaded in a new window.
  if (request.new_window) return openable ? NavigationVerdict::OpenInBrowser : NavigationVerdict::Drop;
  if (is_app_url(request.url)) return NavigationVerdict::Load;
  if (request.url == "about:blank" || request.url == "about:srcdoc") return NavigationVerdict::Load;
  return openable ? NavigationVerdict::OpenInBrowser : NavigationVerdict::Drop;
}

}  // namespace velmora::app
