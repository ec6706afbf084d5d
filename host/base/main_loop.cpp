#include "host/base/main_loop.h"

#include <glib.h>

#include <memory>
#include <utility>

namespace velmora::base {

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

// Made on the first task, ended by `drain_workers`; only the main thread touches it.
GThreadPool* pool = nullptr;

}  // namespace

void post_to_main_loop(Work work) {
  g_idle_add_full(G_PRIORITY_DEFAULT, run_posted, new Work(std::move(work)), nullptr);
}

void run_on_worker(Work work) {
  if (!pool) pool = g_thread_pool_new(run_pooled, nullptr, kWorkerThreads, FALSE, nullptr);
  g_thread_pool_push(pool, new Work(std::move(work)), nullptr);
}

void drain_workers() {
  if (!pool) return;
  // Not immediate: queued tasks run too, so none is dropped with its reply unanswered.
  g_thread_pool_free(std::exchange(pool, nullptr), FALSE, TRUE);
}

}  // namespace velmora::base
