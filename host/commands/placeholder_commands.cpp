/*
 * Registers named commands that share one handler, which ignores its context and arguments and
 * fails with a fixed text. Both functions only add entries to the table they are given.
 */
#include "host/commands/placeholder_commands.h"

namespace velmora::commands {

namespace {

CommandResult not_implemented(const CallContext&, const Json&) {
  return CommandResult::failure(std::string(kNotImplemented));
}

}  // namespace

void register_capture_placeholders(CommandTable& table) {
  // Designated initializers must follow the order in which the members are declared; a member left
  // out keeps its default.
  table.add({.name = "start_native_screen_share",
             .args = {{"url", ArgType::String},
                      {"token", ArgType::String},
                      {"kind", ArgType::String},
                      {"id", ArgType::U32},
                      {"height", ArgType::U32},
                      {"maxHeight", ArgType::U32},
                      {"fps", ArgType::U32},
                      {"audio", ArgType::Boolean}},
             .handler = not_implemented,
             .runs_on_worker = true});
  table.add({.name = "stop_native_screen_share", .handler = not_implemented});
  table.add({.name = "set_native_screen_height", .args = {{"height", ArgType::U32}}, .handler = not_implemented});
}

void register_update_placeholders(CommandTable& table) {
  // The three entries differ only in name: each is marked as a facility, which the capture entries
  // are not, and runs on a worker.
  for (const char* name : {"update_check", "update_install", "app_restart"}) {
    table.add({.name = name, .handler = not_implemented, .runs_on_worker = true, .facility = true});
  }
}

}  // namespace velmora::commands
