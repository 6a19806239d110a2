# SPDX-License-Identifier: MIT
"""Types into the real program through the real Chinese input methods, as its users do: ibus
with ibus-libpinyin, and fcitx5 with its pinyin, each in Chinese mode.

For each input method: the worked example typed in half- and in full-width forms and
calculated with Enter; a composition cancelled with Escape or BackSpace in the first field, the
field corrected, and the field then left with Tab, a click on Calculate or Enter, after which
the field and the report must still say what the user typed; and where the input method is
told the caret stands, at 100, 150 and 200 %, which must be inside the field in the X server's
own pixels (where the candidate window is put). input-methods.sh starts the X server, the
window manager and the D-Bus session; this script starts each input method and the program
afresh for every session.

Usage: /usr/bin/python3 input_methods.py PATH-TO-crane-wheel-load
"""

import json
import os
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drive  # noqa: E402
from drive import (FIELDS, WORKED_EXAMPLE, WORKED_EXAMPLE_REPORT, CheckFailed,  # noqa: E402
                   Program, key, poll, run, type_text, wait_for_text)

HERE = os.path.dirname(os.path.abspath(__file__))
WORK = os.environ["E2E_WORK"]
SLOWDOWN = drive.SLOWDOWN


def full_width(text):
    """The full-width forms an input method types for ASCII digits and the full stop."""
    return "".join(chr(ord(c) + 0xFEE0) if "!" <= c <= "~" else c for c in text)


def wait_for_bus_name(name):
    def owned():
        reply = run("dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                    "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                    f"string:{name}", check=False)
        return "boolean true" in reply
    poll(f"{name} on the session bus", owned, timeout=drive.START_TIMEOUT)


class InputMethod:
    """One input-method daemon, started for one session and ended with it."""

    name = ""
    qt_module = ""

    def __init__(self, session):
        self.log_path = os.path.join(WORK, f"{self.name}-{session}.log")
        self.process = None
        self.full_width = session == "full-width"

    def spawn(self, command, env=None):
        log = open(self.log_path, "ab")
        # A process group of its own, so that what it starts ends with it.
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log,
                                        stderr=subprocess.STDOUT, start_new_session=True,
                                        env=env)
        log.close()

    def stop(self):
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=5 * SLOWDOWN)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait(timeout=5 * SLOWDOWN)
        if self.process:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)  # whatever it left in its group
            except ProcessLookupError:
                pass

    def check_running(self):
        if self.process.poll() is not None:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                tail = log.read()[-2000:]
            raise CheckFailed(f"{self.name} ended with status {self.process.returncode}:\n{tail}")


class Ibus(InputMethod):
    """ibus-daemon with ibus-libpinyin, and a panel of the test's own that writes down where
    ibus is told the caret stands and whether the candidates show."""

    name = "ibus"
    qt_module = "ibus"

    def start(self):
        self.panel_log = os.path.join(WORK, "ibus-panel.log")
        open(self.panel_log, "w").close()
        panel = f"/usr/bin/python3 {HERE}/ibus_panel.py {self.panel_log}"
        env = dict(os.environ)
        if self.full_width:
            # ibus-libpinyin starts in full-width forms when its settings say so; it has no key
            # for them. Its settings then come from a key file of the test's.
            settings = os.path.join(os.environ["XDG_CONFIG_HOME"], "glib-2.0", "settings")
            os.makedirs(settings, exist_ok=True)
            with open(os.path.join(settings, "keyfile"), "w", encoding="utf-8") as keyfile:
                keyfile.write("[com/github/libpinyin/ibus-libpinyin/libpinyin]\n"
                              "init-full=true\n")
            env["GSETTINGS_BACKEND"] = "keyfile"
        self.spawn(["ibus-daemon", "--panel", panel, "--config", "/usr/libexec/ibus-memconf",
                    "--emoji-extension", "disable", "--desktop", "none", "--verbose"], env=env)

        def engine_set():
            self.check_running()
            # Once the daemon accepts clients this sets the engine, though it exits with 1.
            run("ibus", "engine", "libpinyin", check=False)
            return run("ibus", "engine", check=False).strip()

        poll("ibus-daemon with the libpinyin engine", engine_set,
             accept=lambda now: now == "libpinyin", timeout=drive.START_TIMEOUT)
        poll("the test's ibus panel", lambda: any(e["event"] == "ready" for e in self.events()),
             timeout=drive.START_TIMEOUT)

    def events(self):
        with open(self.panel_log, encoding="utf-8") as log:
            return [json.loads(line) for line in log if line.endswith("\n")]

    def wait_until_serving(self, program):
        poll("ibus to serve the program's field",
             lambda: any(e["event"] == "focus-in" for e in self.events()))

    def composing(self):
        shown = [e["shown"] for e in self.events() if e["event"] == "candidates"]
        return bool(shown) and shown[-1]

    def caret_places(self):
        return [(e["x"], e["y"], e["w"], e["h"]) for e in self.events() if e["event"] == "cursor"]

    def switch_to_full_width(self):
        pass  # started in full-width forms


class Fcitx5(InputMethod):
    """fcitx5 with its pinyin, active in every window from the start; its candidate window
    (classicui) is an X window of its own."""

    name = "fcitx5"
    qt_module = "fcitx"

    def start(self):
        config = os.path.join(os.environ["XDG_CONFIG_HOME"], "fcitx5")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "profile"), "w", encoding="utf-8") as profile:
            profile.write("[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=pinyin\n\n"
                          "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
                          "[Groups/0/Items/1]\nName=pinyin\nLayout=\n\n"
                          "[GroupOrder]\n0=Default\n")
        with open(os.path.join(config, "config"), "w", encoding="utf-8") as settings:
            settings.write("[Behavior]\nActiveByDefault=True\nShareInputState=All\n")
        os.makedirs(os.path.join(config, "conf"), exist_ok=True)
        with open(os.path.join(config, "conf", "fullwidth.conf"), "w",
                  encoding="utf-8") as settings:
            settings.write("[Hotkey]\n0=Shift+space\n")
        # Only what typing pinyin into a Qt program needs.
        unneeded = ("clipboard,notificationitem,kimpanel,wayland,waylandim,xim,ibusfrontend,"
                    "fcitx4frontend,emoji,spell,quickphrase,unicode,notifications,imselector,"
                    "cloudpinyin")
        self.spawn(["fcitx5", f"--disable={unneeded}"])
        wait_for_bus_name("org.fcitx.Fcitx5")

        def current():
            self.check_running()
            return run("dbus-send", "--session", "--print-reply", "--dest=org.fcitx.Fcitx5",
                       "/controller", "org.fcitx.Fcitx.Controller1.CurrentInputMethod",
                       check=False)
        poll("fcitx5's pinyin", current, accept=lambda reply: '"pinyin"' in reply,
             timeout=drive.START_TIMEOUT)

    def wait_until_serving(self, program):
        def focused_contexts():
            self.check_running()
            return run("dbus-send", "--session", "--print-reply", "--dest=org.fcitx.Fcitx5",
                       "/controller", "org.fcitx.Fcitx.Controller1.DebugInfo")
        def serving(info):
            return any("program:crane-wheel-load" in line and "focus:1" in line
                       for line in info.split("\n"))

        try:
            poll("fcitx5 to serve the program's field", focused_contexts, accept=serving,
                 timeout=2 * SLOWDOWN)
        except CheckFailed:
            # On a loaded machine fcitx5's Qt plugin can make its input context only after the
            # field took the focus, and then leaves it unfocused until the focus moves: the
            # focus moved away and back, as a user would click into the field again.
            key("Tab")
            program.wait_for_focus(FIELDS[1])
            key("shift+Tab")
            program.wait_for_focus(FIELDS[0])
            poll("fcitx5 to serve the program's field", focused_contexts, accept=serving)

    def candidate_window(self):
        found = run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid),
                    check=False).split()
        return found[0] if found else None

    def composing(self):
        return self.candidate_window() is not None

    def switch_to_full_width(self):
        # fcitx5's full-width key, set above.
        key("shift+space")


INPUT_METHODS = {"ibus": Ibus, "fcitx5": Fcitx5}


def wait_composing(im, composing, why):
    poll(f"{im.name} to {'show' if composing else 'close'} a composition ({why})",
         im.composing, accept=lambda now: now == composing)


# The sessions ---------------------------------------------------------------------------------

def type_worked_example(program, values):
    for i, value in enumerate(values):
        type_text(value)
        if i + 1 < len(values):
            key("Tab")
            program.wait_for_focus(FIELDS[i + 1])


def session_half_width(program, im):
    type_worked_example(program, WORKED_EXAMPLE)
    key("Return")
    wait_for_text("the worked example's report, typed in half-width forms", program.report_text,
                  WORKED_EXAMPLE_REPORT)


def is_hanzi(character):
    return "\u4e00" <= character <= "\u9fff"


def session_full_width(program, im):
    im.switch_to_full_width()
    # Still in Chinese mode: a syllable composes, and its first candidate goes in with space.
    type_text("ta")
    wait_composing(im, True, "after ta, in full-width forms")
    key("space")
    poll("a hanzi committed into the first field", lambda: program.field_text("QCombo"),
         accept=lambda text: any(is_hanzi(c) for c in text))
    key("ctrl+a", "BackSpace")
    poll("the first field emptied", lambda: program.field_text("QCombo"),
         accept=lambda text: text == "")
    type_text(WORKED_EXAMPLE[0])
    # The first field shows the forms the input method typed for the keys: full-width digits.
    poll("full-width digits in the first field", lambda: program.field_text("QCombo"),
         accept=lambda text: text == full_width(WORKED_EXAMPLE[0]))
    key("Tab")
    program.wait_for_focus(FIELDS[1])
    type_worked_example_from(program, 1)
    key("Return")
    wait_for_text("the worked example's report, typed in full-width forms", program.report_text,
                  WORKED_EXAMPLE_REPORT)


CANCEL_CASES = [
    # (how the composition is cancelled, how the field is then left)
    ("Escape", "Tab"),
    ("Escape", "click on Calculate"),
    ("Escape", "Enter"),
    ("BackSpace", "Tab"),
    ("BackSpace", "click on Calculate"),
    ("BackSpace", "Enter"),
]
CORRECTED = "20"
CORRECTED_REPORT_LINE = "起吊重量Q＝20000 kg"


def session_cancelled_compositions(program, im):
    failures = []
    for cancel, leave in CANCEL_CASES:
        case = f"{cancel}, then {leave}"
        program.click("ClsBtn")
        poll("the report to be emptied", program.report_text, accept=lambda text: text == "")
        program.wait_for_focus("QCombo")
        # The other six fields first, so that the run after the first field completes.
        key("Tab")
        program.wait_for_focus(FIELDS[1])
        type_worked_example_from(program, 1)
        program.click("QCombo")
        program.wait_for_focus("QCombo")

        type_text("10t")
        wait_composing(im, True, f"{case}: after 10t")
        key(cancel)
        wait_composing(im, False, f"{case}: after {cancel}")
        key("Home", "Delete")
        type_text("2")
        poll(f"{case}: the corrected first field", lambda: program.field_text("QCombo"),
             accept=lambda text: text == CORRECTED)
        if leave == "Tab":
            key("Tab")
            program.wait_for_focus(FIELDS[1])
            key("Return")
        elif leave == "Enter":
            key("Return")
        else:
            program.click("CalBtn")
        report = poll(f"{case}: the report", program.report_text,
                      accept=lambda text: len(text.split("\n")) == len(
                          WORKED_EXAMPLE_REPORT.split("\n")))
        shown = (program.field_text("QCombo"), report.split("\n")[1])
        if shown != (CORRECTED, CORRECTED_REPORT_LINE):
            failures.append(f"{case}: the field shows {shown[0]!r} and the report "
                            f"{shown[1]!r}, not {CORRECTED!r} and {CORRECTED_REPORT_LINE!r}")
    if failures:
        raise CheckFailed("a cancelled composition came back:\n    " + "\n    ".join(failures))


def type_worked_example_from(program, first, values=WORKED_EXAMPLE):
    for i in range(first, len(FIELDS)):
        type_text(values[i])
        if i + 1 < len(FIELDS):
            key("Tab")
            program.wait_for_focus(FIELDS[i + 1])


def device_pixel_extents(program, name):
    """The control's rectangle in the X server's pixels. The accessibility bus gives it in the
    desktop's device-independent pixels, which on the test's one screen, whose corner is the
    origin, are the X server's divided by the scale."""
    control = program.controls()[name].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    scale = float(os.environ.get("QT_SCALE_FACTOR", "1"))
    return tuple(round(value * scale)
                 for value in (control.x, control.y, control.width, control.height))


def caret_place(program, im):
    """Where the input method puts its candidates while a composition shows in the first
    field: ibus the place it is told, fcitx5 the corner of its candidate window."""
    type_text("t")
    wait_composing(im, True, "after t")
    if isinstance(im, Ibus):
        # The place last told before the candidates showed, once it stands still.
        place = poll("ibus told the caret's place", im.caret_places, accept=bool)[-1]
        x, y = place[0], place[1]
    else:
        geometry = run("xdotool", "getwindowgeometry", "--shell", im.candidate_window())
        values = dict(line.split("=", 1) for line in geometry.split())
        x, y = int(values["X"]), int(values["Y"])
    key("Escape")
    wait_composing(im, False, "after Escape")
    return x, y


def session_caret_place(program, im):
    left, top, width, height = device_pixel_extents(program, "QCombo")
    x, y = caret_place(program, im)
    scale = os.environ.get("QT_SCALE_FACTOR", "1")
    print(f"       at {float(scale) * 100:.0f} %: {im.name} places its candidates at ({x}, {y}); "
          f"the first field is {width}x{height}+{left}+{top}; "
          f"offset from the field's corner ({x - left}, {y - top})", flush=True)
    # ibus is told the caret's own rectangle; fcitx5's window, with its shadow, starts just
    # left of the caret and below it. Either way within the field, give or take the shadow.
    margin = 8 * float(scale)
    if not (left - margin <= x <= left + width and top - margin <= y <= top + height + margin):
        raise CheckFailed(f"{im.name} places its candidates at ({x}, {y}), outside the first "
                          f"field {width}x{height}+{left}+{top}")


SESSIONS = [
    ("half-width", "the worked example in Chinese mode, half-width", session_half_width, "1"),
    ("full-width", "the worked example in Chinese mode, full-width", session_full_width, "1"),
    ("cancel", "compositions cancelled with Escape and BackSpace",
     session_cancelled_compositions, "1"),
    ("caret-100", "the candidates at the caret at 100 %", session_caret_place, "1"),
    ("caret-150", "the candidates at the caret at 150 %", session_caret_place, "1.5"),
    ("caret-200", "the candidates at the caret at 200 %", session_caret_place, "2"),
]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    binary = os.path.abspath(sys.argv[1])
    log_path = os.environ.get("E2E_PROGRAM_LOG", os.devnull)
    chosen_ims = os.environ.get("E2E_INPUT_METHODS", ",".join(INPUT_METHODS)).split(",")
    chosen = os.environ.get("E2E_SESSIONS", ",".join(s[0] for s in SESSIONS)).split(",")
    # Connecting first starts the accessibility bus, which the program looks for as it starts.
    pyatspi.Registry.getDesktop(0).set_cache_mask(Atspi.Cache.NONE)
    passed = failed = 0
    for im_name in chosen_ims:
        for name, title, session, scale in SESSIONS:
            if name not in chosen:
                continue
            started = time.monotonic()
            im = INPUT_METHODS[im_name](name)
            program = None
            try:
                im.start()
                os.environ["QT_IM_MODULE"] = im.qt_module
                os.environ["QT_SCALE_FACTOR"] = scale
                program = Program([binary], log_path)
                program.wait_until_ready()
                im.wait_until_serving(program)
                session(program, im)
                passed += 1
                print(f"ok     {im_name}: {title} ({time.monotonic() - started:.1f} s)",
                      flush=True)
            except Exception as failure:  # one broken session must not stop the others
                failed += 1
                print(f"FAILED {im_name}: {title} ({time.monotonic() - started:.1f} s)\n  "
                      f"{type(failure).__name__}: {failure}", flush=True)
            finally:
                if program:
                    program.stop()
                im.stop()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
