#include "host/update/http_fetch.h"

#include <libsoup/soup.h>

#include "host/app/build_settings.h"
#include "host/app/glib_ptr.h"
#include "host/update/update_error.h"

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

}  // namespace

std::string fetch_over_http(const std::string& url) {
  const ThreadContext context;
  const std::string user_agent = std::string(settings::kProductName) + "/" + std::string(settings::kVersion);
  const auto session =
      glib::adopt(soup_session_new_with_options("timeout", kTimeoutSeconds, "user-agent", user_agent.c_str(), nullptr));
  auto message = glib::adopt(soup_message_new("GET", url.c_str()));
  if (!message) throw UpdateError("неверный адрес обновления: " + url);
  GError* raw_error = nullptr;
  const glib::BytesPtr body(soup_session_send_and_read(session.get(), message.get(), nullptr, &raw_error));
  const glib::ErrorPtr error(raw_error);
  if (error) throw UpdateError("не удалось загрузить " + url + ": " + error->message);
  const guint status = soup_message_get_status(message.get());
  if (status < 200 || status >= 300) {
    throw UpdateError("сервер обновлений ответил " + std::to_string(status) + " на " + url);
  }
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(body.get(), &size));
  return std::string(data == nullptr ? "" : data, size);
}

}  // namespace velmora::update
