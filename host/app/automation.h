#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace velmora::app {

// WebDriver automation is for the desktop tests only: it is allowed when VELMORA_AUTOMATION=1 is
// in the environment, never by a command-line switch alone.
bool automation_requested();

// Script the desktop tests run in every window's page, after the bridge's marker where there is
// one, from VELMORA_TEST_PAGE_SCRIPT; only read when automation is allowed.
std::string automation_page_script();

// Lets a WebDriver session drive `web_view`, the main window's view.
void allow_automation(WebKitWebContext* context, WebKitWebView* web_view);

}  // namespace velmora::app
