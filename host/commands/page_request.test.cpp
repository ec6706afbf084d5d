/*
 * Covers the bracket scan on its own and then the whole parser, with refusals and one accepted
 * request. The refusal cases build messages around the limits and compare the exact text, so they
 * also show which check answered first. Small helpers produce nested arrays and wrap them as the
 * args of a call.
 */
#include "host/commands/page_request.h"

#include <gtest/gtest.h>

namespace velmora::commands {
namespace {

// nested(3) gives "[[[]]]", which is 3 levels deep.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The wrapping object adds one level to whatever `args` holds.
std::string request_with_args(const std::string& args) { return R"({"command":"open_external","args":)" + args + "}"; }

// `name` becomes part of the test's name, so it must be unique within the suite and hold only
// letters, digits or underscores.
struct DepthCase {
  std::string name;
  std::string text;
  std::size_t depth;
};

class NestingDepth : public testing::TestWithParam<DepthCase> {};

TEST_P(NestingDepth, CountsBracketsOutsideStrings) {
  // The limit is 10, so the deepest answer possible is 11.
  EXPECT_EQ(json_nesting_depth(GetParam().text, 10), GetParam().depth);
}

// In the escaped-backslash case the string ends after \\, so the outer array and the two inside it
// count, giving 3. In the escaped-quote case the string goes on past \", its brackets are ignored,
// and only the array and the empty object count, giving 2.
INSTANTIATE_TEST_SUITE_P(Texts, NestingDepth,
                         testing::Values(DepthCase{"Scalar", "42", 0},
                                         DepthCase{"FlatObject", R"({"a":1,"b":[1,2]})", 2},
                                         DepthCase{"SiblingsDoNotAdd", "[[1],[2],[3]]", 2},
                                         DepthCase{"BracketsInStrings", R"(["[[[{{{", "]]]"])", 1},
                                         DepthCase{"EscapedQuoteStaysInString", R"(["\"[[[", {}])", 2},
                                         DepthCase{"EscapedBackslashEndsString", R"(["\\", [[]]])", 3},
                                         DepthCase{"StrayClosersIgnored", "]]]}[[", 2},
                                         // Counting stops just past the limit, whatever the rest of the text holds.
                                         DepthCase{"StopsPastTheLimit", nested(100000), 11}),
                         [](const auto& info) { return info.param.name; });

struct RefusalCase {
  std::string name;
  std::string message;
  std::string refusal;
};

class PageRequestRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(PageRequestRefusal, RefusesWithTheCommandError) {
  const auto result = parse_page_request(GetParam().message);
  ASSERT_TRUE(std::holds_alternative<std::string>(result));
  EXPECT_EQ(std::get<std::string>(result), GetParam().refusal);
}

// Spelled out instead of taken from the header's constants, so a change to the wording or the
// limit fails these tests.
const std::string kMalformed = "неверный вызов: ожидался объект с command и args";
const std::string kTooDeep = "неверный вызов: вложенность глубже 64 уровней";

// OneLevelPastTheLimit nests 64 arrays inside the message object, 65 levels in all.
// UnclosedNesting is not valid JSON either, yet it gets the depth refusal because the scan runs
// before the parser.
INSTANTIATE_TEST_SUITE_P(
    Messages, PageRequestRefusal,
    testing::Values(RefusalCase{"NestedTensOfThousandsDeep", request_with_args(nested(50000)), kTooDeep},
                    RefusalCase{"UnclosedNesting", request_with_args(std::string(50000, '[')), kTooDeep},
                    RefusalCase{"OneLevelPastTheLimit", request_with_args(nested(64)), kTooDeep},
                    RefusalCase{"TooLong", request_with_args(R"({"url":")" + std::string(1024 * 1024, 'a') + R"("})"),
                                "неверный вызов: сообщение длиннее 1048576 байт"},
                    RefusalCase{"NotJson", "{command", kMalformed}, RefusalCase{"NotAnObject", "[]", kMalformed},
                    RefusalCase{"CommandNotAString", R"({"command":1,"args":{}})", kMalformed},
                    RefusalCase{"NoArgs", R"({"command":"open_external"})", kMalformed}),
    [](const auto& info) { return info.param.name; });

// The message object, the args object and 62 arrays make 1 + 1 + 62 = 64 levels, exactly the
// limit, which is still accepted.
TEST(PageRequest, ReadsCommandAndArgumentsUpToTheLimits) {
  const auto result =
      parse_page_request(request_with_args(R"({"url":"https://example.org","deep":)" + nested(62) + "}"));
  ASSERT_TRUE(std::holds_alternative<PageRequest>(result));
  const auto& request = std::get<PageRequest>(result);
  EXPECT_EQ(request.command, "open_external");
  EXPECT_EQ(request.args.at("url"), "https://example.org");
}

}  // namespace
}  // namespace velmora::commands
