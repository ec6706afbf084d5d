#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::commands {

// Answers keep the key order their records define.
using Json = nlohmann::ordered_json;

enum class ArgType { String, Boolean, U32 };

struct ArgumentDefinition {
  std::string name;
  ArgType type;
};

// A command's answer: a JSON value, or an error string for the page.
struct CommandResult {
  bool ok = true;
  Json value;
  std::string error;

  static CommandResult success(Json value = nullptr) { return {true, std::move(value), {}}; }
  static CommandResult failure(std::string message) { return {false, nullptr, std::move(message)}; }
};

// Who is calling: the label of the window whose page sent the command.
struct CallContext {
  std::string window_label;
};

using CommandHandler = std::function<CommandResult(const CallContext&, const Json& args)>;

// What the page is allowed to reach, and where the handler runs. Handlers of commands with
// `runs_on_worker` run on a worker thread and must not touch GTK; all others run on the main loop.
// A `facility` is refused to every window but "main" and "whatsnew".
struct CommandDefinition {
  std::string name;
  std::vector<ArgumentDefinition> args{};
  CommandHandler handler{};
  bool runs_on_worker = false;
  bool facility = false;
};

// A call that passed the bridge's checks, or the bridge's refusal.
struct CheckedCall {
  const CommandDefinition* command = nullptr;
  std::string refusal;
};

bool window_may_use_facilities(std::string_view window_label);

// Why `args` does not fit `definition`, naming the argument and the command; empty when it fits.
std::string argument_problem(const CommandDefinition& definition, const Json& args);

class CommandTable {
 public:
  // Registers `definition`; a later registration of the same name replaces the earlier one.
  void add(CommandDefinition definition);

  const CommandDefinition* find(std::string_view name) const;

  // The bridge's checks, in order: known command, allowed window, arguments.
  CheckedCall check(std::string_view name, const Json& args, const CallContext& caller) const;

 private:
  std::map<std::string, CommandDefinition, std::less<>> commands_;
};

}  // namespace velmora::commands
