# SPDX-License-Identifier: MIT
"""A stand-in for ibus's candidate panel that writes down what ibus tells it, one JSON line an
event: where the caret is (the place ibus would put its candidate window) and whether the
candidate list shows. ibus-daemon starts it as its panel (--panel).

Usage: /usr/bin/python3 ibus_panel.py LOG
"""

import json
import sys

import gi

gi.require_version("IBus", "1.0")
from gi.repository import GLib, IBus  # noqa: E402


def main():
    log = open(sys.argv[1], "a", buffering=1, encoding="utf-8")

    def write(**event):
        log.write(json.dumps(event, ensure_ascii=False) + "\n")

    IBus.init()
    bus = IBus.Bus()
    if not bus.is_connected():
        sys.exit("ibus_panel: no ibus-daemon to connect to")
    panel = IBus.PanelService.new(bus.get_connection())
    panel.connect("set-cursor-location",
                  lambda _, x, y, w, h: write(event="cursor", x=x, y=y, w=w, h=h))
    panel.connect("update-lookup-table",
                  lambda _, table, visible: write(
                      event="candidates", shown=bool(visible and table.get_number_of_candidates())))
    panel.connect("hide-lookup-table", lambda _: write(event="candidates", shown=False))
    panel.connect("focus-in", lambda *_: write(event="focus-in"))
    panel.connect("focus-out", lambda *_: write(event="candidates", shown=False))
    bus.connect("disconnected", lambda _: loop.quit())
    bus.request_name(IBus.SERVICE_PANEL, 0)
    write(event="ready")
    loop = GLib.MainLoop()
    loop.run()


if __name__ == "__main__":
    main()
