#include "host/base/main_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace velmora::base {
namespace {

TEST(Workers, DrainRunsEveryQueuedTaskBeforeItReturns) {
  std::atomic<int> finished = 0;
  // More tasks than workers, so some still wait in the queue when the drain begins.
  for (int task = 0; task < 10; ++task) {
    run_on_worker([&finished] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ++finished;
    });
  }
  drain_workers();
  EXPECT_EQ(finished.load(), 10);
  // A later task gets workers again.
  run_on_worker([&finished] { ++finished; });
  drain_workers();
  EXPECT_EQ(finished.load(), 11);
}

}  // namespace
}  // namespace velmora::base
