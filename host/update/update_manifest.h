#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace velmora::update {

inline constexpr std::string_view kPlatformKey = "linux-x86_64";

// The package for one platform: where to download it and its minisign signature.
struct PlatformPackage {
  std::string url;
  std::string signature;
};

struct UpdateManifest {
  std::string version;
  std::string notes;
  std::string pub_date;
  // Read only when the version is newer: a manifest that is not for this platform is no error
  // while there is nothing to install.
  nlohmann::json platforms;
};

// Reads the manifest; throws UpdateError naming what is wrong.
UpdateManifest parse_update_manifest(std::string_view json_text);

// The package the manifest offers `platform`; throws UpdateError when it has none.
PlatformPackage platform_package(const UpdateManifest& manifest, std::string_view platform = kPlatformKey);

}  // namespace velmora::update
