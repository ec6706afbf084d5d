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

  // `started` is in seconds after boot; `exe` empty means the link cannot be read.
  void add(int pid, const std::string& name, std::uint64_t started, const std::string& exe = "") {
    const auto dir = root_ / std::to_string(pid);
    fs::create_directories(dir);
    const auto ticks = started * static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK));
    write(dir / "stat", std::to_string(pid) + " (" + name + ") S 1 1 1 0 -1 4194560 100 0 0 0 0 0 0 0 20 0 1 0 " +
                            std::to_string(ticks) + " 1000 100 18446744073709551615");
    if (!exe.empty()) fs::create_symlink(exe, dir / "exe");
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

TEST(ProcessTable, ReadsNamesStartTimesAndExecutableLinks) {
  FakeProcTree proc;
  proc.add(10, "bash", 5, "/usr/bin/bash");
  proc.add(11, "Web Content (x)", 7);
  const auto rows = read_process_table(proc.root());
  ASSERT_EQ(rows.size(), 2u);
  const auto bash = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.name == "bash"; });
  ASSERT_NE(bash, rows.end());
  EXPECT_EQ(bash->exe_path, "/usr/bin/bash");
  EXPECT_EQ(bash->start_time, kBootTime + 5);
  const auto web = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.exe_path == std::nullopt; });
  ASSERT_NE(web, rows.end());
  EXPECT_EQ(web->name, "Web Content (x)");
}

TEST(ProcessTable, NamesAProgramReplacedWhileRunningByItsFile) {
  FakeProcTree proc;
  proc.add(12, "velmora", 5, "/opt/velmora/velmora (deleted)");
  const auto rows = read_process_table(proc.root());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].exe_path, "/opt/velmora/velmora");
}

TEST(ProcessTable, MergesNamesThatDifferOnlyInCaseKeepingTheLatestStart) {
  FakeProcTree proc;
  proc.add(20, "wine", 100, "/games/CS2.exe");
  proc.add(21, "wine", 300, "/other/cs2.EXE");
  proc.add(22, "wine", 200, "/games/cs2.exe");
  proc.add(23, "ÉCLAIR", 50);  // no readable link: the process name, lower-cased beyond ASCII
  CommandTable table;
  register_own_commands(
      table, [](const std::string&) { return std::nullopt; }, proc.root());
  const auto answer = table.find("list_running_processes")->handler({"main"}, Json::object()).value;
  auto processes = answer.get<std::vector<Json>>();
  std::sort(processes.begin(), processes.end(), [](const auto& a, const auto& b) { return a["name"] < b["name"]; });
  EXPECT_EQ(Json(processes).dump(), R"([{"name":"cs2.exe","start_time":1700000300},)"
                                    R"({"name":"éclair","start_time":1700000050}])");
}

TEST(ProcessTable, ChoosesTheNameByTheRules) {
  const std::vector<ProcessRow> rows{
      {"/usr/bin/Steam", "steam-runtime", 1},  // executable file name wins
      {std::nullopt, "Discordish", 2},         // unreadable link: the process name
      {"/opt/\xff\xfe.bin", "Fallback", 3},    // file name not UTF-8: the process name
      {"/usr/bin/", "nameless-exe", 4},        // empty file name: skipped
      {std::nullopt, "", 5},                   // empty process name: skipped
      {std::nullopt, "bad\xffname", 6},        // invalid bytes replaced
  };
  EXPECT_EQ(
      sorted(reduce_process_table(rows)),
      (std::vector<RunningProcess>{{"bad\xef\xbf\xbdname", 6}, {"discordish", 2}, {"fallback", 3}, {"steam", 1}}));
}

}  // namespace
}  // namespace velmora::commands
