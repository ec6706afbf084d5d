#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/app/asset_table.h"
#include "host/app/bridge.h"
#include "host/app/host_windows.h"
#include "host/app/tray.h"
#include "host/base/glib_ptr.h"
#include "host/capture/capture_controller.h"
#include "host/commands/command_table.h"
#include "host/update/update_service.h"

namespace velmora::app {

// The running program: one instance per user, keyed on the bundle identifier. Everything here runs
// on the GTK main thread.
class HostApp {
 public:
  HostApp();
  HostApp(const HostApp&) = delete;
  HostApp& operator=(const HostApp&) = delete;
  ~HostApp();

  // Runs until the tray's quit item; a later start hands over to the running instance and exits 0.
  int run(int argc, char** argv);

 private:
  static int on_command_line(GApplication*, GApplicationCommandLine* command_line, gpointer self);
  static gboolean on_main_window_delete(GtkWidget*, GdkEvent*, gpointer self);

  int start(const std::vector<std::string>& arguments);
  void install_commands();
  void create_main_window();
  void setup();
  void start_show_fallback();
  void hand_over(const std::vector<std::string>& arguments);
  void show_main_window();
  void on_tray_item(std::string_view item_id);
  void shut_down();

  glib::ObjectPtr<GtkApplication> application_;
  assets::AssetTable assets_;
  commands::CommandTable commands_;
  Bridge bridge_{commands_};
  glib::ObjectPtr<WebKitWebContext> context_;
  std::unique_ptr<WindowRegistry> windows_;
  std::unique_ptr<capture::CaptureController> capture_;
  std::unique_ptr<update::UpdateService> updates_;
  std::unique_ptr<Tray> tray_;
  std::optional<std::string> current_deep_link_;
  std::string icon_dir_;
  bool started_ = false;
  bool main_window_shown_ = false;
};

}  // namespace velmora::app
