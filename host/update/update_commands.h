#pragma once

#include <functional>

#include "host/commands/command_table.h"
#include "host/update/update_service.h"

namespace velmora::update {

// The compiled-in endpoint, key and version, and the running executable as the file to replace.
UpdateSettings build_update_settings();

// The update facilities of the pages: "update_check" (null or the found update),
// "update_install" and "app_restart", all on worker threads. `before_restart` runs right before
// the process is replaced (the host releases its single-instance name there), and
// `after_failed_restart` when it could not be replaced (the host takes the name back). `service`
// must outlive the table's use.
void register_update_commands(commands::CommandTable& table, UpdateService& service,
                              std::function<void()> before_restart, std::function<void()> after_failed_restart = {});

}  // namespace velmora::update
