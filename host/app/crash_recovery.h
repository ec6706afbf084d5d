#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace velmora::app {

// A page whose web process keeps ending would most likely end it again as soon as it is reloaded:
// reloads are allowed a few times a period, after that the window shows an error page until the
// user asks for the application again.
class ReloadBudget {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kDefaultReloads = 3;
  static constexpr Clock::duration kDefaultPeriod = std::chrono::minutes(1);

  explicit ReloadBudget(std::size_t reloads = kDefaultReloads, Clock::duration period = kDefaultPeriod)
      : reloads_(reloads), period_(period) {}

  // Whether the page may be reloaded at `now`; an allowed reload counts against the budget.
  bool take(Clock::time_point now);

 private:
  std::size_t reloads_;
  Clock::duration period_;
  std::deque<Clock::time_point> recent_;
};

// The plain page shown instead of the application once reloads are used up; its button loads
// `reload_url` (the page that was showing) again.
std::string crash_page_html(std::string_view reload_url);

}  // namespace velmora::app
