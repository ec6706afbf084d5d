#pragma once

#include <functional>

namespace velmora::app {

// The one way other threads reach widgets: `work` runs later on the GTK main loop. Safe to call
// from any thread; never waits.
void post_to_main_loop(std::function<void()> work);

// Runs `work` on one of the host's worker threads; it must not touch GTK.
void run_on_worker(std::function<void()> work);

}  // namespace velmora::app
