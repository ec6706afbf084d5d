"""Plays the desktop's tray host: reads the tray menu the program exports over dbusmenu, or clicks an item.

Usage: tray_menu.py <bus name> layout        prints the menu as JSON
       tray_menu.py <bus name> click <label>  activates the item with that label
"""

import json
import sys

from gi.repository import Gio, GLib

MENU_PATH = "/org/ayatana/NotificationItem/velmora_main/Menu"
ITEM_PATH = "/org/ayatana/NotificationItem/velmora_main"

bus_name, action = sys.argv[1], sys.argv[2]
bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(path, interface, method, args, reply_type):
    return bus.call_sync(bus_name, path, interface, method, args, GLib.VariantType(reply_type),
                         Gio.DBusCallFlags.NONE, 5000, None).unpack()


def menu_items():
    _, (_, _, children) = call(MENU_PATH, "com.canonical.dbusmenu", "GetLayout",
                               GLib.Variant("(iias)", (0, -1, [])), "(u(ia{sv}av))")
    return [{"id": item_id, "type": props.get("type", "standard"), "label": props.get("label", ""),
             "enabled": props.get("enabled", True)} for item_id, props, _ in children]


if action == "layout":
    item = call(ITEM_PATH, "org.freedesktop.DBus.Properties", "GetAll",
                GLib.Variant("(s)", ("org.kde.StatusNotifierItem",)), "(a{sv})")[0]
    print(json.dumps({"id": item["Id"], "title": item["Title"], "icon_name": item["IconName"],
                      "icon_theme_path": item["IconThemePath"], "items": menu_items()}, ensure_ascii=False))
elif action == "click":
    target = next(item for item in menu_items() if item["label"] == sys.argv[3])
    call(MENU_PATH, "com.canonical.dbusmenu", "Event",
         GLib.Variant("(isvu)", (target["id"], "clicked", GLib.Variant("i", 0), 0)), "()")
