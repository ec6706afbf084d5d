#pragma once

#include <gio/gio.h>

#include <string>

namespace velmora::app {

// Sends a desktop notification through the freedesktop notification service on the session bus.
// Does not wait for the service; a missing service or a refused call is only logged.
void send_desktop_notification(GDBusConnection* bus, const std::string& title, const std::string& body,
                               const std::string& icon_path);

}  // namespace velmora::app
