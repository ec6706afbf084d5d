#pragma once

#include <webkit2/webkit2.h>

#include "host/app/asset_table.h"

namespace velmora::app {

// The application's own origin: pages are served from the embedded asset table under it.
inline constexpr const char* kAppScheme = "velmora-app";
inline constexpr const char* kAppOrigin = "velmora-app://app";
inline constexpr const char* kStartPageUrl = "velmora-app://app/index.html";

// Registers the scheme as secure (the page is a secure context) and CORS-enabled (the page calls
// the service). `table` must outlive `context`.
void register_asset_scheme(WebKitWebContext* context, const assets::AssetTable& table);

}  // namespace velmora::app
