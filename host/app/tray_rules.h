#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora::app {

enum class PointerButton { Left, Middle, Right };
enum class PointerAction { Press, Release, DoublePress, Move };

struct TrayPointerEvent {
  PointerButton button;
  PointerAction action;
};

// Only a left click, on its release, brings the window back.
bool tray_event_shows_window(TrayPointerEvent event);

struct TrayMenuItem {
  std::string_view id;  // empty for a separator
  std::string_view text;
};

inline constexpr std::array<TrayMenuItem, 8> kTrayMenu{{
    {"show", "Показать Velmora"},
    {"", ""},
    {"status_online", "Статус: онлайн"},
    {"status_idle", "Статус: отошел"},
    {"status_dnd", "Статус: не беспокоить"},
    {"status_offline", "Статус: невидимый"},
    {"", ""},
    {"quit", "Выход"},
}};

// What choosing a menu item does, in this order: emit the presence status, show the window, quit.
struct TrayMenuAction {
  std::optional<std::string_view> presence_status{};
  bool show_window = false;
  bool quit = false;

  bool operator==(const TrayMenuAction&) const = default;
};

// Unknown ids do nothing.
TrayMenuAction tray_menu_action(std::string_view item_id);

}  // namespace velmora::app
