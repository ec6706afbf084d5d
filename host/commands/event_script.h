#pragma once

#include <string>
#include <string_view>

#include "host/commands/command_table.h"

namespace velmora::commands {

// The script that hands one host event to the page's listeners. Event name and payload enter the
// script only as JSON literals (invalid UTF-8 replaced), so no payload can end the call early.
std::string event_delivery_script(std::string_view event, const Json& payload);

}  // namespace velmora::commands
