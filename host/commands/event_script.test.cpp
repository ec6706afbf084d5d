/*
 * Takes the generated script apart to check it. The parameterized cases strip the fixed text
 * around the payload and parse the remainder, and two single tests cover byte replacement and the
 * exact script for a null payload.
 */
#include "host/commands/event_script.h"

#include <gtest/gtest.h>

namespace velmora::commands {
namespace {

constexpr std::string_view kPrefix = R"(window.__velmoraHost&&window.__velmoraHost.__deliver("deep-link",)";
constexpr std::string_view kSuffix = ");";

// Whatever the payload holds, the script is the one call with the payload as its last argument.
class EventPayloadEncoding : public testing::TestWithParam<std::string> {};

TEST_P(EventPayloadEncoding, ScriptMustNotRunPayloadText) {
  const Json payload = GetParam();
  const auto script = event_delivery_script("deep-link", payload);
  // Both checks stop the test on failure, because the slice below subtracts the two lengths.
  ASSERT_TRUE(script.starts_with(kPrefix)) << script;
  ASSERT_TRUE(script.ends_with(kSuffix)) << script;
  const auto literal = script.substr(kPrefix.size(), script.size() - kPrefix.size() - kSuffix.size());
  // Text that closed its string early would leave something other than one JSON value here, and
  // parse would throw.
  EXPECT_EQ(Json::parse(literal), payload) << script;
}

INSTANTIATE_TEST_SUITE_P(Payloads, EventPayloadEncoding,
                         testing::Values("velmora://invite/abc", R"(velmora://x");alert(1);//)",
                                         "velmora://x\\\");alert(1);//", "</script><script>alert(1)</script>",
                                         "line\u2028separator\nnewline", "`${alert(1)}`"));

TEST(EventScript, ReplacesInvalidUtf8InsteadOfFailing) {
  const auto script = event_delivery_script("deep-link", Json("velmora://\xff"));
  // 0xff never occurs in UTF-8, so it comes out as U+FFFD, the bytes ef bf bd.
  EXPECT_NE(script.find("velmora://\xef\xbf\xbd"), std::string::npos);
}

TEST(EventScript, NullPayloadForWindowClosing) {
  EXPECT_EQ(event_delivery_script("velmora://window-closing", nullptr),
            R"(window.__velmoraHost&&window.__velmoraHost.__deliver("velmora://window-closing",null);)");
}

}  // namespace
}  // namespace velmora::commands
