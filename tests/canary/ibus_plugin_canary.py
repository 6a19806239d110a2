# SPDX-License-Identifier: MIT
"""Tells whether the program's help for Qt's ibus plugin is still needed, from two plain line
edits (ibusPluginProbe) typed into through the real ibus and ibus-libpinyin at 200 %:

- a composition cancelled with Escape in the first line edit, which is then corrected to "20"
  and left with Tab: while the plugin brings the composition back the line edit holds more
  than "20". ui/CancelledCompositionReset must reset on exactly the Qt whose plugin does so;
  this fails when the two disagree;
- where ibus is told the caret stands: in device-independent pixels while the plugin does not
  scale, in the X server's own once it does. ui/DevicePixelCursorRectangle must correct it on
  exactly the Qt whose plugin does not scale; this fails when the two disagree.

input-methods.sh --canary starts the X server, the window manager and the D-Bus session.

Usage: /usr/bin/python3 ibus_plugin_canary.py PATH-TO-ibusPluginProbe
"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from drive import CheckFailed, key, poll, type_text  # noqa: E402
from input_methods import WORK, Ibus, wait_composing  # noqa: E402

SCALE = 2


class Probe:
    def __init__(self, binary):
        self.output = os.path.join(WORK, "probe.out")
        self.log = open(os.path.join(WORK, "program.log"), "ab")
        with open(self.output, "wb") as output:
            self.process = subprocess.Popen([binary], stdin=subprocess.DEVNULL, stdout=output,
                                            stderr=self.log)

    def events(self, kind):
        if self.process.poll() is not None:
            raise CheckFailed(f"the probe ended with status {self.process.returncode}")
        with open(self.output, encoding="utf-8") as output:
            return [event for event in map(json.loads, filter(None, output.read().split("\n")))
                    if event["event"] == kind]

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=5)
        self.log.close()


def inside(point, left, top, width, height):
    x, y = point
    return left <= x <= left + width and top <= y <= top + height


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    os.environ.update(QT_IM_MODULE="ibus", QT_SCALE_FACTOR=str(SCALE))
    ibus = Ibus("canary")
    probe = None
    verdicts, failures = [], []
    try:
        ibus.start()
        probe = Probe(os.path.abspath(sys.argv[1]))
        poll("the probe's window", lambda: probe.events("place"))
        poll("ibus to serve the probe",
             lambda: any(e["event"] == "focus-in" for e in ibus.events()))
        qt = probe.events("place")[-1]["qt"]
        resets = probe.events("place")[-1]["programResets"]

        # A composition cancelled, the line edit corrected, and left with Tab.
        type_text("10t")
        wait_composing(ibus, True, "after 10t")
        key("Escape")
        wait_composing(ibus, False, "after Escape")
        key("Home", "Delete")
        type_text("2")
        key("Tab")
        left_with = poll("the first line edit to lose the focus",
                         lambda: probe.events("left"))[-1]["text"]
        keeps = left_with != "20"
        if keeps and not resets:
            failures.append(f"Qt {qt}'s ibus plugin brought a cancelled composition back "
                            f"({left_with!r} for '20'), but CancelledCompositionReset steps "
                            "aside on it")
        elif not keeps and resets:
            failures.append(f"Qt {qt}'s ibus plugin forgets a cancelled composition itself: "
                            "CancelledCompositionReset must step aside on it, or go")
        else:
            verdicts.append(f"Qt {qt}'s ibus plugin "
                            + (f"brought a cancelled composition back ({left_with!r} for '20'): "
                               "CancelledCompositionReset still needed" if keeps else
                               "forgets a cancelled composition itself: "
                               "CancelledCompositionReset steps aside"))

        # Where ibus is told the caret stands, composing in the first line edit again.
        # The keys reach the probe in order: the composition goes to the first line edit.
        key("shift+Tab")
        told_before = len(ibus.caret_places())
        type_text("t")
        wait_composing(ibus, True, "after t")
        told = poll("the caret's place told to ibus",
                    lambda: ibus.caret_places()[told_before:], accept=bool)[-1][:2]
        key("Escape")
        place = probe.events("place")[-1]
        field = (place["x"], place["y"], place["width"], place["height"])
        in_device_pixels = tuple(round(value * place["scale"]) for value in field)
        if inside(told, *in_device_pixels):
            scales = True
        elif inside(told, *field):
            scales = False
        else:
            raise CheckFailed(f"ibus was told the caret stands at {told}, neither in the line "
                              f"edit's device-independent place {field} nor in its device "
                              f"pixels {in_device_pixels}")
        corrects = place["programCorrects"]
        if scales and corrects:
            failures.append(f"Qt {qt}'s ibus plugin hands ibus device pixels itself: "
                            "DevicePixelCursorRectangle must step aside on it, or go")
        elif not scales and not corrects:
            failures.append(f"Qt {qt}'s ibus plugin hands ibus device-independent pixels, "
                            "but DevicePixelCursorRectangle steps aside on it")
        else:
            verdicts.append(f"Qt {qt}'s ibus plugin hands ibus "
                            f"{'device' if scales else 'device-independent'} pixels: "
                            f"DevicePixelCursorRectangle {'steps aside' if scales else 'still needed'}")
    except CheckFailed as failure:
        failures.append(str(failure))
    finally:
        if probe:
            probe.stop()
        ibus.stop()
    for verdict in verdicts:
        print(f"ok     {verdict}")
    for failure in failures:
        print(f"FAILED {failure}")
    print(f"{len(verdicts)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
