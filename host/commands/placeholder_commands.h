#pragma once

#include "host/commands/command_table.h"

namespace velmora::commands {

inline constexpr std::string_view kNotImplemented = "не реализовано";

// Slots for the screen-capture commands and the update facilities with their final names,
// arguments and threads. Each answers kNotImplemented until the real command is added to the same
// table under the same name, which replaces it.
void register_capture_placeholders(CommandTable& table);
void register_update_placeholders(CommandTable& table);

}  // namespace velmora::commands
