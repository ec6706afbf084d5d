/*
 * Runs the controller against small shell scripts and checks what they received, what reached the
 * page, the log and the diagnostics, and when the processes ended. The scripts write where
 * `LK_URL` points, a path inside a temporary folder made afresh for each fixture test. Children
 * and supervisor threads work concurrently with the test, so results are read either after polling
 * with `eventually` or after the controller's destructor has joined its threads. The timing bounds
 * sit around the 1.5 s a child gets between the stop line and the kill.
 */
#include "host/capture/capture_controller.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

namespace velmora::capture {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A file that does not exist yet reads as an empty string, so this can be polled before the child
// has created it.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Waits for `condition` to hold; a generous limit keeps slow sanitizer runs from failing.
template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds limit = 10s) {
  const auto deadline = Clock::now() + limit;
  // The condition is tested before the deadline, so one that already holds succeeds whatever the
  // limit.
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// What the controller hands to the page and to standard error, recorded for the test.
class Recorder {
 public:
  // The callbacks keep `this` and run on supervisor threads, so the recorder has to outlive the
  // controller. As a fixture member it does: controllers are locals of the test bodies.
  EventEmitter emitter() {
    return [this](std::string_view event, const std::string& payload) {
      const std::lock_guard lock(mutex_);
      events_.emplace_back(std::string(event), payload);
    };
  }
  std::function<void(std::string_view)> diagnostics() {
    return [this](std::string_view text) {
      const std::lock_guard lock(mutex_);
      diagnostics_ += text;
    };
  }
  std::vector<std::pair<std::string, std::string>> events() {
    const std::lock_guard lock(mutex_);
    // A copy is returned because a supervisor may append as soon as the lock is released.
    return events_;
  }
  std::string diagnostics_text() {
    const std::lock_guard lock(mutex_);
    return diagnostics_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> events_;
  std::string diagnostics_;
};

class CaptureControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velmora-capture-XXXXXX").string();
    // `mkdtemp` replaces the X's in place, so `pattern` holds the real folder name only after this
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  // The test's controllers are gone by now and their threads joined, so nothing writes into the
  // folder while it is removed.
  void TearDown() override { fs::remove_all(dir_); }

  // A stand-in capture child: a shell script with `body`.
  fs::path fake_child(std::string_view name, std::string_view body) {
    const auto path = dir_ / name;
    {
      // The inner block closes the script before it is launched; executing a file still open for
      // writing fails with "Text file busy".
      std::ofstream script(path);
      script << "#!/bin/sh\n" << body << "\n";
    }
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }

  CaptureOptions options(const fs::path& program) {
    return {.program = program,
            .log_file = log_file(),
            .temp_dir = dir_,
            .emit = recorder_.emitter(),
            .diagnostics = recorder_.diagnostics()};
  }

  // None of these folders exists beforehand. The test for a missing child relies on that to show
  // that no log was begun.
  fs::path log_file() const { return dir_ / "data" / "ru.velmora.desktop" / "logs" / "screenshare.log"; }
  // The fake children write their files where LK_URL points.
  CaptureRequest request_for(std::string_view file) const { return {.url = (dir_ / file).string(), .kind = "screen"}; }

  fs::path dir_;
  Recorder recorder_;
};

TEST_F(CaptureControllerTest, StartsTheChildWithTheNineVariablesAndNoArguments) {
  // A variable of the host itself, to show that the request's variables are added to the inherited
  // environment and do not replace it.
  setenv("VELMORA_TEST_INHERITED", "yes", 1);
  const auto program = fake_child("velmora-screenshare", R"(echo "args=$#" > "$LK_URL.tmp"; env >> "$LK_URL.tmp"
mv "$LK_URL.tmp" "$LK_URL")");
  {
    CaptureController controller(options(program));
    CaptureRequest request = request_for("env.txt");
    request.token = "secret";
    request.id = 7;
    request.height = 1080;
    request.max_height = 1440;
    request.fps = 60;
    EXPECT_EQ(controller.start(request), std::nullopt);
    ASSERT_TRUE(eventually([&] { return fs::exists(dir_ / "env.txt"); }));
  }
  const auto env = read_file(dir_ / "env.txt");
  // The newlines on both sides pin a whole line, so `VELMORA_ID=7` would not match an id of 70.
  // `args=0` opens the file and has no newline before it. Audio was left at its default, which
  // arrives as 0.
  for (const auto* expected :
       {"args=0\n", "\nLK_TOKEN=secret\n", "\nVELMORA_KIND=screen\n", "\nVELMORA_ID=7\n", "\nVELMORA_HEIGHT=1080\n",
        "\nVELMORA_MAX_HEIGHT=1440\n", "\nVELMORA_FPS=60\n", "\nVELMORA_AUDIO=0\n", "\nVELMORA_TEST_INHERITED=yes\n"}) {
    EXPECT_NE(env.find(expected), std::string::npos) << expected;
  }
  EXPECT_NE(env.find("\nVELMORA_DUMP_FRAME=" + (dir_ / "velmora-wgc-frame.png").string() + "\n"), std::string::npos);
}

TEST_F(CaptureControllerTest, StartWhileAChildRunsStopsItAndKillsItAfterTheGracePeriod) {
  // The first child records its input and ignores "stop"; the second marks that it started.
  const auto program = fake_child("velmora-screenshare", R"(if [ -e "$LK_URL.first" ]; then
  : > "$LK_URL.second-started"; exec sleep 30
fi
: > "$LK_URL.first"; exec cat > "$LK_URL.input")");
  CaptureController controller(options(program));
  const auto request = request_for("child");
  ASSERT_EQ(controller.start(request), std::nullopt);
  // The shell creates this file after its `.first` marker. Without the wait, the second child
  // could miss the marker and behave like the first.
  ASSERT_TRUE(eventually([&] { return fs::exists(dir_ / "child.input"); }));

  const auto second_start = Clock::now();
  ASSERT_EQ(controller.start(request), std::nullopt);
  ASSERT_TRUE(eventually([&] { return read_file(dir_ / "child.input") == "stop\n"; }));
  ASSERT_TRUE(eventually([&] { return fs::exists(dir_ / "child.second-started"); }));
  // The new child was up before the old one's grace period could end, so the second start did not
  // wait for the first child to go.
  EXPECT_LT(Clock::now() - second_start, 1500ms);

  // A child killed by a signal has no exit code: `reap` returns an empty optional, which is
  // reported as None.
  ASSERT_TRUE(eventually([&] { return recorder_.diagnostics_text().find("код: None") != std::string::npos; }));
  // The clock started before the stop line was sent, so a full 1.5 s should have passed; the bound
  // leaves 100 ms of slack.
  EXPECT_GE(Clock::now() - second_start, 1400ms);
  EXPECT_TRUE(controller.stop());
}

TEST_F(CaptureControllerTest, ConcurrentStartsLeaveExactlyOneChildRunning) {
  // Each child notes its process id, then every line it reads; it ends on "stop".
  const auto program = fake_child("velmora-screenshare", R"(echo $$ >> "$LK_URL.started"
while read -r line; do echo "$$ $line" >> "$LK_URL.input"; [ "$line" = stop ] && exit 0; done)");
  CaptureController controller(options(program));
  // Four starts should leave four input lines: three stops for the displaced children and one
  // height for the survivor.
  constexpr int kStarts = 4;
  std::vector<std::thread> starts;
  for (int i = 0; i < kStarts; ++i) {
    starts.emplace_back([&] { EXPECT_EQ(controller.start(request_for("child")), std::nullopt); });
  }
  for (auto& start : starts) start.join();
  // The starts have been joined, so the slot no longer changes and the line goes to the one child
  // left in it.
  controller.set_height(720);

  const auto lines_of = [&](std::string_view file) {
    std::istringstream text(read_file(dir_ / file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  };
  // Whichever start stored last, every other child was told to stop and only the one in the slot
  // still takes commands.
  ASSERT_TRUE(eventually(
      [&] { return lines_of("child.started").size() == kStarts && lines_of("child.input").size() == kStarts; }));
  std::vector<std::string> expected;
  for (const auto& pid : lines_of("child.started")) expected.push_back(pid + " stop");
  std::vector<std::string> input = lines_of("child.input");
  const auto height =
      std::find_if(input.begin(), input.end(), [](const auto& line) { return line.ends_with(" height 720"); });
  ASSERT_NE(height, input.end());
  // With process ids 11 to 14 and 13 taking the height, `expected` loses "13 stop" and `input`
  // loses "13 height 720". Both are then left with the stops of 11, 12 and 14.
  const std::string running_pid = height->substr(0, height->find(' '));
  std::erase(expected, running_pid + " stop");
  input.erase(height);
  // The children append in no fixed order, so both lists are sorted before they are compared.
  std::sort(expected.begin(), expected.end());
  std::sort(input.begin(), input.end());
  EXPECT_EQ(input, expected);
}

TEST_F(CaptureControllerTest, StopWithoutAChildStartsNoThread) {
  // The program does not exist, which does not matter here because nothing is started.
  CaptureController controller(options(dir_ / "velmora-screenshare"));
  EXPECT_FALSE(controller.stop());
  controller.set_height(720);
  EXPECT_EQ(controller.threads().started(), 0u);
}

TEST_F(CaptureControllerTest, HeightChangeWritesOneExactLine) {
  const auto program = fake_child("velmora-screenshare", R"(exec cat > "$LK_URL")");
  CaptureController controller(options(program));
  ASSERT_EQ(controller.start(request_for("input")), std::nullopt);
  controller.set_height(720);
  // Comparing the whole content also rules out a missing newline or a repeated line.
  ASSERT_TRUE(eventually([&] { return read_file(dir_ / "input") == "height 720\n"; }));
  EXPECT_TRUE(controller.stop());
  EXPECT_TRUE(eventually([&] { return read_file(dir_ / "input") == "height 720\nstop\n"; }));
}

TEST_F(CaptureControllerTest, FailureLinesRaiseOneTrimmedEventEach) {
  const auto program = fake_child("velmora-screenshare", R"(printf 'кадр 1\n'
printf '  [wgc] захват остановлен: GDI  \r\n'
printf 'захват остановлен, поток не стартовал\n' >&2
printf 'без перевода строки не стартовал')");
  { CaptureController(options(program)).start(request_for("unused")); }

  // The first line, "кадр 1", has no failure phrase and raises nothing. The second stderr line
  // contains two phrases but raises one event, and the last line counts although the stream ends
  // without a newline.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"velmora://screenshare-failed", "[wgc] захват остановлен: GDI"},
      {"velmora://screenshare-failed", "захват остановлен, поток не стартовал"},
      {"velmora://screenshare-failed", "без перевода строки не стартовал"},
  };
  // stdout and stderr are separate pipes, so only the order within one stream is fixed.
  auto events = recorder_.events();
  // No polling is needed: the temporary controller was destroyed at the end of its statement,
  // after joining the supervisor.
  std::sort(events.begin(), events.end());
  auto sorted_expected = expected;
  std::sort(sorted_expected.begin(), sorted_expected.end());
  EXPECT_EQ(events, sorted_expected);

  const auto diagnostics = recorder_.diagnostics_text();
  EXPECT_NE(diagnostics.find("[screenshare] кадр 1\n"), std::string::npos);
  // Trimming applies to the event alone; the diagnostics keep the leading spaces and the carriage
  // return.
  EXPECT_NE(diagnostics.find("[screenshare]   [wgc] захват остановлен: GDI  \r\n"), std::string::npos);
  EXPECT_NE(diagnostics.find("[screenshare] процесс завершился, код: Some(0)\n"), std::string::npos);
}

TEST_F(CaptureControllerTest, LogGainsEveryLineAndTheExitCodeAcrossRuns) {
  // The script exits with the requested frame rate, which lets the two runs below choose their
  // exit codes, 0 and 3.
  const auto program = fake_child("velmora-screenshare", R"(echo "запуск"; exit "$VELMORA_FPS")");
  {
    CaptureController controller(options(program));
    ASSERT_EQ(controller.start({.fps = 0}), std::nullopt);
  }
  {
    CaptureController controller(options(program));
    ASSERT_EQ(controller.start({.fps = 3}), std::nullopt);
  }
  // The second run appends to the first one's log. Lines in the log lack the "[screenshare]"
  // prefix that the diagnostics carry.
  EXPECT_EQ(read_file(log_file()),
            "запуск\nпроцесс завершился, код: Some(0)\nзапуск\nпроцесс завершился, код: Some(3)\n");
}

TEST_F(CaptureControllerTest, MissingChildFailsWithTheSystemMessageAndLeavesNoLog) {
  CaptureController controller(options(dir_ / "velmora-screenshare"));
  EXPECT_EQ(controller.start(request_for("unused")), "No such file or directory");
  // The launch fails before a supervisor is started, so nothing has created the log's folder.
  EXPECT_FALSE(fs::exists(dir_ / "data"));
  EXPECT_FALSE(controller.stop());
}

TEST_F(CaptureControllerTest, ChildThatExitedStaysInTheSlotAndIgnoresWrites) {
  const auto program = fake_child("velmora-screenshare", "exit 0");
  CaptureController controller(options(program));
  ASSERT_EQ(controller.start({}), std::nullopt);
  ASSERT_TRUE(eventually([&] { return recorder_.diagnostics_text().find("Some(0)") != std::string::npos; }));
  // The child has exited, so this write meets a pipe without a reader. The resulting EPIPE and its
  // SIGPIPE must both pass unnoticed.
  controller.set_height(480);
  // An exit by itself does not empty the slot, so there is still a child to stop.
  EXPECT_TRUE(controller.stop());
}

TEST_F(CaptureControllerTest, OutputOfAStoppingChildIsStillReported) {
  const auto program = fake_child("velmora-screenshare", R"(read line; echo "получено $line: захват остановлен")");
  CaptureController controller(options(program));
  ASSERT_EQ(controller.start({}), std::nullopt);
  EXPECT_TRUE(controller.stop());
  // The script answers only after reading the stop line, and `stop` has already returned by then.
  // Its supervisor must therefore keep reading after the stop.
  ASSERT_TRUE(eventually([&] { return !recorder_.events().empty(); }));
  EXPECT_EQ(recorder_.events()[0].second, "получено stop: захват остановлен");
}

TEST_F(CaptureControllerTest, RunsWithoutALogWhenItCannotBeCreated) {
  fake_child("data", "");  // a file where the log's folder should be
  const auto program = fake_child("velmora-screenshare", "echo работает");
  { CaptureController(options(program)).start({}); }
  // A plain file cannot contain the log's folders, so no log can be opened; the diagnostics must
  // get the line regardless.
  EXPECT_NE(recorder_.diagnostics_text().find("[screenshare] работает\n"), std::string::npos);
}

// The process id a fake child wrote to `file`.
std::string pid_in(const fs::path& file) {
  // Without a newline `find` gives `npos`, and `substr` then takes the whole text.
  const auto text = read_file(file);
  return text.substr(0, text.find('\n'));
}

// Whether the process `pid` is gone for good: reaped, or at least no longer running.
bool process_ended(const std::string& pid) {
  // A reaped process has no stat file, which reads as empty. For a zombie the state letter Z
  // follows the closing parenthesis of the command name.
  const auto stat = read_file("/proc/" + pid + "/stat");
  return stat.empty() || stat.find(") Z ") != std::string::npos;
}

TEST_F(CaptureControllerTest, ChildStartsWithDefaultSignalsAndNothingBlocked) {
  // `/proc/self` is the `grep` process here, not the shell. It still shows the child's setup
  // because blocked and ignored signals are inherited across fork and exec.
  const auto program = fake_child("velmora-screenshare", R"(grep -E '^Sig(Blk|Ign):' /proc/self/status > "$LK_URL.tmp"
mv "$LK_URL.tmp" "$LK_URL")");
  CaptureController controller(options(program));
  // What a starting thread of the host might block or ignore, as its writes do with SIGPIPE.
  sigset_t blocked, previous;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  // One signal is blocked and another ignored because the two are separate: the child's mask and
  // its default actions are set by different spawn attributes.
  const auto previous_handler = std::signal(SIGUSR2, SIG_IGN);
  const auto error = controller.start(request_for("signals"));
  // Both settings are restored before the first assertion, so a failing test cannot return early
  // and leave them to the tests that follow.
  std::signal(SIGUSR2, previous_handler);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  ASSERT_EQ(error, std::nullopt);
  ASSERT_TRUE(eventually([&] { return fs::exists(dir_ / "signals"); }));
  std::istringstream lines(read_file(dir_ / "signals"));
  std::string name, blocked_mask, ignored_mask;
  // The two lines have the form "SigBlk: mask" and "SigIgn: mask"; `name` just consumes the
  // labels.
  lines >> name >> blocked_mask >> name >> ignored_mask;
  // Signals 32 and 33 belong to the C library's threads, which no program can set or use.
  constexpr std::uint64_t kLibraryOwned = 0x3ull << 31;
  // Bit n-1 stands for signal n, so signals 32 and 33 are bits 31 and 32, the two bits that are
  // masked out.
  EXPECT_EQ(std::stoull(blocked_mask, nullptr, 16) & ~kLibraryOwned, 0u) << blocked_mask;
  EXPECT_EQ(std::stoull(ignored_mask, nullptr, 16) & ~kLibraryOwned, 0u) << ignored_mask;
}

// Threads for the first `working` bodies, then the failure a full process table gives.
BackgroundThreads::Spawner threads_failing_after(int working) {
  // Copies of a `std::function` copy its lambda, so the count sits behind a shared pointer to
  // remain one count.
  auto left = std::make_shared<std::atomic<int>>(working);
  return [left](std::function<void()> body) {
    // `fetch_sub` returns the value before the subtraction. With `working` at 1 the first call
    // sees 1 and gets a thread, and the second sees 0 and throws.
    if (left->fetch_sub(1) <= 0)
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::thread(std::move(body));
  };
}

TEST_F(CaptureControllerTest, ChildIsNotLeftRunningWhenItsThreadsCannotBeCreated) {
  // `exec` keeps the process id, so the id written by the shell is also that of the `sleep` to be
  // checked later.
  const auto program = fake_child("velmora-screenshare", R"(echo $$ > "$LK_URL.tmp"; mv "$LK_URL.tmp" "$LK_URL"
exec sleep 30)");
  {
    // No supervisor: the start fails and the child is gone when it answers.
    auto no_threads = options(program);
    no_threads.spawn_thread = threads_failing_after(0);
    CaptureController controller(std::move(no_threads));
    const auto error = controller.start(request_for("unsupervised"));
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->starts_with("failed to spawn thread: ")) << *error;
    // The child is stored after its supervisor has started, so the failed start left the slot
    // empty.
    EXPECT_FALSE(controller.stop());
    // A child that had survived would use this pause to write its id. Either the kill came before
    // the file appeared, or the process named in it must have ended.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(!fs::exists(dir_ / "unsupervised") || process_ended(pid_in(dir_ / "unsupervised")));
  }
  {
    // A supervisor but no stop thread: the stop kills the child at once instead of after 1.5 s.
    auto one_thread = options(program);
    // The supervisor takes the one thread available, so the stop is the call that fails to get
    // one.
    one_thread.spawn_thread = threads_failing_after(1);
    CaptureController controller(std::move(one_thread));
    ASSERT_EQ(controller.start(request_for("stopped")), std::nullopt);
    ASSERT_TRUE(eventually([&] { return fs::exists(dir_ / "stopped"); }));
    const auto pid = pid_in(dir_ / "stopped");
    EXPECT_TRUE(controller.stop());
    // The limit is below the 1.5 s grace period, so a kill that waited for it would fail the test.
    EXPECT_TRUE(eventually([&] { return process_ended(pid); }, 1000ms));
  }
}

TEST_F(CaptureControllerTest, StopAndWaitReturnsOnceTheChildIsGone) {
  // This child takes "stop" but does not exit by itself.
  const auto program = fake_child("velmora-screenshare", R"(echo $$ > "$LK_URL.pid"
read -r line; echo "$line" > "$LK_URL.input"; exec sleep 30)");
  CaptureController controller(options(program));
  ASSERT_EQ(controller.start(request_for("child")), std::nullopt);
  ASSERT_TRUE(eventually([&] { return fs::exists(dir_ / "child.pid"); }));
  const auto pid = pid_in(dir_ / "child.pid");
  const auto stop_at = Clock::now();
  controller.stop_and_wait();
  // The script sleeps on after reading its line, so the call has to wait out the grace period.
  EXPECT_GE(Clock::now() - stop_at, 1400ms);
  EXPECT_EQ(read_file(dir_ / "child.input"), "stop\n");
  // Being a zombie counts as ended here, so the check does not depend on the supervisor having
  // reaped the child yet.
  EXPECT_TRUE(eventually([&] { return process_ended(pid); }, 200ms));
  // `stop_and_wait` took the child out of the slot, so nothing is left to stop.
  EXPECT_FALSE(controller.stop());
}

TEST(DefaultCaptureOptions, FindTheChildNextToTheExecutable) {
  // CMake places a stand-in velmora-screenshare beside this test binary.
  const auto executable = fs::read_symlink("/proc/self/exe");
  // No emitter is given; the controller tests for one before it raises an event.
  auto options = default_capture_options("ru.velmora.test", {});
  EXPECT_EQ(options.program, executable.parent_path() / "velmora-screenshare");
  std::string output;
  // The default log lies in the user's real data folder, which a test run must not write to.
  options.log_file.reset();
  options.diagnostics = [&output](std::string_view text) { output += text; };
  { CaptureController(std::move(options)).start({.kind = "screen"}); }
  // `output` has no lock. Reading it is sound because the controller's destructor has already
  // joined the thread that appended to it.
  EXPECT_NE(output.find("[screenshare] stand-in child: screen\n"), std::string::npos);
}

}  // namespace
}  // namespace velmora::capture
