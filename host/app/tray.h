#pragma once

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include <functional>
#include <string>
#include <string_view>

namespace velmora::app {

// The tray icon "velmora-main" with the status menu. Menu choices go to `on_item` with the item id.
class Tray {
 public:
  using ItemHandler = std::function<void(std::string_view item_id)>;

  // `icon_dir` holds `icon_name`.png. Throws std::runtime_error when the icon or the menu cannot be
  // built.
  Tray(const std::string& icon_dir, const std::string& icon_name, ItemHandler on_item);
  Tray(const Tray&) = delete;
  Tray& operator=(const Tray&) = delete;
  ~Tray();

 private:
  static void on_activate(GtkMenuItem* item, gpointer self);

  ItemHandler on_item_;
  GtkWidget* menu_ = nullptr;
  AppIndicator* indicator_ = nullptr;
};

}  // namespace velmora::app
