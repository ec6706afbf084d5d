/*
 * Binds three named commands to a capture controller. Arguments arrive as JSON, become plain C++
 * values at this boundary and go straight to the controller. What comes back is either a bare
 * success or, for a start, the controller's error text.
 */
#include "host/capture/capture_commands.h"

namespace velmora::capture {

using commands::ArgType;
using commands::CommandResult;
using commands::Json;

// `at` throws on a missing key, so the eight keys read here have to match the argument list
// registered for the start command.
CaptureRequest capture_request_from(const Json& args) {
  return {.url = args.at("url").get<std::string>(),
          .token = args.at("token").get<std::string>(),
          .kind = args.at("kind").get<std::string>(),
          .id = args.at("id").get<std::uint32_t>(),
          .height = args.at("height").get<std::uint32_t>(),
          .max_height = args.at("maxHeight").get<std::uint32_t>(),
          .fps = args.at("fps").get<std::uint32_t>(),
          .audio = args.at("audio").get<bool>()};
}

void register_capture_commands(commands::CommandTable& table, CaptureController& controller) {
  table.add({.name = "start_native_screen_share",
             .args = {{"url", ArgType::String},
                      {"token", ArgType::String},
                      {"kind", ArgType::String},
                      {"id", ArgType::U32},
                      {"height", ArgType::U32},
                      {"maxHeight", ArgType::U32},
                      {"fps", ArgType::U32},
                      {"audio", ArgType::Boolean}},
             .handler =
                 [&controller](const auto&, const Json& args) {
                   // An empty optional means the child was started; a value is the message handed
                   // to the page.
                   const auto error = controller.start(capture_request_from(args));
                   return error ? CommandResult::failure(*error) : CommandResult::success();
                 },
             .runs_on_worker = true});
  // The boolean from `stop` is dropped, so stopping with no child also answers success. It needs
  // no worker because `stop` does not wait for the child.
  table.add({.name = "stop_native_screen_share", .handler = [&controller](const auto&, const auto&) {
               controller.stop();
               return CommandResult::success();
             }});
  table.add({.name = "set_native_screen_height",
             .args = {{"height", ArgType::U32}},
             .handler = [&controller](const auto&, const Json& args) {
               controller.set_height(args.at("height").get<std::uint32_t>());
               return CommandResult::success();
             }});
}

}  // namespace velmora::capture
