/*
 * Builds the status menu from the menu table and shows it through an indicator whose class is
 * derived at run time from the loaded library's type. The derived class replaces the parent's
 * fallback hooks, which make and drop a plain status icon. Menu choices leave through the item
 * handler, clicks on the fallback icon through the pointer handler. The hook that makes the icon
 * finds its tray by a key stored on the indicator; the signal callbacks get it as user data.
 */
#include "host/app/tray.h"

#include <optional>
#include <stdexcept>

#include "host/app/indicator_library.h"

namespace velmora::app {

namespace {

constexpr const char* kTrayKey = "velmora-tray";

// Other buttons and other event types, such as a triple press, give no event. GDK also sends the
// ordinary presses and releases of a double click, so DoublePress comes in addition to them.
std::optional<TrayPointerEvent> pointer_event(const GdkEventButton& event) {
  std::optional<PointerButton> button;
  if (event.button == GDK_BUTTON_PRIMARY) button = PointerButton::Left;
  if (event.button == GDK_BUTTON_MIDDLE) button = PointerButton::Middle;
  if (event.button == GDK_BUTTON_SECONDARY) button = PointerButton::Right;
  if (!button) return std::nullopt;
  switch (event.type) {
    case GDK_BUTTON_PRESS:
      return TrayPointerEvent{*button, PointerAction::Press};
    case GDK_2BUTTON_PRESS:
      return TrayPointerEvent{*button, PointerAction::DoublePress};
    case GDK_BUTTON_RELEASE:
      return TrayPointerEvent{*button, PointerAction::Release};
    default:
      return std::nullopt;
  }
}

// An indicator whose fallback icon reports clicks to its Tray instead of always showing the menu.
struct VelmoraIndicator {
  // GObject needs the parent's struct first, so that a pointer to the instance also serves as an
  // AppIndicator pointer.
  AppIndicator parent;
};
struct VelmoraIndicatorClass {
  AppIndicatorClass parent_class;
};

G_GNUC_BEGIN_IGNORE_DEPRECATIONS
void drop_fallback_icon(AppIndicator*, GtkStatusIcon* icon) {
  // Takes over the reference and drops it on return, after the icon has been hidden.
  const auto owned = glib::adopt(icon);
  gtk_status_icon_set_visible(icon, FALSE);
}
G_GNUC_END_IGNORE_DEPRECATIONS

G_DEFINE_TYPE(VelmoraIndicator, velmora_indicator, indicator_library().indicator_type())

void velmora_indicator_init(VelmoraIndicator*) {}

void velmora_indicator_class_init(VelmoraIndicatorClass* type) {
  auto* indicator = &type->parent_class;
  indicator->fallback = Tray::make_fallback_icon;
  indicator->unfallback = drop_fallback_icon;
}

}  // namespace

Tray::Tray(const std::string& icon_dir, const std::string& icon_name, ItemHandler on_item, PointerHandler on_pointer)
    : on_item_(std::move(on_item)),
      on_pointer_(std::move(on_pointer)),
      icon_path_(icon_dir + "/" + icon_name + ".png") {
  // A missing library has to throw here: type registration asks for it too, inside GLib's
  // once-guard, which an exception would leave unfinished.
  const auto& library = indicator_library();
  // Held by the tray, not by a container: the floating reference is taken over.
  menu_.reset(GTK_WIDGET(g_object_ref_sink(gtk_menu_new())));
  for (const auto& entry : kTrayMenu) {
    GtkWidget* item = entry.id.empty() ? gtk_separator_menu_item_new()
                                       : gtk_menu_item_new_with_label(std::string(entry.text).c_str());
    if (!entry.id.empty()) {
      // The item owns a null-terminated copy of the id and frees it when it is destroyed.
      g_object_set_data_full(G_OBJECT(item), "velmora-item", g_strndup(entry.id.data(), entry.id.size()), g_free);
      g_signal_connect(item, "activate", G_CALLBACK(on_activate), this);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu_.get()), item);
  }
  // For a menu this makes the items visible without popping the menu up.
  gtk_widget_show_all(menu_.get());

  // The library takes icons by name from a folder; the compiled-in icon is written out there.
  indicator_ = glib::adopt(static_cast<AppIndicator*>(
      g_object_new(velmora_indicator_get_type(), "id", "velmora-main", "category", "ApplicationStatus", "icon-name",
                   icon_name.c_str(), "icon-theme-path", icon_dir.c_str(), nullptr)));
  if (!indicator_) throw std::runtime_error("the tray icon could not be created");
  // Until this key is set, a fallback icon would be made without image or handlers.
  g_object_set_data(G_OBJECT(indicator_.get()), kTrayKey, this);
  library.set_title(indicator_.get(), "Velmora");
  library.set_menu(indicator_.get(), GTK_MENU(menu_.get()));
  // Activated last, with the title and menu already in place.
  library.set_status(indicator_.get(), APP_INDICATOR_STATUS_ACTIVE);
}

// The indicator may outlive its last reference here (the library can hold one), so it forgets the tray.
Tray::~Tray() {
  if (indicator_) g_object_set_data(G_OBJECT(indicator_.get()), kTrayKey, nullptr);
}

void Tray::on_activate(GtkMenuItem* item, gpointer self) {
  const char* id = static_cast<const char*>(g_object_get_data(G_OBJECT(item), "velmora-item"));
  if (id) static_cast<Tray*>(self)->on_item_(id);
}

G_GNUC_BEGIN_IGNORE_DEPRECATIONS
GtkStatusIcon* Tray::make_fallback_icon(AppIndicator* indicator) {
  auto* tray = static_cast<Tray*>(g_object_get_data(G_OBJECT(indicator), kTrayKey));
  // With no tray left to call, the library still gets an icon, but an empty one.
  if (!tray) return gtk_status_icon_new();
  GtkStatusIcon* icon = gtk_status_icon_new_from_file(tray->icon_path_.c_str());
  gtk_status_icon_set_tooltip_text(icon, "Velmora");
  gtk_status_icon_set_title(icon, "Velmora");
  g_signal_connect(icon, "button-press-event", G_CALLBACK(on_fallback_button), tray);
  g_signal_connect(icon, "button-release-event", G_CALLBACK(on_fallback_button), tray);
  g_signal_connect(icon, "popup-menu", G_CALLBACK(on_fallback_menu), tray);
  return icon;
}
G_GNUC_END_IGNORE_DEPRECATIONS

gboolean Tray::on_fallback_button(GtkStatusIcon*, GdkEventButton* event, gpointer self) {
  if (const auto pointer = pointer_event(*event)) static_cast<Tray*>(self)->on_pointer_(*pointer);
  // The right button is left to "popup-menu".
  return event->button != GDK_BUTTON_SECONDARY;
}

void Tray::on_fallback_menu(GtkStatusIcon*, guint, guint, gpointer self) {
  // Without a trigger event, GTK uses the current one to find the pointer.
  gtk_menu_popup_at_pointer(GTK_MENU(static_cast<Tray*>(self)->menu_.get()), nullptr);
}

}  // namespace velmora::app
