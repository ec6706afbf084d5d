#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "host/app/asset_table.h"
#include "host/app/glib_ptr.h"

namespace velmora::app {

// The main window: a GTK window whose whole content is the webview on the application page.
class MainWindow {
 public:
  MainWindow(GtkApplication* application, const assets::AssetTable& assets);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  GtkWindow* window() const { return window_; }
  WebKitWebView* web_view() const { return web_view_; }

 private:
  glib::ObjectPtr<WebKitWebContext> context_;
  GtkWindow* window_;  // owned by GTK's toplevel list
  WebKitWebView* web_view_;
};

}  // namespace velmora::app
