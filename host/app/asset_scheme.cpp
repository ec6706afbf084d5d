/*
 * Answers page requests for the application's own scheme out of an asset table. Registration gives
 * WebKit a bare pointer to the table, which comes back with each request; the handler resolves the
 * path, then finishes the request with the decompressed bytes or with an error. Nothing is cached
 * here, so a file is decompressed anew each time it is requested.
 */
#include "host/app/asset_scheme.h"

#include <gio/gio.h>

#include "host/app/startup_timeline.h"
#include "host/base/glib_ptr.h"

namespace velmora::app {

namespace {

void answer_asset_request(WebKitURISchemeRequest* request, gpointer user_data) {
  const auto& table = *static_cast<const assets::AssetTable*>(user_data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  note_startup_step("request", path ? path : "");
  std::optional<assets::ResolvedAsset> asset;
  // The caller is WebKit's C code, which an exception must not pass through, so corrupt data ends
  // as a failed load of this one file.
  try {
    asset = table.resolve(path ? path : "");
  } catch (const std::exception& error) {
    glib::ErrorPtr failure(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_INVALID_DATA, error.what()));
    webkit_uri_scheme_request_finish_error(request, failure.get());
    return;
  }
  if (!asset) {
    glib::ErrorPtr failure(g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no embedded file for %s", path));
    webkit_uri_scheme_request_finish_error(request, failure.get());
    return;
  }
  // Read the size first: the move below leaves asset->bytes in an unspecified state.
  const auto size = static_cast<gint64>(asset->bytes.size());
  // The stream may be read after this function has returned, so the GBytes owns the string and
  // deletes it with its last reference.
  auto* heap_bytes = new std::string(std::move(asset->bytes));
  glib::BytesPtr bytes(g_bytes_new_with_free_func(
      heap_bytes->data(), heap_bytes->size(), [](gpointer owned) { delete static_cast<std::string*>(owned); },
      heap_bytes));
  auto stream = glib::adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
  auto response = glib::adopt(webkit_uri_scheme_response_new(stream.get(), size));
  const std::string content_type(asset->content_type);
  webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());
  webkit_uri_scheme_response_set_status(response.get(), 200, nullptr);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const assets::AssetTable& table) {
  webkit_web_context_register_uri_scheme(context, kAppScheme, answer_asset_request,
                                         const_cast<assets::AssetTable*>(&table), nullptr);
  auto* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAppScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAppScheme);
}

}  // namespace velmora::app
