#include "host/app/main_window.h"

#include <string>

#include "host/app/asset_scheme.h"
#include "host/app/automation.h"
#include "host/app/build_settings.h"

namespace velmora::app {

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;
constexpr int kMinWidth = 1180;
constexpr int kMinHeight = 600;

// Persistent storage lives in the per-user folders named after the bundle identifier.
glib::ObjectPtr<WebKitWebContext> make_context() {
  const std::string bundle(settings::kBundleId);
  glib::CharPtr data_dir(g_build_filename(g_get_user_data_dir(), bundle.c_str(), "webview", nullptr));
  glib::CharPtr cache_dir(g_build_filename(g_get_user_cache_dir(), bundle.c_str(), "webview", nullptr));
  auto manager = glib::adopt(
      WEBKIT_WEBSITE_DATA_MANAGER(g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", data_dir.get(),
                                               "base-cache-directory", cache_dir.get(), nullptr)));
  return glib::adopt(webkit_web_context_new_with_website_data_manager(manager.get()));
}

}  // namespace

MainWindow::MainWindow(GtkApplication* application, const assets::AssetTable& assets) : context_(make_context()) {
  register_asset_scheme(context_.get(), assets);
  const bool automation = automation_requested();

  web_view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                           "is-controlled-by-automation", automation, nullptr));
  if (automation) allow_automation(context_.get(), web_view_);

  window_ = GTK_WINDOW(gtk_application_window_new(application));
  gtk_window_set_title(window_, "Velmora · бета");
  gtk_window_set_default_size(window_, kWidth, kHeight);
  GdkGeometry minimum{};
  minimum.min_width = kMinWidth;
  minimum.min_height = kMinHeight;
  gtk_window_set_geometry_hints(window_, nullptr, &minimum, GDK_HINT_MIN_SIZE);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(web_view_));
  gtk_widget_show(GTK_WIDGET(web_view_));
  webkit_web_view_load_uri(web_view_, kStartPageUrl);
}

}  // namespace velmora::app
