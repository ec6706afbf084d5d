/*
 * Covers the order through is_newer_version and the accepted syntax through parse_version,
 * including how each of them reacts to malformed text.
 */
#include "host/update/version_order.h"

#include <gtest/gtest.h>

#include "host/update/update_error.h"
#include "host/update/update_service.h"

namespace velmora::update {
namespace {

TEST(VersionOrder, SortsNumericallyWithPreReleasesFirst) {
  const char* ascending[] = {"0.2.9",        "0.2.55",        "0.2.56",        "0.2.57",
                             "0.10.0",       "1.0.0-alpha",   "1.0.0-alpha.1", "1.0.0-alpha.beta",
                             "1.0.0-beta.2", "1.0.0-beta.11", "1.0.0-rc.1",    "1.0.0",
                             "1.0.1",        "10.0.0"};
  // The 14 entries give 13 neighbouring pairs, each checked in both directions. A plain text
  // comparison would fail on pairs such as 0.2.9 and 0.2.55, or beta.2 and beta.11.
  for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
    EXPECT_TRUE(is_newer_version(ascending[i + 1], ascending[i])) << ascending[i] << " < " << ascending[i + 1];
    EXPECT_FALSE(is_newer_version(ascending[i], ascending[i + 1])) << ascending[i] << " < " << ascending[i + 1];
  }
}

TEST(VersionOrder, IgnoresBuildMetadataAndNeverCallsAVersionNewerThanItself) {
  EXPECT_FALSE(is_newer_version("0.2.56", "0.2.56"));
  EXPECT_FALSE(is_newer_version("0.2.56+build.7", "0.2.56"));
  EXPECT_EQ(parse_version("0.2.56+abc"), parse_version("0.2.56"));
}

TEST(VersionOrder, RefusesWhatIsNotAVersion) {
  // "0.2.-1" fails because the dash ends the core early, leaving "0.2." with an empty third
  // number.
  for (const char* text : {"", "0.2", "0.2.56.1", "v0.2.56", "0.2.x", "01.2.3", "0.2.56-", "0.2.56-beta..1", "0.2.-1",
                           "99999999999999999999.0.0", " 0.2.56"}) {
    EXPECT_FALSE(parse_version(text).has_value()) << text;
  }
  // Unlike parse_version, which returns an empty optional, is_newer_version throws on unreadable
  // text.
  EXPECT_THROW(is_newer_version("latest", "0.2.56"), UpdateError);
}

}  // namespace
}  // namespace velmora::update
