#pragma once

#include <gio/gio.h>

#include <optional>
#include <string>

#include "host/app/host_windows.h"
#include "host/commands/command_table.h"

namespace velmora::app {

// What the facility commands reach; owned by the host for the whole run.
struct FacilityContext {
  WindowRegistry& windows;
  GApplication* application;
  const std::optional<std::string>& current_deep_link;
  std::string notification_icon;
};

// The facilities the pages of "main" and "whatsnew" use: their own window, new windows, the
// version, notifications and deep links.
void register_facility_commands(commands::CommandTable& table, const FacilityContext& context);

}  // namespace velmora::app
