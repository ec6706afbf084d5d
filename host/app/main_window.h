#pragma once

#include <webkit2/webkit2.h>

#include "host/app/host_windows.h"

namespace velmora::app {

inline constexpr const char* kMainWindowLabel = "main";

// The main window on the application page, created hidden: the page asks to be shown once its
// first screen is ready, or the show fallback does it.
HostWindow& create_main_window(WindowRegistry& windows, bool controlled_by_automation);

// Switches on WebRTC, media streams and Media Source, reloading the page only when one was off.
void enable_media_features(WebKitWebView* web_view);

}  // namespace velmora::app
