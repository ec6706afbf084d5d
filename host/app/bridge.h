#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>
#include <string_view>

#include "host/app/host_windows.h"
#include "host/commands/command_table.h"

namespace velmora::app {

// The host side of the page bridge. Every window gets the script-message handler, so that calls
// from windows that may not use the host are refused with a message; only "main" and "whatsnew"
// get the marker object and receive events.
class Bridge {
 public:
  explicit Bridge(commands::CommandTable& table) : table_(table) {}
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // The windows that receive events; set once they exist.
  void deliver_to(WindowRegistry& windows) { windows_ = &windows; }

  // `extra_script` runs in every window, after the marker where there is one (the desktop tests'
  // hook; empty in normal runs).
  void attach(WebKitUserContentManager* content, const std::string& label, const std::string& extra_script = {});

  // Delivers `event` to every window that may use the host; a window that cannot take it drops it.
  void emit(std::string_view event, const commands::Json& payload);

 private:
  struct Sender;
  static gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                             gpointer sender);
  void handle(const std::string& label, JSCValue* message, WebKitScriptMessageReply* reply);

  commands::CommandTable& table_;
  WindowRegistry* windows_ = nullptr;
};

}  // namespace velmora::app
