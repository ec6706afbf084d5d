/*
 * Hands a link to the desktop's default handler and turns a failure into text; no value means
 * success.
 */
#include "host/app/url_launcher.h"

#include <gio/gio.h>

#include "host/base/glib_ptr.h"

namespace velmora::app {

std::optional<std::string> launch_default_for_uri(const std::string& url) {
  GError* raw_error = nullptr;
  if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &raw_error)) return std::nullopt;
  glib::ErrorPtr error(raw_error);
  // Copied, because `error` frees its message on return.
  return std::string(error ? error->message : "no program can open this link");
}

}  // namespace velmora::app
