/*
 * Writes the start-up steps to stderr, all on the monotonic clock. The host's own steps are
 * stamped as they are noted; the page's are collected by a script once the window is shown, come
 * back asynchronously as JSON, and are moved from wall time to the monotonic clock before
 * printing. Page lines can therefore follow host lines with later times, so a reader must sort by
 * the number. With the timeline off, no signal is connected and no script runs.
 */
#include "host/app/startup_timeline.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/base/glib_ptr.h"
#include "host/commands/command_table.h"

namespace velmora::app {

namespace {

// Every time is in the page's clock, milliseconds after its time origin; the origin is wall time.
// WebKit keeps resource timings for the service's requests only, none for the application's own
// scheme: the host notes those requests itself.
constexpr const char* kPageTimelineScript = R"((() => {
  const steps = [];
  const navigation = performance.getEntriesByType('navigation')[0];
  if (navigation) {
    steps.push(['document requested', navigation.requestStart], ['document received', navigation.responseEnd],
      ['document parsed', navigation.domInteractive], ['content loaded', navigation.domContentLoadedEventEnd]);
  }
  for (const resource of performance.getEntriesByType('resource')) {
    const path = new URL(resource.name).pathname;
    steps.push(['fetch ' + path, resource.startTime], ['fetched ' + path, resource.responseEnd]);
  }
  for (const entry of [...performance.getEntriesByType('mark'), ...performance.getEntriesByType('paint')]) {
    steps.push([entry.name, entry.startTime]);
  }
  return JSON.stringify({ origin: performance.timeOrigin, steps });
})())";

void write_step(gint64 monotonic_us, std::string_view step, std::string_view detail) {
  std::fprintf(stderr, "velmora-timeline %lld %.*s%s%.*s\n", static_cast<long long>(monotonic_us),
               static_cast<int>(step.size()), step.data(), detail.empty() ? "" : " ", static_cast<int>(detail.size()),
               detail.data());
}

void write_page_steps(const std::string& text) {
  // With exceptions switched off, text that is not JSON gives a discarded value, which fails the
  // object test below instead of throwing.
  const auto timeline = commands::Json::parse(text, nullptr, false);
  if (!timeline.is_object() || !timeline.contains("origin") || !timeline["origin"].is_number() ||
      !timeline.contains("steps") || !timeline["steps"].is_array()) {
    return;
  }
  // The page counts in wall time; the difference between the two clocks carries it over.
  const double wall_minus_monotonic_ms = static_cast<double>(g_get_real_time() - g_get_monotonic_time()) / 1000.0;
  const double origin_ms = timeline["origin"].get<double>();
  for (const auto& step : timeline["steps"]) {
    // A malformed entry is skipped by itself, so the rest of the list is still written.
    if (!step.is_array() || step.size() != 2 || !step[0].is_string() || !step[1].is_number()) continue;
    const double at_ms = step[1].get<double>();
    // A timing the page never reached reads 0.
    if (at_ms <= 0) continue;
    // With an origin of 1,000,000 ms, a step at 250 ms and clocks 400,000 ms apart, the step is
    // written as 600,250,000 µs.
    const auto monotonic_us = static_cast<gint64>((origin_ms + at_ms - wall_minus_monotonic_ms) * 1000.0);
    write_step(monotonic_us, "page", step[0].get<std::string>());
  }
}

void on_page_timeline(GObject* view, GAsyncResult* result, gpointer) {
  GError* error = nullptr;
  // The call fills `error`, so its owner is made only afterwards. That owner must live until the
  // message has been noted, as the message is passed on without a copy.
  auto value = glib::adopt(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error));
  const glib::ErrorPtr owned(error);
  if (!value || !jsc_value_is_string(value.get())) {
    note_startup_step("page timeline unreadable", owned ? owned->message : "");
    return;
  }
  const glib::CharPtr text(jsc_value_to_string(value.get()));
  write_page_steps(text.get());
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer) {
  if (event == WEBKIT_LOAD_COMMITTED) note_startup_step("load committed");
  if (event == WEBKIT_LOAD_FINISHED) note_startup_step("load finished");
}

gboolean on_map_event(GtkWidget*, GdkEvent*, gpointer) {
  // FALSE lets the event go on to GTK's other handlers.
  note_startup_step("window mapped");
  return FALSE;
}

void on_show(GtkWidget*, gpointer web_view) {
  note_startup_step("window shown");
  note_page_timeline(WEBKIT_WEB_VIEW(web_view));
}

}  // namespace

bool startup_timeline_requested() {
  // The environment is read once, on the first call, and only the exact value "1" switches the
  // timeline on.
  static const bool requested = [] {
    const char* value = std::getenv("VELMORA_STARTUP_TIMELINE");
    return value && std::string_view(value) == "1";
  }();
  return requested;
}

void note_startup_step(std::string_view step, std::string_view detail) {
  // The clock is read after the flag check, so a start without the timeline does not pay for it.
  if (startup_timeline_requested()) write_step(g_get_monotonic_time(), step, detail);
}

void note_page_timeline(WebKitWebView* web_view) {
  if (!startup_timeline_requested()) return;
  webkit_web_view_evaluate_javascript(web_view, kPageTimelineScript, -1, nullptr, nullptr, nullptr, on_page_timeline,
                                      nullptr);
}

void watch_main_window_start(GtkWindow* window, WebKitWebView* web_view) {
  if (!startup_timeline_requested()) return;
  g_signal_connect(web_view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  g_signal_connect(window, "show", G_CALLBACK(on_show), web_view);
  g_signal_connect(window, "map-event", G_CALLBACK(on_map_event), nullptr);
}

}  // namespace velmora::app
