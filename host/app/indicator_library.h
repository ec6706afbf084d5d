#pragma once

#include <libayatana-appindicator/app-indicator.h>

namespace velmora::app {

// The tray library's entry points. The library is loaded when the tray is created, not when the
// program starts, so a desktop without it fails the start-up with a message instead of leaving
// the program unable to run at all.
struct IndicatorLibrary {
  GType (*indicator_type)();
  void (*set_title)(AppIndicator*, const gchar*);
  void (*set_menu)(AppIndicator*, GtkMenu*);
  void (*set_status)(AppIndicator*, AppIndicatorStatus);
};

// Loads libayatana-appindicator3, or else libappindicator3, on the first call; it stays loaded for
// the rest of the run, as its type is registered with GObject. Throws std::runtime_error naming
// the libraries when neither can be loaded.
const IndicatorLibrary& indicator_library();

}  // namespace velmora::app
