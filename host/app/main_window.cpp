#include "host/app/main_window.h"

#include "host/app/app_origin.h"

namespace velmora::app {

HostWindow& create_main_window(WindowRegistry& windows, bool controlled_by_automation) {
  return windows.create({.label = kMainWindowLabel,
                         .url = kStartPageUrl,
                         .title = "Velmora · бета",
                         .width = 1200,
                         .height = 800,
                         .min_width = 1180,
                         .min_height = 600,
                         .visible = false,
                         .controlled_by_automation = controlled_by_automation,
                         // Switched on only at setup, they would make it reload the page that
                         // has just begun loading, and every start would load it twice.
                         .media_features = true});
}

void enable_media_features(WebKitWebView* web_view) {
  WebKitSettings* settings = webkit_web_view_get_settings(web_view);
  if (!settings) return;
  const bool webrtc_off = !webkit_settings_get_enable_webrtc(settings);
  const bool media_stream_off = !webkit_settings_get_enable_media_stream(settings);
  const bool media_source_off = !webkit_settings_get_enable_mediasource(settings);
  if (webrtc_off) webkit_settings_set_enable_webrtc(settings, TRUE);
  if (media_stream_off) webkit_settings_set_enable_media_stream(settings, TRUE);
  if (media_source_off) webkit_settings_set_enable_mediasource(settings, TRUE);
  // Settings changed after the page started loading apply only to a fresh load.
  if (webrtc_off || media_stream_off || media_source_off) webkit_web_view_reload(web_view);
}

}  // namespace velmora::app
