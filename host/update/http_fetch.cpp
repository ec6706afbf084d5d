/*
 * Downloads one URL into a string with a synchronous libsoup session that lives for a single call.
 * fetch_over_http sends the request, then checks the final address and the status before read_body
 * collects the data in chunks under the size limit. Each refusal or transport error leaves as an
 * UpdateError, and the owning pointers release the GLib objects on the way out.
 */
#include "host/update/http_fetch.h"

#include <libsoup/soup.h>

#include <array>

#include "host/base/build_settings.h"
#include "host/base/glib_ptr.h"
#include "host/update/update_error.h"
#include "host/update/update_url.h"

namespace velmora::update {
namespace {

constexpr guint kTimeoutSeconds = 120;

// Keeps the session's sources on a context of the calling worker thread instead of the main loop's.
class ThreadContext {
 public:
  ThreadContext() : context_(g_main_context_new()) { g_main_context_push_thread_default(context_); }
  ~ThreadContext() {
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  }
  ThreadContext(const ThreadContext&) = delete;
  ThreadContext& operator=(const ThreadContext&) = delete;

 private:
  GMainContext* context_;
};

[[noreturn]] void fail_to_load(const std::string& url, GError* error) {
  // Takes ownership of the error, so it is freed while the exception unwinds; its message has been
  // copied into the exception text by then.
  const glib::ErrorPtr owned(error);
  throw UpdateError("не удалось загрузить " + url + ": " + owned->message);
}

[[noreturn]] void refuse_size(const FetchRequest& request) {
  throw UpdateError("ответ сервера обновлений больше " + std::to_string(request.max_bytes) + " байт: " + request.url);
}

// Redirects are followed; wherever they led must be as trusted as the address asked for.
void check_final_address(const FetchRequest& request, SoupMessage* message) {
  const glib::CharPtr final_url(g_uri_to_string(soup_message_get_uri(message)));
  if (!is_trusted_update_url(final_url.get())) {
    throw UpdateError("сервер обновлений перенаправил " + request.url + " на незащищённый адрес " + final_url.get());
  }
}

std::string read_body(const FetchRequest& request, SoupMessage* message, GInputStream* stream) {
  // The length is 0 when the server announced none, as with a chunked answer. This check only
  // saves a pointless download; the one in the loop enforces the limit.
  const goffset announced = soup_message_headers_get_content_length(soup_message_get_response_headers(message));
  if (announced > 0 && static_cast<std::size_t>(announced) > request.max_bytes) refuse_size(request);
  std::string body;
  std::array<char, 64 * 1024> chunk{};
  while (true) {
    GError* error = nullptr;
    const gssize read = g_input_stream_read(stream, chunk.data(), chunk.size(), request.cancellable, &error);
    if (read < 0) fail_to_load(request.url, error);
    if (read == 0) return body;
    // Checked before appending, so the body never exceeds max_bytes. With a limit of 100000, a
    // chunk of 65536 followed by one of 40000 is refused at 105536, while a body of exactly 100000
    // bytes passes.
    if (body.size() + static_cast<std::size_t>(read) > request.max_bytes) refuse_size(request);
    body.append(chunk.data(), static_cast<std::size_t>(read));
  }
}

}  // namespace

std::string fetch_over_http(const FetchRequest& request) {
  // Comes before the session so that the session picks up this context, and is destroyed after it,
  // since locals go in reverse order.
  const ThreadContext context;
  const std::string user_agent = std::string(settings::kProductName) + "/" + std::string(settings::kVersion);
  const auto session =
      glib::adopt(soup_session_new_with_options("timeout", kTimeoutSeconds, "user-agent", user_agent.c_str(), nullptr));
  auto message = glib::adopt(soup_message_new("GET", request.url.c_str()));
  // libsoup answers null for an address it cannot parse.
  if (!message) throw UpdateError("неверный адрес обновления: " + request.url);
  GError* error = nullptr;
  const auto stream = glib::adopt(soup_session_send(session.get(), message.get(), request.cancellable, &error));
  if (!stream) fail_to_load(request.url, error);
  // soup_session_send returns once the headers are in, so a bad address or status is refused
  // without reading the body into memory.
  check_final_address(request, message.get());
  const guint status = soup_message_get_status(message.get());
  if (status < 200 || status >= 300) {
    throw UpdateError("сервер обновлений ответил " + std::to_string(status) + " на " + request.url);
  }
  return read_body(request, message.get(), stream.get());
}

}  // namespace velmora::update
