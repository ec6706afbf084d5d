/*
 * Reads the test settings from the environment and lets a WebDriver session drive a view that
 * already exists. When a session starts, it is told the product's name and version, and its
 * request for a view is answered with the one given to allow_automation(). That function does not
 * check the environment itself, so its caller must ask automation_requested() first.
 */
#include "host/app/automation.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/base/build_settings.h"

namespace velmora::app {

bool automation_requested() {
  const char* value = std::getenv("VELMORA_AUTOMATION");
  // Only the exact value "1" counts; unset, empty or "true" all mean no.
  return value && std::string_view(value) == "1";
}

std::string automation_page_script() {
  const char* script = std::getenv("VELMORA_TEST_PAGE_SCRIPT");
  return script ? script : "";
}

namespace {

WebKitWebView* hand_over_main_view(WebKitAutomationSession*, gpointer web_view) { return WEBKIT_WEB_VIEW(web_view); }

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer web_view) {
  auto* info = webkit_application_info_new();
  const std::string name(settings::kProductName);
  webkit_application_info_set_name(info, name.c_str());
  // Parts that sscanf cannot read stay zero, so "1.2" would be reported as 1.2.0.
  unsigned major = 0, minor = 0, micro = 0;
  const std::string version(settings::kVersion);
  std::sscanf(version.c_str(), "%u.%u.%u", &major, &minor, &micro);
  webkit_application_info_set_version(info, major, minor, micro);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // Connecting takes no reference on the view, so it must stay alive while a session can ask for
  // it.
  g_signal_connect(session, "create-web-view", G_CALLBACK(hand_over_main_view), web_view);
}

}  // namespace

void allow_automation(WebKitWebContext* context, WebKitWebView* web_view) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), web_view);
}

}  // namespace velmora::app
