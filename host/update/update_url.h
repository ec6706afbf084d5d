#pragma once

#include <string_view>

namespace velmora::update {

// Update manifests and packages travel over HTTPS; plain HTTP only to this machine itself (the local
// reference service and tests), where nobody sits between the two ends.
bool is_trusted_update_url(std::string_view url);

}  // namespace velmora::update
