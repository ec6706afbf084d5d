/*
 * Carries calls from pages to command handlers and events from the host to pages. A message is
 * parsed, checked against the command table for the window it came from, and run either at once or
 * on a worker; the result returns as JSON text through the message's reply. Events travel the
 * other way as scripts evaluated in each permitted window. The signal handlers keep a plain
 * pointer to the bridge, so it must outlive the content managers it is attached to.
 */
#include "host/app/bridge.h"

#include <exception>
#include <memory>

#include "host/app/bridge_script.h"
#include "host/base/glib_ptr.h"
#include "host/base/main_loop.h"
#include "host/commands/event_script.h"
#include "host/commands/page_request.h"

namespace velmora::app {

using commands::CommandResult;
using commands::Json;

namespace {

constexpr const char* kHandlerName = "velmoraHost";

// One reply kept alive until its answer is ready, possibly after a worker finished.
class PendingReply {
 public:
  // Both objects are only lent for the length of the signal, so references are taken to keep them
  // until a worker has finished.
  PendingReply(JSCValue* message, WebKitScriptMessageReply* reply)
      : context_(JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)))),
        reply_(webkit_script_message_reply_ref(reply)) {}
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;
  ~PendingReply() { webkit_script_message_reply_unref(reply_); }

  void answer(const CommandResult& result) {
    const Json envelope = result.ok ? Json{{"value", result.value}} : Json{{"error", result.error}};
    // Text that is not valid UTF-8 gets replacement characters; by default dump() would throw and
    // the page would be left without an answer.
    const auto text = envelope.dump(-1, ' ', false, Json::error_handler_t::replace);
    auto value = glib::adopt(jsc_value_new_string(context_.get(), text.c_str()));
    webkit_script_message_reply_return_value(reply_, value.get());
  }

 private:
  glib::ObjectPtr<JSCContext> context_;
  WebKitScriptMessageReply* reply_;
};

// Turns an exception into a failure the page can read, and keeps it from escaping into WebKit's C
// code or the worker.
CommandResult run_guarded(const commands::CommandHandler& handler, const commands::CallContext& caller,
                          const Json& args) {
  try {
    return handler(caller, args);
  } catch (const std::exception& error) {
    return CommandResult::failure(error.what());
  }
}

// Runs `source` in the top frame before any script of the page.
void add_script(WebKitUserContentManager* content, const std::string& source) {
  auto* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace

// Ties a content manager to the label of its window. The label comes from the host and not from
// the message, so a page cannot name another window as the caller; each window therefore needs a
// content manager of its own.
struct Bridge::Sender {
  Bridge* bridge;
  std::string label;
};

void Bridge::attach(WebKitUserContentManager* content, const std::string& label, const std::string& extra_script) {
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kHandlerName, nullptr);
  auto* sender = new Sender{this, label};
  // The part after "::" must match kHandlerName, or messages would never reach on_message. The
  // closure owns the sender and deletes it when the handler is disconnected.
  g_signal_connect_data(
      content, "script-message-with-reply-received::velmoraHost", G_CALLBACK(on_message), sender,
      [](gpointer data, GClosure*) { delete static_cast<Sender*>(data); }, GConnectFlags(0));
  // Scripts run in the order they are added, so the extra script already finds the marker object.
  if (commands::window_may_use_facilities(label)) add_script(content, kBridgeScript);
  if (!extra_script.empty()) add_script(content, extra_script);
}

void Bridge::emit(std::string_view event, const Json& payload) {
  // Events sent before deliver_to() are dropped, not queued.
  if (!windows_) return;
  const auto script = commands::event_delivery_script(event, payload);
  for (auto* window : windows_->all()) {
    if (!commands::window_may_use_facilities(window->label)) continue;
    // Scripts sent to one view run in the order they were sent, which keeps events in order.
    webkit_web_view_evaluate_javascript(window->web_view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
  }
}

gboolean Bridge::on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                            gpointer data) {
  auto* sender = static_cast<Sender*>(data);
  sender->bridge->handle(sender->label, message, reply);
  // TRUE tells WebKit that the reply is taken care of, even if the answer comes later.
  return TRUE;
}

void Bridge::handle(const std::string& label, JSCValue* message, WebKitScriptMessageReply* reply) {
  auto pending = std::make_shared<PendingReply>(message, reply);
  if (!jsc_value_is_string(message)) {
    pending->answer(CommandResult::failure(std::string(commands::kMalformedPageRequest)));
    return;
  }
  glib::CharPtr text(jsc_value_to_string(message));
  auto parsed = commands::parse_page_request(text.get());
  if (auto* refusal = std::get_if<std::string>(&parsed)) {
    pending->answer(CommandResult::failure(std::move(*refusal)));
    return;
  }
  auto& request = std::get<commands::PageRequest>(parsed);
  const commands::CallContext caller{label};
  const auto checked = table_.check(request.command, request.args, caller);
  if (!checked.command) {
    pending->answer(CommandResult::failure(checked.refusal));
    return;
  }
  if (!checked.command->runs_on_worker) {
    pending->answer(run_guarded(checked.command->handler, caller, request.args));
    return;
  }
  // The closure owns copies of all it needs, since `label` and `request` are gone once this
  // function returns.
  base::run_on_worker([handler = checked.command->handler, caller, args = std::move(request.args), pending]() mutable {
    auto result = std::make_shared<CommandResult>(run_guarded(handler, caller, args));
    // WebKit and its script values belong to the main thread, so the answer is given there. Moving
    // `pending` leaves the worker's closure without a share, so it cannot be the one to release
    // the reply.
    base::post_to_main_loop([pending = std::move(pending), result] { pending->answer(*result); });
  });
}

}  // namespace velmora::app
