#include "host/commands/command_table.h"

#include <gtest/gtest.h>

#include "host/commands/own_commands.h"

namespace velmora::commands {
namespace {

CommandTable table_with_own_commands() {
  CommandTable table;
  // The callback does nothing and returns an empty optional; the checks never call it.
  register_own_commands(table, [](const std::string&) { return std::nullopt; });
  // Shaped like the capture command: every argument type the bridge checks.
  table.add({.name = "start_native_screen_share",
             .args = {{"url", ArgType::String},
                      {"token", ArgType::String},
                      {"kind", ArgType::String},
                      {"id", ArgType::U32},
                      {"height", ArgType::U32},
                      {"maxHeight", ArgType::U32},
                      {"fps", ArgType::U32},
                      {"audio", ArgType::Boolean}},
             .handler = [](const auto&, const auto&) { return CommandResult::success(); },
             .runs_on_worker = true});
  // Marked as a facility so that the window rule can be tested with valid arguments.
  table.add({.name = "notify",
             .args = {{"title", ArgType::String}, {"body", ArgType::String}},
             .handler = [](const auto&, const auto&) { return CommandResult::success(); },
             .facility = true});
  return table;
}

struct CallCase {
  std::string name;
  std::string command;
  // Must be well-formed JSON: Json::parse throws on a syntax error before the check is reached.
  std::string args;  // JSON as the page's JSON.stringify writes it
  std::string window;
  std::string refusal;  // empty when the call passes
};

class BridgeChecks : public testing::TestWithParam<CallCase> {};

TEST_P(BridgeChecks, RefusesOrPassesTheCall) {
  const auto& call = GetParam();
  const auto table = table_with_own_commands();
  // `checked.command` points into `table`, so the table must stay alive until the last
  // expectation.
  const auto checked = table.check(call.command, Json::parse(call.args), {call.window});
  EXPECT_EQ(checked.refusal, call.refusal);
  // A call has either a definition or a refusal, never both and never neither.
  EXPECT_EQ(checked.command != nullptr, call.refusal.empty());
}

// The range cases sit on both sides of the limit: 4294967295 passes and 4294967296 is refused.
// Cases meant to fail for one reason are valid otherwise: "BooleanChecked" has seven fitting
// arguments before `audio`, since the check stops at the first problem, and
// "FacilityFromOtherWindow" sends the same arguments that pass from "whatsnew".
// "OwnCommandFromOtherWindow" shows that the window rule leaves commands without the facility flag
// open to other labels. The first field becomes part of the test's name, so it must be unique and
// use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, BridgeChecks,
    testing::Values(
        CallCase{"U32Accepted", "mark_capture_window", R"({"id":7})", "main", ""},
        CallCase{"U32Max", "mark_capture_window", R"({"id":4294967295})", "main", ""},
        CallCase{"U32Negative", "mark_capture_window", R"({"id":-1})", "main",
                 "команда mark_capture_window, аргумент id: число вне диапазона 0…4294967295"},
        CallCase{"U32TooLarge", "unmark_capture_window", R"({"id":4294967296})", "main",
                 "команда unmark_capture_window, аргумент id: число вне диапазона 0…4294967295"},
        CallCase{"U32Huge", "mark_capture_window", R"({"id":1e+21})", "main",
                 "команда mark_capture_window, аргумент id: число вне диапазона 0…4294967295"},
        CallCase{"U32Fraction", "mark_capture_window", R"({"id":7.5})", "main",
                 "команда mark_capture_window, аргумент id: ожидалось целое число"},
        CallCase{"U32AsString", "mark_capture_window", R"({"id":"7"})", "main",
                 "команда mark_capture_window, аргумент id: ожидалось целое число"},
        CallCase{"Missing", "open_external", R"({})", "main",
                 "команда open_external, аргумент url: аргумент отсутствует"},
        CallCase{"WrongType", "open_external", R"({"url":42})", "main",
                 "команда open_external, аргумент url: ожидалась строка"},
        CallCase{"NullIsNotAString", "open_external", R"({"url":null})", "main",
                 "команда open_external, аргумент url: ожидалась строка"},
        CallCase{
            "BooleanChecked", "start_native_screen_share",
            R"({"url":"wss://x","token":"t","kind":"screen","id":0,"height":720,"maxHeight":1080,"fps":30,"audio":"yes"})",
            "main", "команда start_native_screen_share, аргумент audio: ожидалось логическое значение"},
        CallCase{"ArgumentsNotAnObject", "list_capture_sources", R"([])", "main",
                 "команда list_capture_sources: аргументы должны быть объектом"},
        CallCase{"ExtraKeysIgnored", "list_capture_sources", R"({"extra":1})", "main", ""},
        CallCase{"Unknown", "format_disk", R"({})", "main", "неизвестная команда format_disk"},
        CallCase{"FacilityFromWhatsNew", "notify", R"({"title":"a","body":"b"})", "whatsnew", ""},
        CallCase{"FacilityFromOtherWindow", "notify", R"({"title":"a","body":"b"})", "gallery",
                 "команда notify недоступна окну «gallery»"},
        CallCase{"OwnCommandFromOtherWindow", "list_capture_sources", R"({})", "gallery", ""}),
    [](const auto& info) { return info.param.name; });

TEST(CommandTable, LaterRegistrationReplacesTheEarlierOne) {
  auto table = table_with_own_commands();
  // Reuses the name of an own command that is already in the table; the new definition takes no
  // arguments.
  table.add({.name = "list_capture_sources",
             .handler = [](const auto&, const auto&) { return CommandResult::failure("replaced"); }});
  // Calls the handler straight from find(), without check(), because only the handler's answer
  // tells the two registrations apart.
  EXPECT_EQ(table.find("list_capture_sources")->handler({"main"}, Json::object()).error, "replaced");
}

}  // namespace
}  // namespace velmora::commands
