"""Listens, as a window manager would, for the window-state requests programs send to the root window.

Prints "ready" once it listens, then one JSON line per _NET_WM_STATE request:
{"window": <id>, "action": "add" | "remove" | "toggle", "states": [<atom names>]}.
There is no window manager under Xvfb, so nothing acts on the requests; this only records them.
"""

import json

from Xlib import X, display

ACTIONS = {0: "remove", 1: "add", 2: "toggle"}

screen = display.Display()
root = screen.screen().root
# Several clients may listen for SubstructureNotify on the root window; only a window manager may
# redirect, and the requests are sent to both masks.
root.change_attributes(event_mask=X.SubstructureNotifyMask)
wm_state = screen.intern_atom("_NET_WM_STATE")
screen.sync()
print("ready", flush=True)

while True:
    event = screen.next_event()
    if event.type != X.ClientMessage or event.client_type != wm_state:
        continue
    action, first, second = event.data[1][:3]
    states = [screen.get_atom_name(atom) for atom in (first, second) if atom]
    print(json.dumps({"window": event.window.id, "action": ACTIONS.get(action, str(action)), "states": states}),
          flush=True)
