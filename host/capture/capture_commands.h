#pragma once

#include "host/capture/capture_controller.h"
#include "host/commands/command_table.h"

namespace velmora::capture {

// The arguments of `start_native_screen_share`, already checked by the bridge.
CaptureRequest capture_request_from(const commands::Json& args);

// `start_native_screen_share` (on a worker), `stop_native_screen_share` and
// `set_native_screen_height` over `controller`, which must outlive the table's use.
void register_capture_commands(commands::CommandTable& table, CaptureController& controller);

}  // namespace velmora::capture
