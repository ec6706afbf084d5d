#include "host/app/build_settings.h"
#include "host/update/restart.h"
#include "host/update/update_commands.h"
#include "host/update/update_key.h"

namespace velmora::update {

UpdateSettings build_update_settings() {
  return {.endpoint = std::string(settings::kUpdateEndpoint),
          .public_key = std::string(update_public_key()),
          .current_version = std::string(settings::kVersion),
          .executable = current_executable()};
}

}  // namespace velmora::update
