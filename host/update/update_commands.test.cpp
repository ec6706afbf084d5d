/*
 * Drives the three update commands through a real command table and service, with the manifest
 * handed over in memory, so nothing touches the network. A test sets the fixture's manifest text,
 * calls a command by name and compares the value or error. The restart test builds its own table
 * and service, since it needs hooks and a path that cannot be run.
 */
#include "host/update/update_commands.h"

#include <gtest/gtest.h>

namespace velmora::update {
namespace {

using commands::Json;

// The manifest fetcher answers whatever `manifest` holds now.
struct Fixture {
  std::string manifest;
  // The fetcher captures `this` and reads `manifest` at call time, so a test can change the answer
  // between calls on the same service.
  UpdateService service{{.endpoint = "https://updates.example/latest.json",
                         // A well-formed key: these tests never get as far as a signature.
                         .public_key = "RWTtdV5cCjBbhpWe5ypUsWdAs1+EhRQ2WZn48Yfgq309jzCGDnI6KbHf",
                         .current_version = "0.2.56"},
                        [this](const FetchRequest&) { return manifest; }};
  commands::CommandTable table;

  Fixture() { register_update_commands(table, service, {}); }

  commands::CommandResult call(std::string_view name) {
    const auto checked = table.check(name, Json::object(), {"whatsnew"});
    EXPECT_NE(checked.command, nullptr) << checked.refusal;
    EXPECT_TRUE(checked.command->runs_on_worker);
    return checked.command->handler({"whatsnew"}, Json::object());
  }
};

std::string manifest_for(std::string_view version, std::string_view platform = "linux-x86_64") {
  return R"({"version":")" + std::string(version) + R"(","notes":"n","pub_date":"d","platforms":{")" +
         std::string(platform) + R"(":{"url":"u","signature":"s"}}})";
}

TEST(UpdateCommands, CheckAnswersNullOrTheUpdate) {
  Fixture fixture;
  fixture.manifest = manifest_for("0.2.56");
  const auto none = fixture.call("update_check");
  ASSERT_TRUE(none.ok) << none.error;
  EXPECT_EQ(none.value, nullptr);

  // Not newer, so a manifest without this platform's package is no failure yet.
  fixture.manifest = manifest_for("0.2.56", "windows-x86_64");
  EXPECT_EQ(fixture.call("update_check").value, nullptr);
  // One patch higher, 57 against 56, makes the service look for a package, and now the missing
  // linux-x86_64 entry is an error.
  fixture.manifest = manifest_for("0.2.57", "windows-x86_64");
  EXPECT_EQ(fixture.call("update_check").error, "в манифесте обновлений нет сборки для linux-x86_64");

  // Parts compare as numbers: 10 is above 2, so 0.10.0 is newer than 0.2.56, although as text it
  // would sort before it.
  fixture.manifest = manifest_for("0.10.0");
  const auto found = fixture.call("update_check");
  ASSERT_TRUE(found.ok) << found.error;
  EXPECT_EQ(found.value.dump(), R"({"version":"0.10.0","currentVersion":"0.2.56","date":"d","body":"n"})");
}

TEST(UpdateCommands, FailuresAnswerTheirMessage) {
  Fixture fixture;
  fixture.manifest = "<html>";
  EXPECT_EQ(fixture.call("update_check").error, "манифест обновлений не является JSON-объектом");
  // The failed check threw before it stored anything, so the install has no update to work on.
  EXPECT_EQ(fixture.call("update_install").error, "обновление не найдено: сначала проверьте наличие обновлений");
  EXPECT_FALSE(fixture.table.check("app_restart", Json::object(), {"popup"}).refusal.empty());
}

TEST(UpdateCommands, RestartThatCannotReplaceTheProcessGivesTheNameBackAndAnswersWhy) {
  std::vector<std::string> hooks;
  // The restart command takes just the executable path from the service, so no key or endpoint is
  // set.
  UpdateService service({.current_version = "0.2.56", .executable = "/nonexistent/velmora"});
  commands::CommandTable table;
  register_update_commands(
      table, service, [&] { hooks.push_back("release"); }, [&] { hooks.push_back("claim"); });
  const auto answer = table.find("app_restart")->handler({"main"}, Json::object());
  EXPECT_EQ(answer.error, "не удалось перезапустить Velmora: No such file or directory");
  EXPECT_EQ(hooks, (std::vector<std::string>{"release", "claim"}));
}

}  // namespace
}  // namespace velmora::update
