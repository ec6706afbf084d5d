/*
 * Registers the commands by which a page reaches the desktop: its own window, new windows,
 * notifications, the version and the current deep link. Each handler is a lambda that the command
 * table keeps, holding what it needs from the context. Arguments are read with at() and get(),
 * which throw on a missing or mistyped value; the bridge turns that into a failure reply.
 */
#include "host/app/facility_commands.h"

#include <algorithm>

#include "host/app/app_origin.h"
#include "host/app/navigation_rules.h"
#include "host/app/notifications.h"
#include "host/base/build_settings.h"
#include "host/base/glib_ptr.h"

namespace velmora::app {

using commands::ArgType;
using commands::CallContext;
using commands::CommandDefinition;
using commands::CommandResult;
using commands::Json;

namespace {

// Window requests never report failures: a window that is gone simply ignores them.
template <typename Action>
CommandResult with_caller_window(WindowRegistry& windows, const CallContext& caller, Action action) {
  // The window is looked up by the caller's label on each call, so a page acts on its own window
  // and no pointer to a closed one is kept.
  if (auto* window = windows.find(caller.window_label)) action(window->window);
  return CommandResult::success();
}

// Resolving comes before the check because an absolute URL replaces the base altogether.
// "whatsnew.html" becomes "/whatsnew.html" under kAppOrigin and passes if is_app_url() accepts it;
// text that cannot be resolved gives nothing.
std::optional<std::string> app_page_url(const std::string& relative) {
  glib::CharPtr resolved(g_uri_resolve_relative(kAppBaseUrl, relative.c_str(), G_URI_FLAGS_NONE, nullptr));
  if (!resolved || !is_app_url(resolved.get())) return std::nullopt;
  return std::string(resolved.get());
}

int window_extent(const Json& value) {
  constexpr std::uint32_t kLargest = 16384;
  // Limited while still unsigned, since the largest 32-bit values do not fit an int: 800 stays 800
  // and 100000 becomes 16384. Zero passes unchanged.
  return static_cast<int>(std::min(value.get<std::uint32_t>(), kLargest));
}

CommandResult open_window(WindowRegistry& windows, const Json& args) {
  const auto url = app_page_url(args.at("url").get<std::string>());
  if (!url) return CommandResult::failure("окно может открыть только страницу приложения");
  windows.create({.label = args.at("label").get<std::string>(),
                  .url = *url,
                  .title = args.at("title").get<std::string>(),
                  .width = window_extent(args.at("width")),
                  .height = window_extent(args.at("height")),
                  .resizable = args.at("resizable").get<bool>(),
                  .center = args.at("center").get<bool>(),
                  .always_on_top = args.at("alwaysOnTop").get<bool>()});
  return CommandResult::success();
}

// Marks the command as a facility and leaves the other fields at their defaults. GTK may only be
// used from the main thread, so a handler that touches windows must not be given runs_on_worker.
CommandDefinition facility(std::string name, std::vector<commands::ArgumentDefinition> args,
                           commands::CommandHandler handler) {
  return {.name = std::move(name), .args = std::move(args), .handler = std::move(handler), .facility = true};
}

}  // namespace

void register_facility_commands(commands::CommandTable& table, const FacilityContext& context) {
  // The handlers keep this reference, so the registry must outlive the table.
  auto& windows = context.windows;
  table.add(facility("show_current_window", {}, [&windows](const auto& caller, const auto&) {
    return with_caller_window(windows, caller, [](GtkWindow* window) { gtk_widget_show(GTK_WIDGET(window)); });
  }));
  table.add(facility("close_current_window", {}, [&windows](const auto& caller, const auto&) {
    // Asks for the window to be closed as its close button would, so delete-event handlers still
    // run and may keep it open; destroying the widget would bypass them.
    return with_caller_window(windows, caller, [](GtkWindow* window) { gtk_window_close(window); });
  }));
  table.add(facility("set_current_window_fullscreen", {{"fullscreen", ArgType::Boolean}},
                     [&windows](const auto& caller, const Json& args) {
                       const bool fullscreen = args.at("fullscreen").get<bool>();
                       return with_caller_window(windows, caller, [fullscreen](GtkWindow* window) {
                         fullscreen ? gtk_window_fullscreen(window) : gtk_window_unfullscreen(window);
                       });
                     }));
  // These names are the keys open_window() reads, so a renamed argument has to change in both
  // places.
  table.add(facility("open_window",
                     {{"label", ArgType::String},
                      {"url", ArgType::String},
                      {"title", ArgType::String},
                      {"width", ArgType::U32},
                      {"height", ArgType::U32},
                      {"resizable", ArgType::Boolean},
                      {"center", ArgType::Boolean},
                      {"alwaysOnTop", ArgType::Boolean}},
                     [&windows](const auto&, const Json& args) { return open_window(windows, args); }));
  table.add(facility("app_version", {},
                     [](const auto&, const auto&) { return CommandResult::success(std::string(settings::kVersion)); }));
  // The desktop has no per-program notification permission: notifications are always allowed.
  table.add(facility("notification_permission_granted", {},
                     [](const auto&, const auto&) { return CommandResult::success(true); }));
  // Replies with the word the web Notification API uses for a granted request, whereas the query
  // above replies with a boolean.
  table.add(facility("notification_permission_request", {},
                     [](const auto&, const auto&) { return CommandResult::success("granted"); }));
  table.add(facility(
      "notify", {{"title", ArgType::String}, {"body", ArgType::String}},
      [application = context.application, icon = context.notification_icon](const auto&, const Json& args) {
        // The connection is fetched for each notification because an application has none until it
        // is registered; one captured at this point could be null for good.
        send_desktop_notification(g_application_get_dbus_connection(application), args.at("title").get<std::string>(),
                                  args.at("body").get<std::string>(), icon);
        return CommandResult::success();
      }));
  // The link is captured by reference, so a call sees the one current at that moment and the
  // optional must outlive the table. A link is returned as an array of one element; with none, the
  // call succeeds without a given value.
  table.add(facility("deep_links_current", {}, [&link = context.current_deep_link](const auto&, const auto&) {
    return link ? CommandResult::success(Json::array({*link})) : CommandResult::success();
  }));
}

}  // namespace velmora::app
