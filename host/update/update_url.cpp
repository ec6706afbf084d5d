/*
 * Judges an update URL by its parsed scheme and host alone; path, port and query play no part in
 * the verdict.
 */
#include "host/update/update_url.h"

#include <gio/gio.h>

#include <string>

#include "host/base/glib_ptr.h"

namespace velmora::update {
namespace {

bool is_loopback_host(const char* host) {
  if (g_ascii_strcasecmp(host, "localhost") == 0) return true;
  // Only literal addresses parse here, so a name such as 127.0.0.1.updates.example yields null and
  // is refused without a DNS lookup.
  const auto address = glib::adopt(g_inet_address_new_from_string(host));
  return address && g_inet_address_get_is_loopback(address.get());
}

}  // namespace

bool is_trusted_update_url(std::string_view url) {
  const std::string text(url);
  const glib::UriPtr uri(g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr));
  if (!uri) return false;
  const char* scheme = g_uri_get_scheme(uri.get());
  const char* host = g_uri_get_host(uri.get());
  if (host == nullptr || *host == '\0') return false;
  if (g_ascii_strcasecmp(scheme, "https") == 0) return true;
  return g_ascii_strcasecmp(scheme, "http") == 0 && is_loopback_host(host);
}

}  // namespace velmora::update
