#include "host/app/host_windows.h"

#include <stdexcept>

#include "host/app/app_origin.h"
#include "host/app/crash_recovery.h"
#include "host/app/navigation_rules.h"
#include "host/app/url_launcher.h"
#include "host/base/glib_ptr.h"

namespace velmora::app {

namespace {

void open_in_browser(const std::string& url) {
  if (auto error = launch_default_for_uri(url)) g_warning("could not open %s: %s", url.c_str(), error->c_str());
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
  switch (judge_navigation({url, new_window, webkit_navigation_action_is_user_gesture(action) != FALSE})) {
    case NavigationVerdict::Load:
      webkit_policy_decision_use(decision);
      break;
    case NavigationVerdict::OpenInBrowser:
      webkit_policy_decision_ignore(decision);
      open_in_browser(url);
      break;
    case NavigationVerdict::Drop:
      webkit_policy_decision_ignore(decision);
      break;
  }
  return TRUE;
}

// Microphone, camera and the like are granted to the application's own pages only.
gboolean on_permission_request(WebKitWebView* web_view, WebKitPermissionRequest* request, gpointer) {
  const char* uri = webkit_web_view_get_uri(web_view);
  if (uri && is_app_url(uri)) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  return TRUE;
}

const char* termination_cause(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
      return "crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "exceeded its memory limit";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return "was terminated";
  }
  return "ended";
}

// A page whose web process ended is blank until loaded again: reload it, or, when that already
// happened too often lately, show a plain page that says so and loads the application on request.
void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer budget) {
  const char* uri = webkit_web_view_get_uri(view);
  const std::string page = uri && is_app_url(uri) ? uri : kStartPageUrl;
  const bool reload = static_cast<ReloadBudget*>(budget)->take(ReloadBudget::Clock::now());
  g_printerr("[host] the web process of %s %s; %s\n", page.c_str(), termination_cause(reason),
             reload ? "reloading the page" : "showing the error page");
  if (reload) {
    webkit_web_view_load_uri(view, page.c_str());
  } else {
    webkit_web_view_load_html(view, crash_page_html(page).c_str(), kStartPageUrl);
  }
}

// Pages are drawn without accelerated compositing: where compositing runs in software (no GPU, a
// remote display) it re-composites the whole window for every change, however small, and its GL
// state costs each web process about 70 MB; drawn directly, a change repaints only what changed.
glib::ObjectPtr<WebKitSettings> make_settings(const WindowOptions& options) {
  auto settings = glib::adopt(webkit_settings_new());
  webkit_settings_set_hardware_acceleration_policy(settings.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  if (options.media_features) {
    g_object_set(settings.get(), "enable-webrtc", TRUE, "enable-media-stream", TRUE, "enable-mediasource", TRUE,
                 nullptr);
  }
  return settings;
}

// `related`, when given, is a view whose web process the new one joins.
WebKitWebView* make_web_view(WebKitWebContext* context, WebKitUserContentManager* content, const WindowOptions& options,
                             WebKitWebView* related) {
  const auto settings = make_settings(options);
  // A related view takes the web context of the view it joins; WebKit refuses to be given both.
  const char* process_source = related ? "related-view" : "web-context";
  const gpointer source = related ? static_cast<gpointer>(related) : static_cast<gpointer>(context);
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, process_source, source, "user-content-manager",
                                            content, "settings", settings.get(), "is-controlled-by-automation",
                                            options.controlled_by_automation, nullptr));
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), nullptr);
  g_signal_connect_data(
      view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), new ReloadBudget(),
      [](gpointer budget, GClosure*) { delete static_cast<ReloadBudget*>(budget); }, GConnectFlags(0));
  return view;
}

}  // namespace

WindowRegistry::WindowRegistry(GtkApplication* application, WebKitWebContext* context, ContentSetup setup)
    : application_(application), context_(context), setup_(std::move(setup)) {}

// Windows may outlive the registry at exit; they must not report their end to it then.
WindowRegistry::~WindowRegistry() {
  for (auto& [label, entry] : windows_) g_signal_handlers_disconnect_by_data(entry.window, this);
}

HostWindow& WindowRegistry::create(const WindowOptions& options) {
  if (windows_.contains(options.label)) {
    throw std::runtime_error("окно «" + options.label + "» уже открыто");
  }
  auto content = glib::adopt(webkit_user_content_manager_new());
  setup_(content.get(), options.label);
  // Windows show only the application's own pages, so one web process serves them all; each
  // further one would cost about 50 MB (PSS) for the small what's-new window.
  auto* related = windows_.empty() ? nullptr : windows_.begin()->second.web_view;
  auto* view = make_web_view(context_, content.get(), options, related);

  auto* window = GTK_WINDOW(gtk_application_window_new(application_));
  gtk_window_set_title(window, options.title.c_str());
  gtk_window_set_default_size(window, options.width, options.height);
  if (options.min_width > 0 || options.min_height > 0) {
    GdkGeometry minimum{};
    minimum.min_width = options.min_width;
    minimum.min_height = options.min_height;
    gtk_window_set_geometry_hints(window, nullptr, &minimum, GDK_HINT_MIN_SIZE);
  }
  gtk_window_set_resizable(window, options.resizable);
  if (options.center) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk_window_set_keep_above(window, options.always_on_top);
  g_object_set_data_full(G_OBJECT(window), "velmora-label", g_strdup(options.label.c_str()), g_free);
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), this);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show(GTK_WIDGET(view));

  auto& entry = windows_[options.label] = HostWindow{options.label, window, view};
  webkit_web_view_load_uri(view, options.url.c_str());
  if (options.visible) gtk_widget_show(GTK_WIDGET(window));
  return entry;
}

HostWindow* WindowRegistry::find(const std::string& label) {
  const auto found = windows_.find(label);
  return found == windows_.end() ? nullptr : &found->second;
}

std::vector<HostWindow*> WindowRegistry::all() {
  std::vector<HostWindow*> open;
  for (auto& [label, window] : windows_) open.push_back(&window);
  return open;
}

void WindowRegistry::on_destroy(GtkWidget* window, gpointer self) {
  const char* label = static_cast<const char*>(g_object_get_data(G_OBJECT(window), "velmora-label"));
  if (label) static_cast<WindowRegistry*>(self)->windows_.erase(label);
}

}  // namespace velmora::app
