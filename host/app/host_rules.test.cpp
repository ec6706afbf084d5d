/*
 * Checks the host's decision rules as functions of plain values: links handed over between starts,
 * tray events, navigation verdicts, the reload budget and the crash page. Nothing here opens a
 * window or waits for time to pass, because requests, arguments and time points are passed in
 * directly. Rules with many inputs run as parameterized suites whose rows carry a name, the input
 * and the expected result; the rest are single tests.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "host/app/crash_recovery.h"
#include "host/app/hand_over.h"
#include "host/app/navigation_rules.h"
#include "host/app/tray_rules.h"

namespace velmora::app {
namespace {

// One argument list, program path first, with both expected fields of the plan; nullopt means the
// field must stay unset.
struct HandOverCase {
  std::string name;
  std::vector<std::string> arguments;
  std::optional<std::string> open_url;
  std::optional<std::string> deep_link;
};

class HandOverRules : public testing::TestWithParam<HandOverCase> {};

TEST_P(HandOverRules, PlansOpenUrlAndDeepLink) {
  const auto plan = plan_hand_over(GetParam().arguments);
  EXPECT_EQ(plan.open_url, GetParam().open_url);
  EXPECT_EQ(plan.deep_link, GetParam().deep_link);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, HandOverRules,
    testing::Values(
        HandOverCase{
            "LoneInvite", {"/usr/bin/velmora", "velmora://invite/abc"}, "velmora://invite/abc", "velmora://invite/abc"},
        HandOverCase{"NoArguments", {"/usr/bin/velmora"}, std::nullopt, std::nullopt},
        HandOverCase{"SeveralEntriesOnlyDeepLink",
                     {"/usr/bin/velmora", "--flag", "velmora://invite/one", "velmora://invite/two"},
                     std::nullopt,
                     "velmora://invite/one"},
        HandOverCase{"OtherScheme", {"/usr/bin/velmora", "https://example.org/invite/abc"}, std::nullopt, std::nullopt},
        // The URL check ignores letter case in the scheme, the deep-link event does not.
        HandOverCase{
            "UpperCaseScheme", {"/usr/bin/velmora", "VELMORA://invite/abc"}, "VELMORA://invite/abc", std::nullopt},
        HandOverCase{"NotAUrl", {"/usr/bin/velmora", "velmora://[bad"}, std::nullopt, "velmora://[bad"}),
    [](const auto& info) { return info.param.name; });

TEST(StartDeepLink, SkipsOptionsBeforeTheLink) {
  EXPECT_EQ(start_deep_link({"/usr/bin/velmora", "--automation", "velmora://invite/x"}), "velmora://invite/x");
  EXPECT_EQ(start_deep_link({"/usr/bin/velmora", "--automation"}), std::nullopt);
  // Entry 0 is skipped even when it looks like a link, which leaves nothing to search here.
  EXPECT_EQ(start_deep_link({"velmora://program-path-is-not-a-link"}), std::nullopt);
}

TEST(TrayPointer, OnlyALeftReleaseShowsTheWindow) {
  for (auto button : {PointerButton::Left, PointerButton::Middle, PointerButton::Right}) {
    for (auto action :
         {PointerAction::Press, PointerAction::Release, PointerAction::DoublePress, PointerAction::Move}) {
      // Of the twelve combinations, just one may show the window, so a press and its release do
      // not both trigger it.
      const bool expected = button == PointerButton::Left && action == PointerAction::Release;
      EXPECT_EQ(tray_event_shows_window({button, action}), expected);
    }
  }
}

// Whole structs are compared, so a field that is set by mistake fails as well: "quit" must not
// also show the window. Unknown and empty ids give the default action, which does nothing.
TEST(TrayMenu, StatusItemsEmitThenShowAndQuitOnlyQuits) {
  EXPECT_EQ(tray_menu_action("show"), (TrayMenuAction{.show_window = true}));
  EXPECT_EQ(tray_menu_action("status_dnd"), (TrayMenuAction{.presence_status = "dnd", .show_window = true}));
  EXPECT_EQ(tray_menu_action("status_offline"), (TrayMenuAction{.presence_status = "offline", .show_window = true}));
  EXPECT_EQ(tray_menu_action("quit"), (TrayMenuAction{.quit = true}));
  EXPECT_EQ(tray_menu_action("status_away"), TrayMenuAction{});
  EXPECT_EQ(tray_menu_action(""), TrayMenuAction{});
}

TEST(TrayMenu, EveryItemIdHasAnAction) {
  for (const auto& item : kTrayMenu) {
    // Entries without an id have no action to look up. An id added to the menu but not to
    // tray_menu_action fails below and is printed.
    if (item.id.empty()) continue;
    EXPECT_NE(tray_menu_action(item.id), TrayMenuAction{}) << item.id;
  }
}

// The request's values are the URL, whether a new window is asked for, and whether a user gesture
// caused it; rows that leave the flags out stand for a same-window navigation without a gesture.
struct NavigationCase {
  std::string name;
  NavigationRequest request;
  NavigationVerdict verdict;
};

class Navigation : public testing::TestWithParam<NavigationCase> {};

TEST_P(Navigation, KeepsForeignPagesOutOfApplicationWindows) {
  EXPECT_EQ(judge_navigation(GetParam().request), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, Navigation,
    testing::Values(
        NavigationCase{"AppPage", {"velmora-app://app/index.html"}, NavigationVerdict::Load},
        NavigationCase{"AppOriginAlone", {"velmora-app://app"}, NavigationVerdict::Load},
        NavigationCase{"LookalikeHost", {"velmora-app://app.example/x", false, true}, NavigationVerdict::Drop},
        NavigationCase{"ClickedHttpsLink", {"https://example.org/", false, true}, NavigationVerdict::OpenInBrowser},
        // A script or frame navigating by itself never starts the browser.
        NavigationCase{"HttpsLinkWithoutGesture", {"https://example.org/"}, NavigationVerdict::Drop},
        NavigationCase{"UpperCaseHttp", {"HTTP://example.org/", false, true}, NavigationVerdict::Drop},
        NavigationCase{"FileUrl", {"file:///etc/passwd", false, true}, NavigationVerdict::Drop},
        NavigationCase{"ClickedNewWindowLink", {"https://example.org/", true, true}, NavigationVerdict::OpenInBrowser},
        NavigationCase{"NewWindowWithoutGesture", {"https://example.org/", true}, NavigationVerdict::Drop},
        NavigationCase{"NewWindowAppPage", {"velmora-app://app/index.html", true, true}, NavigationVerdict::Drop},
        NavigationCase{"NewWindowInvite", {"velmora://invite/abc", true, true}, NavigationVerdict::Drop},
        NavigationCase{"BlankFrame", {"about:blank"}, NavigationVerdict::Load},
        NavigationCase{"DataUrl", {"data:text/html,<script>1</script>", false, true}, NavigationVerdict::Drop}),
    [](const auto& info) { return info.param.name; });

// The two lists run in parallel: reloads[i] is the expected answer for the ending at seconds[i].
struct ReloadCase {
  std::string name;
  std::vector<int> seconds;  // when the web process ended, from the first time
  std::vector<bool> reloads;
};

class WebProcessReloads : public testing::TestWithParam<ReloadCase> {};

TEST_P(WebProcessReloads, ReloadsThreeTimesAMinute) {
  ReloadBudget budget;
  const ReloadBudget::Clock::time_point start{};
  std::vector<bool> reloads;
  // One budget takes the whole row in order, since each answer depends on the reloads granted
  // before it.
  for (const int second : GetParam().seconds) reloads.push_back(budget.take(start + std::chrono::seconds(second)));
  EXPECT_EQ(reloads, GetParam().reloads);
}

// A granted reload stops counting once it is exactly 60 seconds old. In "RefusedEndingsDoNotCount"
// the grants at 0, 1 and 2 use up the budget, and at 60 the first has expired, so a reload is
// granted again. In "SpreadOut" the grants at 59, 90 and 100 still count at 118, so that ending is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Endings, WebProcessReloads,
    testing::Values(
        ReloadCase{"Once", {0}, {true}}, ReloadCase{"FourthWithinAMinute", {0, 1, 2, 3}, {true, true, true, false}},
        ReloadCase{"RefusedEndingsDoNotCount", {0, 1, 2, 3, 30, 59, 60}, {true, true, true, false, false, false, true}},
        ReloadCase{"SpreadOut", {0, 30, 59, 90, 100, 118}, {true, true, true, true, true, false}},
        ReloadCase{"AfterAQuietMinute", {0, 1, 2, 62, 63, 64, 65}, {true, true, true, true, true, true, false}}),
    [](const auto& info) { return info.param.name; });

TEST(CrashPage, OffersAReloadOfThePageThatWasShowingWithTheAddressEscaped) {
  // The quote and bracket would close the href attribute and start a script element if copied in
  // unescaped. The address holds all five characters that need escaping, and the expected link
  // shows each escaped once, with no "&amp;quot;" from a second pass.
  const auto page = crash_page_html("velmora-app://app/channels/1?q=\"><script>&x='1'");
  EXPECT_NE(page.find("Velmora перестала отвечать"), std::string::npos);
  EXPECT_NE(
      page.find(R"(<a id="reload" href="velmora-app://app/channels/1?q=&quot;&gt;&lt;script&gt;&amp;x=&#39;1&#39;">)"
                "Перезагрузить</a>"),
      std::string::npos);
  // This searches the whole page, so the raw address may not appear outside the link either.
  EXPECT_EQ(page.find("<script>"), std::string::npos);
}

}  // namespace
}  // namespace velmora::app
