/*
 * Registers the commands in a fresh table for each test and calls their handlers directly, with a
 * fake launcher in place of the desktop. The launcher either records the URL or returns an error
 * text, so the tests can tell a refused link from a failed launch. Since the handlers are called
 * without the table's own argument check, each test passes well-formed arguments.
 */
#include "host/commands/own_commands.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::commands {
namespace {

struct UrlCase {
  std::string url;
  bool openable;
};

class OpenExternalCheck : public testing::TestWithParam<UrlCase> {};

TEST_P(OpenExternalCheck, LaunchesOnlyPlainHttpLinks) {
  // Declared before the table because the stored launcher keeps a reference to it.
  std::vector<std::string> launched;
  CommandTable table;
  register_own_commands(table, [&](const std::string& url) {
    launched.push_back(url);
    return std::nullopt;
  });
  const auto result = table.find("open_external")->handler({"main"}, Json{{"url", GetParam().url}});
  if (GetParam().openable) {
    EXPECT_TRUE(result.ok);
    // Success without a value reads as JSON null.
    EXPECT_EQ(result.value, nullptr);
    EXPECT_EQ(launched, std::vector<std::string>{GetParam().url});
  } else {
    EXPECT_EQ(result.error, kOnlyHttpLinks);
    // The refusal must come before the launcher is called, not after it.
    EXPECT_TRUE(launched.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Urls, OpenExternalCheck,
                         testing::Values(UrlCase{"http://example.org", true}, UrlCase{"https://example.org/a", true},
                                         UrlCase{"http://", true}, UrlCase{"https://", true}, UrlCase{"https:/", false},
                                         UrlCase{"http:/", false}, UrlCase{"HTTP://example.org", false},
                                         UrlCase{"Https://example.org", false}, UrlCase{"ftp://example.org", false},
                                         UrlCase{"mailto:someone@example.org", false}, UrlCase{"", false},
                                         UrlCase{" http://example.org", false}, UrlCase{"javascript:alert(1)", false}));

TEST(OpenExternal, ReportsTheSystemsMessageWhenNothingCanBeLaunched) {
  CommandTable table;
  register_own_commands(table, [](const std::string&) { return std::string("No application is registered"); });
  const auto result = table.find("open_external")->handler({"main"}, Json{{"url", "https://example.org"}});
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "No application is registered");
}

// The list command answers an empty array, the two marking commands null.
TEST(CaptureCommands, AnswerWithoutDoingAnythingOnThisPlatform) {
  CommandTable table;
  register_own_commands(table, [](const std::string&) { return std::nullopt; });
  EXPECT_EQ(table.find("list_capture_sources")->handler({"main"}, Json::object()).value, Json::array());
  EXPECT_EQ(table.find("mark_capture_window")->handler({"main"}, Json{{"id", 7}}).value, nullptr);
  EXPECT_EQ(table.find("unmark_capture_window")->handler({"main"}, Json{{"id", 7}}).value, nullptr);
}

}  // namespace
}  // namespace velmora::commands
