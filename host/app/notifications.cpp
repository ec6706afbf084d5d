#include "host/app/notifications.h"

#include "host/base/glib_ptr.h"

namespace velmora::app {

namespace {

constexpr int kServerDefaultTimeout = -1;

void on_sent(GObject* bus, GAsyncResult* result, gpointer) {
  GError* raw_error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &raw_error);
  glib::ErrorPtr error(raw_error);
  if (reply) g_variant_unref(reply);
  if (error) g_message("desktop notification not shown: %s", error->message);
}

}  // namespace

void send_desktop_notification(GDBusConnection* bus, const std::string& title, const std::string& body,
                               const std::string& icon_path) {
  if (!bus) return;
  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  // Strings that are not UTF-8 would make the message invalid; GLib replaces the bad bytes.
  glib::CharPtr valid_title(g_utf8_make_valid(title.data(), static_cast<gssize>(title.size())));
  glib::CharPtr valid_body(g_utf8_make_valid(body.data(), static_cast<gssize>(body.size())));
  // Notification servers may render a markup subset in the body; message text is never markup.
  glib::CharPtr escaped_body(g_markup_escape_text(valid_body.get(), -1));
  g_dbus_connection_call(bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                         "org.freedesktop.Notifications", "Notify",
                         g_variant_new("(susssasa{sv}i)", "Velmora", 0u, icon_path.c_str(), valid_title.get(),
                                       escaped_body.get(), &actions, &hints, kServerDefaultTimeout),
                         nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, on_sent, nullptr);
}

}  // namespace velmora::app
