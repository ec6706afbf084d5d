#include "host/app/main_loop.h"

#include <glib.h>

#include <memory>

namespace velmora::app {

namespace {

using Work = std::function<void()>;

gboolean run_posted(gpointer data) {
  std::unique_ptr<Work> work(static_cast<Work*>(data));
  (*work)();
  return G_SOURCE_REMOVE;
}

void run_pooled(gpointer data, gpointer) {
  std::unique_ptr<Work> work(static_cast<Work*>(data));
  (*work)();
}

constexpr int kWorkerThreads = 4;

GThreadPool* worker_pool() {
  // Lives as long as the process: workers may still be finishing a command when the loop ends.
  static GThreadPool* pool = g_thread_pool_new(run_pooled, nullptr, kWorkerThreads, FALSE, nullptr);
  return pool;
}

}  // namespace

void post_to_main_loop(Work work) {
  g_idle_add_full(G_PRIORITY_DEFAULT, run_posted, new Work(std::move(work)), nullptr);
}

void run_on_worker(Work work) { g_thread_pool_push(worker_pool(), new Work(std::move(work)), nullptr); }

}  // namespace velmora::app
