#pragma once

#include <string>
#include <string_view>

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
  PlatformPackage package;
};

// Reads the manifest and picks the package of `platform`; throws UpdateError naming what is
// wrong.
UpdateManifest parse_update_manifest(std::string_view json_text, std::string_view platform = kPlatformKey);

}  // namespace velmora::update
