/*
 * Serves registered bodies to HTTP clients in the same process. The constructor starts the thread
 * and blocks until the port is known, so url works straight away; serve adds routes while the
 * server runs. The mutex guards the routes shared by the callers and the request handler, and the
 * destructor stops the loop and joins the thread.
 */
#pragma once

#include <libsoup/soup.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// A small HTTP server on 127.0.0.1 with its own main loop thread, answering fixed bodies by path.
namespace velmora::update::testing {

class LoopbackServer {
 public:
  LoopbackServer() : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {
    // Started in the body, not the initialiser list, because run uses the mutex, condition and
    // routes declared after thread_.
    thread_ = std::thread([this] { run(); });
    std::unique_lock lock(mutex_);
    // The condition also covers a port published before the wait begins, when the notification has
    // already passed.
    ready_.wait(lock, [this] { return port_ != 0; });
  }
  ~LoopbackServer() {
    g_main_loop_quit(loop_);
    // The thread still uses the loop and context while it winds down, so both are released only
    // after the join.
    thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void serve(const std::string& path, std::string body, guint status = 200) {
    // A second call for the same path replaces the earlier answer.
    const std::lock_guard lock(mutex_);
    routes_[path] = {status, std::move(body)};
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  struct Route {
    guint status;
    std::string body;
  };

  void run() {
    // Pushed before the server exists so that its sources attach to this context, the one loop_
    // runs.
    g_main_context_push_thread_default(context_);
    SoupServer* server = soup_server_new(nullptr, nullptr);
    soup_server_add_handler(server, nullptr, &LoopbackServer::handle, this, nullptr);
    // Port 0 lets the system pick a free one, which is read back below. Without the abort, a
    // failure to listen would leave the constructor waiting forever.
    if (!soup_server_listen_local(server, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, nullptr)) std::abort();
    GSList* uris = soup_server_get_uris(server);
    {
      const std::lock_guard lock(mutex_);
      port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
    }
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    ready_.notify_all();
    g_main_loop_run(loop_);
    soup_server_disconnect(server);
    g_object_unref(server);
    g_main_context_pop_thread_default(context_);
  }

  static void handle(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self) {
    auto& server = *static_cast<LoopbackServer*>(self);
    const std::lock_guard lock(server.mutex_);
    const auto route = server.routes_.find(path);
    if (route == server.routes_.end()) {
      soup_server_message_set_status(message, 404, nullptr);
      return;
    }
    soup_server_message_set_status(message, route->second.status, nullptr);
    // libsoup takes a copy, since serve may replace the stored body once the lock is released.
    soup_server_message_set_response(message, "application/octet-stream", SOUP_MEMORY_COPY, route->second.body.data(),
                                     route->second.body.size());
  }

  GMainContext* context_;
  GMainLoop* loop_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable ready_;
  int port_ = 0;
  std::map<std::string, Route> routes_;
};

}  // namespace velmora::update::testing
