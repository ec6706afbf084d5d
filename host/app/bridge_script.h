#pragma once

namespace velmora::app {

// Injected at document start, top frame only, into the windows that may use the host. It defines
// the marker object the page tests for, with `invoke` (over the "velmoraHost" script-message
// handler, whose reply is the JSON text {"value": ...} or {"error": ...}) and `listen` (handlers
// kept in the page; the host calls `__deliver` with each event, in emission order).
inline constexpr const char* kBridgeScript = R"js((() => {
  const channel = window.webkit.messageHandlers.velmoraHost;
  const listeners = new Map();
  const host = {
    async invoke(command, args) {
      const answer = JSON.parse(await channel.postMessage(JSON.stringify({ command, args: args ?? {} })));
      if ('error' in answer) throw answer.error;
      return answer.value;
    },
    async listen(event, handler) {
      const entry = (delivered) => handler(delivered);
      if (!listeners.has(event)) listeners.set(event, new Set());
      listeners.get(event).add(entry);
      return () => listeners.get(event).delete(entry);
    },
  };
  Object.defineProperty(host, '__deliver', {
    value(event, payload) {
      for (const entry of [...(listeners.get(event) ?? [])]) {
        try {
          entry({ event, payload });
        } catch (error) {
          console.error('[host] listener of ' + event + ' failed:', error);
        }
      }
    },
  });
  window.__velmoraHost = host;
})();)js";

}  // namespace velmora::app
