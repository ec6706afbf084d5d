// The start-up benchmark's baseline: the least a GTK 3 window with a WebKitGTK 4.1 webview can do.
// It loads an empty page from a custom scheme and shows its window once the load has finished, the
// way the program shows its own once the page asks; the benchmark times both by the window's map.
// It writes the same start-up timeline lines as the program does when asked for them, on the same
// clock, so the benchmark sets the two timelines side by side. Given --no-compositing it draws the
// way the program does, without accelerated compositing; otherwise it keeps WebKit's default.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>

namespace {

void note_step(const char* step) {
  std::fprintf(stderr, "velmora-timeline %lld %s\n", static_cast<long long>(g_get_monotonic_time()), step);
}

constexpr char kPage[] = "<!doctype html><html><body></body></html>";

void answer_request(WebKitURISchemeRequest* request, gpointer) {
  note_step("request /index.html");
  GInputStream* stream = g_memory_input_stream_new_from_data(kPage, sizeof kPage - 1, nullptr);
  webkit_uri_scheme_request_finish(request, stream, sizeof kPage - 1, "text/html");
  g_object_unref(stream);
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer window) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  note_step("load finished");
  gtk_widget_show(GTK_WIDGET(window));
}

gboolean on_map_event(GtkWidget*, GdkEvent*, gpointer) {
  note_step("window mapped");
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  note_step("main");
  gtk_init(&argc, &argv);
  note_step("gtk ready");
  const char* title = "Blank webview";
  bool compositing = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-compositing") == 0) {
      compositing = false;
    } else {
      title = argv[i];
    }
  }
  WebKitWebContext* context = webkit_web_context_new();
  webkit_web_context_register_uri_scheme(context, "blank", answer_request, nullptr, nullptr);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), title);
  gtk_window_set_default_size(GTK_WINDOW(window), 1200, 800);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_signal_connect(window, "map-event", G_CALLBACK(on_map_event), nullptr);

  GtkWidget* view = webkit_web_view_new_with_context(context);
  if (!compositing) {
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), window);
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show(view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "blank:///index.html");
  note_step("window created");

  gtk_main();
  g_object_unref(context);
  return 0;
}
