#include "host/app/host_app.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "host/app/app_icon.h"
#include "host/app/asset_scheme.h"
#include "host/app/automation.h"
#include "host/app/facility_commands.h"
#include "host/app/hand_over.h"
#include "host/app/main_window.h"
#include "host/app/startup_timeline.h"
#include "host/app/tray_rules.h"
#include "host/app/url_launcher.h"
#include "host/base/build_settings.h"
#include "host/base/main_loop.h"
#include "host/capture/capture_commands.h"
#include "host/commands/own_commands.h"
#include "host/update/restart.h"
#include "host/update/update_commands.h"

namespace velmora::app {

namespace {

constexpr auto kShowFallbackDelay = std::chrono::seconds(8);
constexpr const char* kTrayIconName = "velmora-tray";
constexpr int kStartupFailureStatus = 101;

// A start-up step that failed; `what()` names the cause.
struct StartupFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string user_folder(const char* base, const char* leaf) {
  const std::string bundle(settings::kBundleId);
  glib::CharPtr path(g_build_filename(base, bundle.c_str(), leaf, nullptr));
  return path.get();
}

// Persistent storage lives in the per-user folders named after the bundle identifier.
glib::ObjectPtr<WebKitWebContext> make_context() {
  const auto data_dir = user_folder(g_get_user_data_dir(), "webview");
  const auto cache_dir = user_folder(g_get_user_cache_dir(), "webview");
  auto manager = glib::adopt(
      WEBKIT_WEBSITE_DATA_MANAGER(g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory",
                                               data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr)));
  return glib::adopt(webkit_web_context_new_with_website_data_manager(manager.get()));
}

// The compiled-in icon becomes the default window icon and, written to a file, the tray icon.
std::string install_app_icon() {
  const auto png = app_icon_png();
  auto loader = glib::adopt(gdk_pixbuf_loader_new_with_type("png", nullptr));
  const bool decoded = loader && gdk_pixbuf_loader_write(loader.get(), png.data(), png.size(), nullptr) &&
                       gdk_pixbuf_loader_close(loader.get(), nullptr);
  GdkPixbuf* icon = decoded ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
  if (!icon) throw StartupFailure("window icon is configured");
  gtk_window_set_default_icon(icon);

  const auto dir = user_folder(g_get_user_cache_dir(), "icons");
  glib::CharPtr file(g_build_filename(dir.c_str(), (std::string(kTrayIconName) + ".png").c_str(), nullptr));
  if (g_mkdir_with_parents(dir.c_str(), 0700) != 0 ||
      !g_file_set_contents(file.get(), reinterpret_cast<const char*>(png.data()), static_cast<gssize>(png.size()),
                           nullptr)) {
    throw StartupFailure("the tray icon could not be written to " + dir);
  }
  return dir;
}

void report_startup_failure(const std::string& cause) {
  std::fprintf(stderr, "error while running Velmora client: %s\n", cause.c_str());
}

std::vector<std::string> arguments_of(GApplicationCommandLine* command_line) {
  int count = 0;
  gchar** argv = g_application_command_line_get_arguments(command_line, &count);
  std::vector<std::string> arguments(argv, argv + count);
  g_strfreev(argv);
  return arguments;
}

}  // namespace

HostApp::HostApp() : assets_(assets::embedded_assets()) {}

HostApp::~HostApp() {
  if (!windows_) return;
  if (auto* main = windows_->find(kMainWindowLabel)) g_signal_handlers_disconnect_by_data(main->window, this);
}

int HostApp::run(int argc, char** argv) {
  const std::string bundle(settings::kBundleId);
  // Handling the command line also hands the arguments and working directory of a later start to
  // this instance over the session bus; with no options of its own, GApplication leaves unknown
  // ones such as "--automation" alone.
  application_ = glib::adopt(gtk_application_new(bundle.c_str(), G_APPLICATION_HANDLES_COMMAND_LINE));
  g_signal_connect(application_.get(), "command-line", G_CALLBACK(on_command_line), this);
  // Registered here rather than inside the run, so that a failure (no session bus) ends the start
  // like every other start-up failure.
  GError* error = nullptr;
  if (!g_application_register(G_APPLICATION(application_.get()), nullptr, &error)) {
    const glib::ErrorPtr owned(error);
    report_startup_failure("the single instance could not be registered: " + std::string(owned->message));
    return kStartupFailureStatus;
  }
  const int status = g_application_run(G_APPLICATION(application_.get()), argc, argv);
  shut_down();
  return status;
}

// Worker tasks use the update and capture services, which go with this object: pending downloads
// are cancelled and every task is waited for first.
void HostApp::shut_down() {
  if (updates_) updates_->cancel();
  base::drain_workers();
}

int HostApp::on_command_line(GApplication*, GApplicationCommandLine* command_line, gpointer data) {
  auto& host = *static_cast<HostApp*>(data);
  const auto arguments = arguments_of(command_line);
  if (host.started_) {
    host.hand_over(arguments);
    return 0;
  }
  return host.start(arguments);
}

int HostApp::start(const std::vector<std::string>& arguments) {
  started_ = true;
  note_startup_step("gtk ready");
  try {
    current_deep_link_ = start_deep_link(arguments);
    install_commands();
    create_main_window();
    note_startup_step("window created");
    setup();
    note_startup_step("setup done");
    return 0;
  } catch (const std::exception& failure) {
    report_startup_failure(failure.what());
    g_application_quit(G_APPLICATION(application_.get()));
    return kStartupFailureStatus;
  }
}

void HostApp::install_commands() {
  commands::register_own_commands(commands_, launch_default_for_uri);
  // The capture child's supervisors run on their own threads; events reach the pages on the main loop.
  capture_ = std::make_unique<capture::CaptureController>(
      capture::default_capture_options(settings::kBundleId, [this](std::string_view event, const std::string& payload) {
        base::post_to_main_loop([this, event = std::string(event), payload] { bridge_.emit(event, payload); });
      }));
  capture::register_capture_commands(commands_, *capture_);
  updates_ = std::make_unique<update::UpdateService>(update::build_update_settings());
  // The capture child would outlive the restart with nobody to stop it, so it goes first.
  update::register_update_commands(
      commands_, *updates_,
      [this] {
        capture_->stop_and_wait();
        update::release_bus_name(settings::kBundleId);
      },
      [] { update::claim_bus_name(settings::kBundleId); });
}

void HostApp::create_main_window() {
  icon_dir_ = install_app_icon();
  context_ = make_context();
  register_asset_scheme(context_.get(), assets_);
  const bool automation = automation_requested();
  const auto test_script = automation ? automation_page_script() : std::string();
  windows_ = std::make_unique<WindowRegistry>(
      application_.get(), context_.get(),
      [this, test_script](WebKitUserContentManager* content, const std::string& label) {
        bridge_.attach(content, label, test_script);
      });
  bridge_.deliver_to(*windows_);
  register_facility_commands(commands_, {*windows_, G_APPLICATION(application_.get()), current_deep_link_,
                                         icon_dir_ + "/" + kTrayIconName + ".png"});

  auto& main = app::create_main_window(*windows_, automation);
  if (automation) allow_automation(context_.get(), main.web_view);
  watch_main_window_start(main.window, main.web_view);
  g_signal_connect(main.window, "delete-event", G_CALLBACK(on_main_window_delete), this);
  g_signal_connect_swapped(main.window, "show", G_CALLBACK(+[](HostApp* host) { host->main_window_shown_ = true; }),
                           this);
}

void HostApp::setup() {
  start_show_fallback();
  enable_media_features(windows_->find(kMainWindowLabel)->web_view);
  tray_ = std::make_unique<Tray>(
      icon_dir_, kTrayIconName, [this](std::string_view id) { on_tray_item(id); },
      [this](TrayPointerEvent event) {
        if (tray_event_shows_window(event)) show_main_window();
      });
}

// The fallback thread only sleeps and posts; the window is looked at on the main loop. A window
// that was shown once is left alone, so one hidden by its close button does not come back.
void HostApp::start_show_fallback() {
  try {
    std::thread([this] {
      std::this_thread::sleep_for(kShowFallbackDelay);
      base::post_to_main_loop([this] {
        auto* main = windows_->find(kMainWindowLabel);
        if (main && !main_window_shown_ && !gtk_widget_get_visible(GTK_WIDGET(main->window))) {
          gtk_widget_show(GTK_WIDGET(main->window));
        }
      });
    }).detach();
  } catch (const std::system_error&) {
    throw StartupFailure("failed to spawn thread");
  }
}

gboolean HostApp::on_main_window_delete(GtkWidget* window, GdkEvent*, gpointer data) {
  auto& host = *static_cast<HostApp*>(data);
  host.bridge_.emit("velmora://window-closing", nullptr);
  gtk_widget_hide(window);
  return TRUE;
}

void HostApp::hand_over(const std::vector<std::string>& arguments) {
  const auto plan = plan_hand_over(arguments);
  if (plan.open_url) {
    current_deep_link_ = plan.open_url;
    bridge_.emit("velmora://open-url", commands::Json::array({*plan.open_url}));
  }
  if (auto* main = windows_->find(kMainWindowLabel)) {
    // Presenting a hidden window also shows it again.
    gtk_window_present(main->window);
    gtk_window_deiconify(main->window);
  }
  if (plan.deep_link) bridge_.emit("deep-link", *plan.deep_link);
}

void HostApp::show_main_window() {
  auto* main = windows_->find(kMainWindowLabel);
  if (!main) return;
  gtk_widget_show(GTK_WIDGET(main->window));
  gtk_window_deiconify(main->window);
  gtk_window_present(main->window);
}

void HostApp::on_tray_item(std::string_view item_id) {
  const auto action = tray_menu_action(item_id);
  if (action.presence_status) bridge_.emit("velmora://presence-status", std::string(*action.presence_status));
  if (action.show_window) show_main_window();
  if (action.quit) g_application_quit(G_APPLICATION(application_.get()));
}

}  // namespace velmora::app
