#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velmora::app {

// A window the host created, known by its label.
struct HostWindow {
  std::string label;
  GtkWindow* window = nullptr;  // owned by GTK's toplevel list
  WebKitWebView* web_view = nullptr;
};

struct WindowOptions {
  std::string label;
  std::string url;  // absolute, on the application's origin
  std::string title;
  int width = 800;
  int height = 600;
  int min_width = 0;
  int min_height = 0;
  bool resizable = true;
  bool center = false;
  bool always_on_top = false;
  bool visible = true;
  bool controlled_by_automation = false;
  // WebRTC, media streams and Media Source on from the web view's creation.
  bool media_features = false;
};

// Every open window by label. Labels are unique: a second window with a used label is refused.
class WindowRegistry {
 public:
  // Called for each new window's content manager before its page loads (the bridge attaches here).
  using ContentSetup = std::function<void(WebKitUserContentManager*, const std::string& label)>;

  WindowRegistry(GtkApplication* application, WebKitWebContext* context, ContentSetup setup);
  WindowRegistry(const WindowRegistry&) = delete;
  WindowRegistry& operator=(const WindowRegistry&) = delete;
  ~WindowRegistry();

  // Creates and registers the window; throws std::runtime_error when the label is in use.
  HostWindow& create(const WindowOptions& options);

  HostWindow* find(const std::string& label);
  std::vector<HostWindow*> all();

 private:
  static void on_destroy(GtkWidget* window, gpointer self);

  GtkApplication* application_;
  WebKitWebContext* context_;
  ContentSetup setup_;
  std::map<std::string, HostWindow> windows_;
};

}  // namespace velmora::app
