/*
 * Builds a JavaScript expression whose `&&` guard makes it do nothing on a page where
 * `window.__velmoraHost` is not set, instead of throwing.
 */
#include "host/commands/event_script.h"

namespace velmora::commands {

namespace {

std::string json_literal(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::string event_delivery_script(std::string_view event, const Json& payload) {
  return "window.__velmoraHost&&window.__velmoraHost.__deliver(" + json_literal(std::string(event)) + "," +
         json_literal(payload) + ");";
}

}  // namespace velmora::commands
