/*
 * Checks the text side of screen capture without starting a child process: failure detection,
 * termination text, decoding, line splitting, the environment list and the log path. The
 * table-driven tests loop over cases in which an empty optional stands for "no result expected".
 * They assert presence before reading the value, so an unexpected empty result ends the test
 * instead of being dereferenced.
 */
#include "host/capture/child_output.h"

#include <gtest/gtest.h>

#include "host/capture/capture_request.h"

namespace velmora::capture {
namespace {

struct FailureCase {
  std::string_view line;
  // Empty when the line must not be taken for a failure.
  std::optional<std::string_view> payload;
};

TEST(FailurePayload, ReportsOnlyFailureLinesTrimmed) {
  // Covers each phrase alone, both in one line, CRLF ends and a non-breaking space on both sides.
  // The upper-case line gives nothing because matching is case-sensitive.
  const FailureCase cases[] = {
      {"кадр 120 отправлен\n", std::nullopt},
      {"[wgc] ошибка: захват остановлен (GDI)\r\n", "[wgc] ошибка: захват остановлен (GDI)"},
      {"  \tзахват не стартовал  \n", "захват не стартовал"},
      {"захват остановлен, поток не стартовал\r\n", "захват остановлен, поток не стартовал"},
      {"\u00a0не стартовал\u00a0\n", "не стартовал"},
      {"ЗАХВАТ ОСТАНОВЛЕН\n", std::nullopt},
  };
  for (const auto& [line, payload] : cases) {
    const auto found = failure_payload(line);
    ASSERT_EQ(found.has_value(), payload.has_value()) << line;
    if (payload) {
      EXPECT_EQ(*found, *payload) << line;
    }
  }
}

TEST(TerminationText, ShowsTheExitCodeOrNone) {
  EXPECT_EQ(termination_text(0), "процесс завершился, код: Some(0)\n");
  EXPECT_EQ(termination_text(3), "процесс завершился, код: Some(3)\n");
  EXPECT_EQ(termination_text(std::nullopt), "процесс завершился, код: None\n");
}

TEST(DecodeOutput, ReplacesInvalidUtf8) {
  // Neither 0xFF nor 0xFE can occur in UTF-8, so each becomes a U+FFFD of its own.
  EXPECT_EQ(decode_output("ok \xff\xfe end"), "ok \uFFFD\uFFFD end");
  EXPECT_EQ(decode_output("захват"), "захват");
}

TEST(LineSplitter, KeepsLineEndsAcrossChunksAndHandsOutTheRest) {
  LineSplitter splitter;
  // Without a line feed the eight bytes stay pending and become the start of the first line in the
  // next call.
  EXPECT_TRUE(splitter.feed("first pa").empty());
  EXPECT_EQ(splitter.feed("rt\r\nsecond\nthi"), (std::vector<std::string>{"first part\r\n", "second\n"}));
  EXPECT_EQ(splitter.finish(), "thi");
  // The rest was handed out once, which left the splitter empty.
  EXPECT_EQ(splitter.finish(), std::nullopt);
}

TEST(LineSplitter, CutsAnEndlessLine) {
  LineSplitter splitter(4);
  // The cuts fall after bytes 4 and 8; "ij\n" is three bytes and ends by its line feed before the
  // limit applies.
  EXPECT_EQ(splitter.feed("abcdefghij\n"), (std::vector<std::string>{"abcd", "efgh", "ij\n"}));
}

TEST(CaptureEnvironment, HoldsTheNineSettingsAsText) {
  // The id is the largest 32-bit value, so a conversion through a signed 32-bit type would show up
  // as -1.
  const CaptureRequest request{.url = "wss://media.example/rtc",
                               .token = "room-token",
                               .kind = "window",
                               .id = 4294967295u,
                               .height = 720,
                               .max_height = 1080,
                               .fps = 30,
                               .audio = true};
  const std::vector<EnvironmentVariable> expected = {
      {"LK_URL", "wss://media.example/rtc"},
      {"LK_TOKEN", "room-token"},
      {"VELMORA_KIND", "window"},
      {"VELMORA_ID", "4294967295"},
      {"VELMORA_HEIGHT", "720"},
      {"VELMORA_MAX_HEIGHT", "1080"},
      {"VELMORA_FPS", "30"},
      {"VELMORA_AUDIO", "1"},
      {"VELMORA_DUMP_FRAME", "/var/tmp/velmora-wgc-frame.png"},
  };
  EXPECT_EQ(capture_environment(request, "/var/tmp"), expected);
  // Index 7 is VELMORA_AUDIO and index 8 in the next check is VELMORA_DUMP_FRAME, so both checks
  // rely on the fixed order of the list.
  EXPECT_EQ(capture_environment({.audio = false}, "/tmp")[7].second, "0");
  EXPECT_EQ(capture_environment({}, "/tmp/\xff")[8].second, "/tmp/\uFFFD/velmora-wgc-frame.png");
}

struct LogPathCase {
  std::optional<std::string_view> xdg_data_home;
  std::optional<std::string_view> home;
  std::optional<std::string_view> expected;
};

TEST(ScreenshareLogPath, FollowsTheUserDataFolder) {
  // An absolute XDG folder wins over home, a relative one falls back to it, and an empty home
  // counts as no home.
  const LogPathCase cases[] = {
      {"/data", "/home/u", "/data/ru.velmora.desktop/logs/screenshare.log"},
      {std::nullopt, "/home/u", "/home/u/.local/share/ru.velmora.desktop/logs/screenshare.log"},
      {"relative/data", "/home/u", "/home/u/.local/share/ru.velmora.desktop/logs/screenshare.log"},
      {std::nullopt, std::nullopt, std::nullopt},
      {std::nullopt, "", std::nullopt},
  };
  for (const auto& [xdg, home, expected] : cases) {
    const auto path = screenshare_log_path(xdg, home, "ru.velmora.desktop");
    ASSERT_EQ(path.has_value(), expected.has_value());
    if (expected) {
      EXPECT_EQ(path->string(), *expected);
    }
  }
}

}  // namespace
}  // namespace velmora::capture
