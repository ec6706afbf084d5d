/*
 * Gathers the endpoint, public key, running version and executable path into one settings value.
 */
#include <cstdlib>

#include "host/base/build_settings.h"
#include "host/update/restart.h"
#include "host/update/update_commands.h"
#include "host/update/update_key.h"

namespace velmora::update {

namespace {

std::string update_endpoint() {
  // A disabled override and an unset variable both leave this null, so either way the built-in
  // endpoint is used.
  const char* test_endpoint =
      update_endpoint_from_environment() ? std::getenv("VELMORA_TEST_UPDATE_ENDPOINT") : nullptr;
  return test_endpoint ? test_endpoint : std::string(settings::kUpdateEndpoint);
}

}  // namespace

UpdateSettings build_update_settings() {
  return {.endpoint = update_endpoint(),
          .public_key = std::string(update_public_key()),
          .current_version = std::string(settings::kVersion),
          .executable = current_executable()};
}

}  // namespace velmora::update
