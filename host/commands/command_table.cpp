/*
 * Decides whether a call from a page may reach a command handler, and words the refusal if not.
 * CommandTable::check looks the name up, tests the calling window and then compares the arguments
 * with the definition, stopping at the first problem. The helpers report a problem as text and use
 * an empty string for "fits". No handler is run here: a passing call yields a pointer to the
 * definition for the caller to use.
 */
#include "host/commands/command_table.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace velmora::commands {

namespace {

constexpr std::uint64_t kU32Max = std::numeric_limits<std::uint32_t>::max();

std::string prefix(const CommandDefinition& definition, const ArgumentDefinition& arg) {
  return "команда " + definition.name + ", аргумент " + arg.name + ": ";
}

// JSON numbers arrive as whatever the page's JSON.stringify wrote: 7, -1, 4294967296, 7.5, 1e+21.
std::string u32_problem(const Json& value) {
  // Must come before the is_number_integer() test, which is true for unsigned values as well.
  // Parsed text such as 7 or 4294967296 is unsigned, while -1 is signed.
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <= kU32Max ? "" : "число вне диапазона 0…4294967295";
  }
  if (value.is_number_integer()) return "число вне диапазона 0…4294967295";
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // 7.5 differs from its truncated value and is no integer; 1e+21 does not, so it is reported as
    // out of range.
    if (std::isfinite(number) && std::trunc(number) != number) return "ожидалось целое число";
    return "число вне диапазона 0…4294967295";
  }
  return "ожидалось целое число";
}

std::string value_problem(ArgType type, const Json& value) {
  switch (type) {
    case ArgType::String:
      return value.is_string() ? "" : "ожидалась строка";
    case ArgType::Boolean:
      return value.is_boolean() ? "" : "ожидалось логическое значение";
    case ArgType::U32:
      return u32_problem(value);
  }
  return "неизвестный тип";
}

}  // namespace

bool window_may_use_facilities(std::string_view window_label) {
  return window_label == "main" || window_label == "whatsnew";
}

std::string argument_problem(const CommandDefinition& definition, const Json& args) {
  // Without this test an empty array would pass for a command that takes no arguments.
  if (!args.is_object()) return "команда " + definition.name + ": аргументы должны быть объектом";
  for (const auto& arg : definition.args) {
    // Keys the definition does not name are never looked at. A key holding null is found and then
    // fails its type test.
    const auto found = args.find(arg.name);
    if (found == args.end()) return prefix(definition, arg) + "аргумент отсутствует";
    if (auto problem = value_problem(arg.type, *found); !problem.empty()) return prefix(definition, arg) + problem;
  }
  return {};
}

void CommandTable::add(CommandDefinition definition) {
  // The key needs its own copy, because `definition` is moved into the map.
  auto name = definition.name;
  commands_.insert_or_assign(std::move(name), std::move(definition));
}

const CommandDefinition* CommandTable::find(std::string_view name) const {
  const auto found = commands_.find(name);
  // The pointer stays valid while the table lives, as map nodes do not move; registering the same
  // name again overwrites the definition it points to.
  return found == commands_.end() ? nullptr : &found->second;
}

CheckedCall CommandTable::check(std::string_view name, const Json& args, const CallContext& caller) const {
  const CommandDefinition* command = find(name);
  if (!command) return {nullptr, "неизвестная команда " + std::string(name)};
  // Tested before the arguments, so a window without access gets this refusal even when its
  // arguments are wrong too.
  if (command->facility && !window_may_use_facilities(caller.window_label)) {
    return {nullptr, "команда " + command->name + " недоступна окну «" + caller.window_label + "»"};
  }
  if (auto problem = argument_problem(*command, args); !problem.empty()) return {nullptr, std::move(problem)};
  return {command, {}};
}

}  // namespace velmora::commands
