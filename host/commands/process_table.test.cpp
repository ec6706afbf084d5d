#include "host/commands/process_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "host/commands/own_commands.h"

namespace velmora::commands {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kBootTime = 1'700'000'000;

// A throw-away /proc: /proc/stat with the boot time and one folder per process.
class FakeProcTree {
 public:
  FakeProcTree() : root_(fs::temp_directory_path() / ("velmora-proc-" + std::to_string(getpid()) + "-" + test_name())) {
    fs::remove_all(root_);
    fs::create_directories(root_);
    write(root_ / "stat", "cpu  1 2 3 4\nbtime " + std::to_string(kBootTime) + "\nprocesses 9\n");
    fs::create_directories(root_ / "self");  // not a pid: skipped
  }
  ~FakeProcTree() { fs::remove_all(root_); }

  // `started` is in seconds after boot; `command_line` holds NUL-separated words, as the kernel
  // writes them.
  void add(int pid, const std::string& name, std::uint64_t started, const std::string& command_line = "") {
    const auto dir = root_ / std::to_string(pid);
    fs::create_directories(dir);
    const auto ticks = started * static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK));
    write(dir / "stat", std::to_string(pid) + " (" + name + ") S 1 1 1 0 -1 4194560 100 0 0 0 0 0 0 0 20 0 1 0 " +
                            std::to_string(ticks) + " 1000 100 18446744073709551615");
    write(dir / "cmdline", command_line);
  }

  // A process folder whose files cannot be read as files, like one caught while it goes away.
  void add_unreadable(int pid) {
    fs::create_directories(root_ / std::to_string(pid) / "stat");
    fs::create_directories(root_ / std::to_string(pid) / "cmdline");
  }

  // A process whose command line cannot be read, though its status can.
  void add_without_command_line(int pid, const std::string& name, std::uint64_t started) {
    add(pid, name, started);
    fs::remove(root_ / std::to_string(pid) / "cmdline");
    fs::create_directories(root_ / std::to_string(pid) / "cmdline");
  }

  const fs::path& root() const { return root_; }

 private:
  static std::string test_name() { return testing::UnitTest::GetInstance()->current_test_info()->name(); }
  static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  fs::path root_;
};

std::vector<RunningProcess> sorted(std::vector<RunningProcess> processes) {
  std::sort(processes.begin(), processes.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return processes;
}

const ProcessRow* row_named(const std::vector<ProcessRow>& rows, const std::string& name) {
  const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.name == name; });
  return found == rows.end() ? nullptr : &*found;
}

TEST(ProcessTable, ReadsNamesStartTimesAndTheFirstWordOfTheCommandLine) {
  using namespace std::string_literals;
  FakeProcTree proc;
  proc.add(10, "bash", 5, "/usr/bin/bash\0-l\0"s);
  proc.add(11, "Web Content (x)", 7);  // a kernel thread or zombie: empty command line
  proc.add(12, "Cyberpunk2077.e", 9, "C:\\Games\\Cyberpunk 2077\\Cyberpunk2077.exe\0-skipStartScreen\0"s);
  const auto rows = read_process_table(proc.root());
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_NE(row_named(rows, "bash"), nullptr);
  EXPECT_EQ(row_named(rows, "bash")->command, "/usr/bin/bash");
  EXPECT_EQ(row_named(rows, "bash")->start_time, kBootTime + 5);
  ASSERT_NE(row_named(rows, "Web Content (x)"), nullptr);
  EXPECT_EQ(row_named(rows, "Web Content (x)")->command, "");
  ASSERT_NE(row_named(rows, "Cyberpunk2077.e"), nullptr);
  EXPECT_EQ(row_named(rows, "Cyberpunk2077.e")->command, "C:\\Games\\Cyberpunk 2077\\Cyberpunk2077.exe");
}

TEST(ProcessTable, SkipsWhatCannotBeReadAndKeepsScanning) {
  FakeProcTree proc;
  proc.add(30, "before", 1);
  proc.add_unreadable(31);
  fs::create_directories(proc.root() / "32");  // gone between listing and reading
  proc.add_without_command_line(33, "no-cmdline", 3);
  proc.add(34, "after", 4);
  auto rows = read_process_table(proc.root());
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "after");
  EXPECT_EQ(rows[1].name, "before");
  EXPECT_EQ(rows[2].name, "no-cmdline");
  EXPECT_EQ(rows[2].command, "");
}

TEST(ProcessTable, AnswersGamesUnderWineByTheirNamesMergingLetterCaseAndKeepingTheLatestStart) {
  using namespace std::string_literals;
  FakeProcTree proc;
  proc.add(20, "CS2.exe", 100, "C:\\Games\\CS2.exe\0"s);
  proc.add(21, "cs2.EXE", 300, "Z:\\other\\cs2.EXE\0"s);
  proc.add(22, "CS2.exe", 200, "C:\\Games\\CS2.exe\0"s);
  proc.add(23, "wineserver", 10, "/usr/lib/wine/wineserver64\0"s);
  proc.add(24, "ÉCLAIR", 50);  // lower-cased beyond ASCII
  CommandTable table;
  register_own_commands(
      table, [](const std::string&) { return std::nullopt; }, proc.root());
  const auto answer = table.find("list_running_processes")->handler({"main"}, Json::object()).value;
  auto processes = answer.get<std::vector<Json>>();
  std::sort(processes.begin(), processes.end(), [](const auto& a, const auto& b) { return a["name"] < b["name"]; });
  EXPECT_EQ(Json(processes).dump(), R"([{"name":"cs2.exe","start_time":1700000300},)"
                                    R"({"name":"wineserver","start_time":1700000010},)"
                                    R"({"name":"éclair","start_time":1700000050}])");
}

TEST(ProcessTable, ChoosesTheNameByTheRules) {
  const std::vector<ProcessRow> rows{
      // Wine: the process name is the game's, whatever the loader is called.
      {"Witcher3.exe", "C:\\Games\\bin\\x64\\Witcher3.exe", 1},
      // Cut at 15 bytes: completed from the command's file name, Windows or Unix path.
      {"Cyberpunk2077.e", "C:\\Games\\Cyberpunk 2077\\bin\\x64\\Cyberpunk2077.exe", 2},
      {"factorio-headle", "/opt/factorio/bin/factorio-headless", 3},
      {"RelicCardinal.e", "RelicCardinal.exe", 4},
      // Cut, but the command names something else: the cut name stays.
      {"StarCitizen_Lau", "/usr/bin/wine64-preloader", 5},
      // Exactly 15 bytes and the command's file name is the same: nothing to complete.
      {"exactly15bytes!", "/usr/bin/exactly15bytes!", 6},
      // Shorter than the limit: never completed, even when the command starts alike.
      {"node", "/usr/bin/nodejs", 7},
      {"", "/usr/bin/anything", 8},  // empty process name: skipped
      {"bad\xffname", "", 9},        // invalid bytes replaced
      {"Discordish", "", 10},        // no command line
      {"TooLongPrefixXX", "", 11},   // cut, nothing to complete from
  };
  EXPECT_EQ(sorted(reduce_process_table(rows)), (std::vector<RunningProcess>{{"bad\xef\xbf\xbdname", 9},
                                                                             {"cyberpunk2077.exe", 2},
                                                                             {"discordish", 10},
                                                                             {"exactly15bytes!", 6},
                                                                             {"factorio-headless", 3},
                                                                             {"node", 7},
                                                                             {"reliccardinal.exe", 4},
                                                                             {"starcitizen_lau", 5},
                                                                             {"toolongprefixxx", 11},
                                                                             {"witcher3.exe", 1}}));
}

}  // namespace
}  // namespace velmora::commands
