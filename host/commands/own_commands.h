#pragma once

#include <filesystem>

#include "host/commands/command_table.h"
#include "host/commands/open_external.h"

namespace velmora::commands {

// open_external, list_running_processes, list_capture_sources, mark_capture_window and
// unmark_capture_window. `proc_root` is where the process table is read.
void register_own_commands(CommandTable& table, UrlLauncher launch_url, std::filesystem::path proc_root = "/proc");

}  // namespace velmora::commands
