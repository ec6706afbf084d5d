#include "host/app/tray.h"

#include <stdexcept>

#include "host/app/tray_rules.h"

namespace velmora::app {

Tray::Tray(const std::string& icon_dir, const std::string& icon_name, ItemHandler on_item)
    : on_item_(std::move(on_item)) {
  menu_ = gtk_menu_new();
  g_object_ref_sink(menu_);
  for (const auto& entry : kTrayMenu) {
    GtkWidget* item = entry.id.empty() ? gtk_separator_menu_item_new()
                                       : gtk_menu_item_new_with_label(std::string(entry.text).c_str());
    if (!entry.id.empty()) {
      g_object_set_data_full(G_OBJECT(item), "velmora-item", g_strndup(entry.id.data(), entry.id.size()), g_free);
      g_signal_connect(item, "activate", G_CALLBACK(on_activate), this);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu_), item);
  }
  gtk_widget_show_all(menu_);

  // The library takes icons by name from a folder; the compiled-in icon is written out there.
  indicator_ = app_indicator_new_with_path("velmora-main", icon_name.c_str(), APP_INDICATOR_CATEGORY_APPLICATION_STATUS,
                                           icon_dir.c_str());
  if (!indicator_) throw std::runtime_error("the tray icon could not be created");
  app_indicator_set_title(indicator_, "Velmora");
  app_indicator_set_menu(indicator_, GTK_MENU(menu_));
  app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_ACTIVE);
}

Tray::~Tray() {
  if (indicator_) g_object_unref(indicator_);
  if (menu_) g_object_unref(menu_);
}

void Tray::on_activate(GtkMenuItem* item, gpointer self) {
  const char* id = static_cast<const char*>(g_object_get_data(G_OBJECT(item), "velmora-item"));
  if (id) static_cast<Tray*>(self)->on_item_(id);
}

}  // namespace velmora::app
