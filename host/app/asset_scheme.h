#pragma once

#include <webkit2/webkit2.h>

#include "host/app/app_origin.h"
#include "host/app/asset_table.h"

namespace velmora::app {

// Registers the scheme as secure (the page is a secure context) and CORS-enabled (the page calls
// the service). `table` must outlive `context`.
void register_asset_scheme(WebKitWebContext* context, const assets::AssetTable& table);

}  // namespace velmora::app
