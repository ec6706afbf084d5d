/*
 * Binds the page commands for checking, installing and restarting to one shared UpdateService. A
 * check and the install after it are separate calls, tied together by what the service remembers
 * between them. Their handlers run through `answer`, which turns an UpdateError into a failed
 * result; a restart reports its failure as returned text instead.
 */
#include "host/update/update_commands.h"

#include "host/update/restart.h"
#include "host/update/update_error.h"

namespace velmora::update {
namespace {

using commands::CommandDefinition;
using commands::CommandResult;
using commands::Json;

// Runs `action`, turning an update failure into the message the page shows.
template <typename Action>
CommandResult answer(Action action) {
  try {
    return action();
  } catch (const UpdateError& error) {
    // Only UpdateError is caught here: an exception of another type leaves the handler.
    return CommandResult::failure(error.what());
  }
}

CommandDefinition facility(std::string name, commands::CommandHandler handler) {
  return {.name = std::move(name), .args = {}, .handler = std::move(handler), .runs_on_worker = true, .facility = true};
}

}  // namespace

void register_update_commands(commands::CommandTable& table, UpdateService& service,
                              std::function<void()> before_restart, std::function<void()> after_failed_restart) {
  table.add(facility("update_check", [&service](const auto&, const auto&) {
    return answer([&service] {
      const auto found = service.check();
      return CommandResult::success(found ? Json(to_json(*found)) : Json(nullptr));
    });
  }));
  table.add(facility("update_install", [&service](const auto&, const auto&) {
    return answer([&service] {
      service.download_and_install();
      return CommandResult::success();
    });
  }));
  table.add(facility("app_restart", [&service, before_restart, after_failed_restart](const auto&, const auto&) {
    // The path was read at start-up: once replaced, the running file reads as deleted.
    const auto failure = restart_into(service.settings().executable, current_arguments(), before_restart);
    // Reached only if `restart_into` returned, so the process is still this one. The hook is empty
    // by default, and calling an empty std::function throws.
    if (after_failed_restart) after_failed_restart();
    return CommandResult::failure("не удалось перезапустить Velmora: " + failure);
  }));
}

}  // namespace velmora::update
