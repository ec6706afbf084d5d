#pragma once

#include <functional>

namespace velmora::base {

// The one way other threads reach widgets: `work` runs later on the GTK main loop. Safe to call
// from any thread; never waits.
void post_to_main_loop(std::function<void()> work);

// Runs `work` on one of the host's worker threads; it must not touch GTK. Called on the main thread.
void run_on_worker(std::function<void()> work);

// Waits until every task handed to the workers has run, and ends the workers. For the end of the
// program, once whatever the tasks wait on was told to stop: the services they use go next.
void drain_workers();

}  // namespace velmora::base
