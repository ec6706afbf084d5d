/*
 * Runs is_trusted_update_url over a table of URLs, each paired with the verdict it should get.
 */
#include "host/update/update_url.h"

#include <gtest/gtest.h>

namespace velmora::update {
namespace {

struct UrlCase {
  std::string url;
  bool trusted;
};

class UpdateUrl : public testing::TestWithParam<UrlCase> {};

TEST_P(UpdateUrl, TrustsHttpsAndPlainHttpOnlyOnThisMachine) {
  // The URL goes into the failure message because the default test names tell the cases apart only
  // by index.
  EXPECT_EQ(is_trusted_update_url(GetParam().url), GetParam().trusted) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UpdateUrl,
    testing::Values(UrlCase{"https://updates.example/latest.json", true},
                    UrlCase{"HTTPS://updates.example/latest.json", true},
                    UrlCase{"http://127.0.0.1:8787/updates/latest.json", true},
                    UrlCase{"http://127.10.0.1/latest.json", true}, UrlCase{"http://[::1]:8080/latest.json", true},
                    UrlCase{"http://localhost:8787/latest.json", true},
                    UrlCase{"http://updates.example/latest.json", false},
                    UrlCase{"http://127.0.0.1.updates.example/latest.json", false},
                    UrlCase{"http://10.0.0.1/latest.json", false}, UrlCase{"http://[::ffff:10.0.0.1]/x", false},
                    UrlCase{"ftp://127.0.0.1/latest.json", false}, UrlCase{"file:///tmp/latest.json", false},
                    UrlCase{"https:///latest.json", false}, UrlCase{"latest.json", false}, UrlCase{"", false}));

}  // namespace
}  // namespace velmora::update
