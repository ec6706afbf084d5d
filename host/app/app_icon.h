#pragma once

#include <span>

namespace velmora::app {

// The application icon as PNG bytes, drawn at build time: the default window icon and the tray icon.
std::span<const unsigned char> app_icon_png();

}  // namespace velmora::app
