#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "host/commands/command_table.h"
#include "host/commands/page_request.h"

namespace {

using velmora::commands::ArgType;
using velmora::commands::CommandResult;

// One command of each argument type, so that requests that parse also go through the checks.
const velmora::commands::CommandTable& table() {
  static const auto commands = [] {
    velmora::commands::CommandTable table;
    table.add({"probe",
               {{"url", ArgType::String}, {"id", ArgType::U32}, {"audio", ArgType::Boolean}},
               [](const auto&, const auto&) { return CommandResult::success(); }});
    return table;
  }();
  return commands;
}

}  // namespace

// Every message a page sends goes through here first; none may crash, hang or exhaust the stack,
// only be refused with a message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = velmora::commands::parse_page_request(text);
  if (auto* request = std::get_if<velmora::commands::PageRequest>(&parsed)) {
    table().check(request->command, request->args, {"main"});
  }
  return 0;
}
