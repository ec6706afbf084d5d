#include <gtk/gtk.h>

#include <cstdio>
#include <memory>
#include <string>

#include "host/app/asset_table.h"
#include "host/app/build_settings.h"
#include "host/app/main_window.h"

namespace {

struct Host {
  velmora::assets::AssetTable assets{velmora::assets::embedded_assets()};
  std::unique_ptr<velmora::app::MainWindow> main_window;
};

void on_activate(GtkApplication* application, gpointer user_data) {
  auto& host = *static_cast<Host*>(user_data);
  if (!host.main_window) {
    host.main_window = std::make_unique<velmora::app::MainWindow>(application, host.assets);
  }
  gtk_window_present(host.main_window->window());
}

}  // namespace

int main(int argc, char** argv) {
  Host host;
  const std::string bundle(velmora::settings::kBundleId);
  auto* application = gtk_application_new(bundle.c_str(), G_APPLICATION_DEFAULT_FLAGS);
  g_signal_connect(application, "activate", G_CALLBACK(on_activate), &host);
  // Arguments are not handed to GApplication: it would refuse options it does not know.
  const int status = g_application_run(G_APPLICATION(application), argc > 0 ? 1 : 0, argv);
  host.main_window.reset();
  g_object_unref(application);
  return status;
}
