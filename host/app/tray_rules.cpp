/*
 * Turns tray clicks and menu ids into plain values that say what to do, without touching GTK.
 */
#include "host/app/tray_rules.h"

namespace velmora::app {

bool tray_event_shows_window(TrayPointerEvent event) {
  return event.button == PointerButton::Left && event.action == PointerAction::Release;
}

TrayMenuAction tray_menu_action(std::string_view item_id) {
  constexpr std::string_view kStatusPrefix = "status_";
  if (item_id == "show") return {.show_window = true};
  if (item_id == "quit") return {.quit = true};
  if (item_id.starts_with(kStatusPrefix)) {
    const auto status = item_id.substr(kStatusPrefix.size());
    for (std::string_view known : {"online", "idle", "dnd", "offline"}) {
      // Returns `known`, a literal, and not a piece of `item_id`, so the status stays valid after
      // the caller's string is gone.
      if (status == known) return {.presence_status = known, .show_window = true};
    }
  }
  return {};
}

}  // namespace velmora::app
