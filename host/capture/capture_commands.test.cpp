/*
 * Calls the commands through the table, with a shell script in place of the capture child. The
 * first test then checks what the script saw in its environment and on its standard input; the
 * second lets the launch fail and checks the answer.
 */
#include "host/capture/capture_commands.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace velmora::capture {
namespace {

namespace fs = std::filesystem;
using commands::Json;

TEST(CaptureCommands, TakeTheBridgesArgumentsAndAnswerNull) {
  std::string pattern = (fs::temp_directory_path() / "velmora-capture-commands-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const auto program = dir / "velmora-screenshare";
  {
    std::ofstream script(program);
    // Renaming the finished file means that whatever exists at `$LK_URL` is complete. `cat` does
    // not react to the stop line: it copies until its input ends or it is killed.
    script << "#!/bin/sh\nenv > \"$LK_URL.tmp\"; mv \"$LK_URL.tmp\" \"$LK_URL\"; exec cat > \"$LK_URL.input\"\n";
  }
  fs::permissions(program, fs::perms::owner_all);
  commands::CommandTable table;
  {
    CaptureController controller({.program = program, .temp_dir = dir, .diagnostics = [](std::string_view) {}});
    register_capture_commands(table, controller);
    const auto args =
        Json::parse(R"({"url":")" + (dir / "env").string() +
                    R"(","token":"t","kind":"window","id":3,"height":0,"maxHeight":1080,"fps":30,"audio":true})");
    const auto checked = table.check("start_native_screen_share", args, {"main"});
    ASSERT_NE(checked.command, nullptr) << checked.refusal;
    EXPECT_TRUE(checked.command->runs_on_worker);
    const auto started = checked.command->handler({"main"}, args);
    ASSERT_TRUE(started.ok) << started.error;
    EXPECT_EQ(started.value, nullptr);

    const auto height = table.find("set_native_screen_height")->handler({"main"}, Json{{"height", 1440}});
    EXPECT_TRUE(height.ok);
    EXPECT_EQ(table.find("stop_native_screen_share")->handler({"main"}, Json::object()).value, nullptr);
  }
  // The controller's scope has closed, and its destructor joined the supervisor and stop threads,
  // so the script's files can be read without polling.
  std::ifstream env_file(dir / "env");
  std::ostringstream env;
  env << env_file.rdbuf();
  for (const auto* expected : {"VELMORA_KIND=window\n", "VELMORA_ID=3\n", "VELMORA_MAX_HEIGHT=1080\n",
                               "VELMORA_FPS=30\n", "VELMORA_AUDIO=1\n", "LK_TOKEN=t\n"}) {
    EXPECT_NE(env.str().find(expected), std::string::npos) << expected;
  }
  std::ifstream input(dir / "env.input");
  std::ostringstream sent;
  sent << input.rdbuf();
  // The height 1440 goes out unchanged although the start gave a `maxHeight` of 1080: a height
  // change is not clamped to it.
  EXPECT_EQ(sent.str(), "height 1440\nstop\n");
  fs::remove_all(dir);
}

TEST(CaptureCommands, StartFailureAnswersTheMessage) {
  commands::CommandTable table;
  CaptureController controller({.program = "/nonexistent/velmora-screenshare"});
  register_capture_commands(table, controller);
  const auto args =
      Json::parse(R"({"url":"","token":"","kind":"screen","id":0,"height":0,"maxHeight":0,"fps":0,"audio":false})");
  // The spawn fails with ENOENT, whose system text travels through `LaunchError` into the answer.
  const auto result = table.find("start_native_screen_share")->handler({"main"}, args);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "No such file or directory");
}

}  // namespace
}  // namespace velmora::capture
