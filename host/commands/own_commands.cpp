/*
 * Adds the host's own commands to a command table as handlers taking a call context and JSON
 * arguments. The launcher and the process-table root are moved into the closures that need them,
 * so the handlers share no state. Opening a link and listing processes do real work, while the
 * capture commands give fixed answers.
 */
#include "host/commands/own_commands.h"

#include "host/commands/process_table.h"

namespace velmora::commands {

namespace {

CommandResult open_external(const UrlLauncher& launch_url, const Json& args) {
  // Throws when "url" is absent or not a string, which is why registration declares it as a String
  // argument.
  const auto url = args.at("url").get<std::string>();
  if (!is_openable_url(url)) return CommandResult::failure(std::string(kOnlyHttpLinks));
  // A returned text means the launch failed and is passed on unchanged; an empty optional means
  // success.
  if (auto error = launch_url(url)) return CommandResult::failure(std::move(*error));
  return CommandResult::success();
}

CommandResult list_running_processes(const std::filesystem::path& proc_root) {
  // Starts as an array so that an empty process table answers [] and not null.
  Json answer = Json::array();
  for (const auto& process : reduce_process_table(read_process_table(proc_root))) {
    answer.push_back({{"name", process.name}, {"start_time", process.start_time}});
  }
  return CommandResult::success(std::move(answer));
}

// This platform has no native capture sources; the page falls back to the webview's own capture.
CommandResult nothing(const CallContext&, const Json&) { return CommandResult::success(); }

}  // namespace

void register_own_commands(CommandTable& table, UrlLauncher launch_url, std::filesystem::path proc_root) {
  table.add({"open_external",
             {{"url", ArgType::String}},
             [launch = std::move(launch_url)](const auto&, const auto& args) { return open_external(launch, args); }});
  table.add({"list_running_processes", {}, [root = std::move(proc_root)](const auto&, const auto&) {
               return list_running_processes(root);
             }});
  table.add(
      {"list_capture_sources", {}, [](const auto&, const auto&) { return CommandResult::success(Json::array()); }});
  table.add({"mark_capture_window", {{"id", ArgType::U32}}, nothing});
  table.add({"unmark_capture_window", {{"id", ArgType::U32}}, nothing});
}

}  // namespace velmora::commands
