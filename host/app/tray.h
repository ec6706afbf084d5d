#pragma once

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include <functional>
#include <string>
#include <string_view>

#include "host/app/tray_rules.h"
#include "host/base/glib_ptr.h"

namespace velmora::app {

// The tray icon "velmora-main" with the status menu. Menu choices go to `on_item` with the item id.
// Indicator areas show the menu on any click and report no clicks to the program; where the desktop
// has none, the fallback icon (an XEmbed status icon with the tooltip) pops the menu up on a right
// click and hands every click to `on_pointer`.
class Tray {
 public:
  using ItemHandler = std::function<void(std::string_view item_id)>;
  using PointerHandler = std::function<void(TrayPointerEvent event)>;

  // `icon_dir` holds `icon_name`.png. Throws std::runtime_error when the icon or the menu cannot be
  // built.
  Tray(const std::string& icon_dir, const std::string& icon_name, ItemHandler on_item, PointerHandler on_pointer);
  Tray(const Tray&) = delete;
  Tray& operator=(const Tray&) = delete;
  ~Tray();

  // The indicator's fallback, called by the tray library when the desktop has no indicator area.
  static GtkStatusIcon* make_fallback_icon(AppIndicator* indicator);

 private:
  static void on_activate(GtkMenuItem* item, gpointer self);
  static gboolean on_fallback_button(GtkStatusIcon*, GdkEventButton* event, gpointer self);
  static void on_fallback_menu(GtkStatusIcon*, guint, guint, gpointer self);

  ItemHandler on_item_;
  PointerHandler on_pointer_;
  std::string icon_path_;
  // Declared first, released last: the indicator shows this menu.
  glib::ObjectPtr<GtkWidget> menu_;
  glib::ObjectPtr<AppIndicator> indicator_;
};

}  // namespace velmora::app
