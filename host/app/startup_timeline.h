#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

namespace velmora::app {

// With VELMORA_STARTUP_TIMELINE=1 in the environment, the host writes to stderr when each step of
// its start happened, one line "velmora-timeline <µs> <step>" each, in CLOCK_MONOTONIC
// microseconds, the clock the start-up benchmark reads too. Without it, every call below is one
// check of a cached flag, so the steps stay in the shipped start.
bool startup_timeline_requested();

void note_startup_step(std::string_view step, std::string_view detail = {});

// Writes the steps the page saw itself (its document's load from the navigation timing, its
// requests to the service from the resource timings, and its own marks) on the same clock; reads
// them once the window is shown, so they are all there.
void note_page_timeline(WebKitWebView* web_view);

// Notes the main window's load, show and map, when they happen.
void watch_main_window_start(GtkWindow* window, WebKitWebView* web_view);

}  // namespace velmora::app
