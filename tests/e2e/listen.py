# SPDX-License-Identifier: MIT
"""Listens to what the Orca screen reader says about the program while a person drives it.

run-e2e.sh --orca starts the X server, the window manager and the D-Bus session in a Chinese
locale; this script starts the accessibility bus, speech-dispatcher and Orca in it, then the
program afresh for each session below, presses keys as a person would (xdotool) and reads what
Orca would speak from the "SPEECH OUTPUT" lines of its debug log.

Orca's words for one key can land after the echo of the next, so every check is on an ordered
sequence of phrases within what was said since a mark, never on one utterance alone.

Usage: /usr/bin/python3 listen.py PATH-TO-crane-wheel-load
"""

import collections
import os
import re
import subprocess
import sys
import threading
import time
import tty

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drive  # noqa: E402  (beside this file)
from drive import CheckFailed, key, poll, type_text  # noqa: E402

WORK = os.environ.get("E2E_WORK", "/tmp")
STARTED_LINE = "ORCA: Startup complete"
SPEECH_LINE = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\{.*\})?$")
# Where Orca's event manager, too far behind, drops events unheard: its flood and deluge
# guards. A check that fails after one of these lost the events it waited for this way.
DROPPED_LINE = re.compile(r"EVENT MANAGER: (\d+ events pruned.*|Not processing this event due "
                          r"to flood.*|Ignoring event type due to deluge.*)")
# What Orca's log says of its decisions: the events it processed and queued, the keys by name,
# where it moved its focus and why it did not. A failed check shows these lines from its start,
# so that words missing for want of an event, or of a decision, show which one; the rest of the
# log (braille, settings, each event's properties) is left out.
DECISION_LINE = re.compile(r" - (?:OBJECT EVENT|INPUT EVENT|ORCA|ERROR|ZOMBIE|DEFAULT|"
                           r"SPEECH OUTPUT|SPEECH GENERATOR|SCRIPT MANAGER|INFO|EVENT MANAGER: "
                           r"(?!Not ignoring|Ignoring event type due to role|Getting script|"
                           r"Script is|Queueing))|^\s+event_string=")
DECISIONS_SHOWN = 120

STARTED_TIMEOUT = 30.0
SPEECH_TIMEOUT = 8.0


class ScreenReader:
    """The accessibility bus, speech-dispatcher and Orca, started in that order and stopped in
    the reverse one."""

    def __init__(self):
        self.processes = []
        self.logs = []
        self.lock = threading.Lock()
        self.spoken = []
        self.dropped = []  # (how much had been said by then, what Orca's log says it dropped)
        self.decisions = []  # (how much had been said by then, a line of DECISION_LINE's)
        self.started = False
        self.last_lines = collections.deque(maxlen=40)  # for telling what went wrong
        self.orca_end = None

    def spawn(self, name, command):
        log = open(os.path.join(WORK, f"{name}.out"), "ab")
        self.logs.append(log)
        self.processes.append(subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log,
                                               stderr=subprocess.STDOUT))

    def check_running(self):
        for process in self.processes:
            if process.poll() is not None:
                raise CheckFailed(f"{process.args[0]} ended early with status "
                                  f"{process.returncode}")

    def start(self):
        self.spawn("at-spi-bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        # Asked for by name before this launcher holds the name, the session bus would start a
        # second launcher of its own; whichever loses the name then quits. Whether the name has
        # an owner is asked of the bus itself, which starts nothing.
        poll("the accessibility bus", lambda: self.check_running() or "boolean true" in
             subprocess.run(["dbus-send", "--session", "--print-reply",
                             "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                            capture_output=True, text=True, timeout=5).stdout,
             timeout=STARTED_TIMEOUT)
        # In the foreground, never exiting for want of clients: it is stopped here.
        self.spawn("speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0",
                                         "--log-dir", WORK])
        socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher",
                              "speechd.sock")
        poll("speech-dispatcher's socket", lambda: self.check_running() or
             os.path.exists(socket), timeout=STARTED_TIMEOUT)
        # Orca opens its debug file with Python's buffered I/O, which writes a file out only
        # every few kilobytes but a terminal at every line: its debug file is a terminal here,
        # whose other end this process reads as Orca writes.
        terminal, orca_end = os.openpty()
        tty.setraw(orca_end)
        threading.Thread(target=self.read_debug_log, args=(terminal,), daemon=True).start()
        # Held open until Orca has stopped: a terminal none holds open reads as ended.
        self.orca_end = orca_end
        self.spawn("orca", ["orca", "--debug-file", os.ttyname(orca_end)])
        poll("Orca to start", lambda: self.check_running() or self.started,
             timeout=STARTED_TIMEOUT)

    def read_debug_log(self, terminal):
        pending = b""
        while True:
            try:
                chunk = os.read(terminal, 65536)
            except OSError:  # every end closed
                return
            if not chunk:
                return
            *complete, pending = (pending + chunk).split(b"\n")
            with self.lock:
                for raw in complete:
                    line = raw.decode("utf-8", errors="replace")
                    self.last_lines.append(line)
                    self.started = self.started or STARTED_LINE in line
                    found = SPEECH_LINE.search(line)
                    if found:
                        self.spoken.append(found.group(1))
                    dropped = DROPPED_LINE.search(line)
                    if dropped:
                        self.dropped.append((len(self.spoken), dropped.group(1)))
                    if DECISION_LINE.search(line):
                        self.decisions.append((len(self.spoken), line.strip()))

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(timeout=5)
        for log in self.logs:
            log.close()
        if self.orca_end is not None:
            os.close(self.orca_end)

    def tell_what_went_wrong(self):
        for name in ("at-spi-bus", "speech-dispatcher", "orca"):
            path = os.path.join(WORK, f"{name}.out")
            if os.path.exists(path) and os.path.getsize(path):
                with open(path, encoding="utf-8", errors="replace") as output:
                    print(f"--- {name}'s own output:\n" + "".join(output.readlines()[-30:]),
                          file=sys.stderr)
        with self.lock:
            print("--- the end of Orca's debug log:\n" + "\n".join(self.last_lines),
                  file=sys.stderr)

    def utterances(self):
        """Everything Orca has said since it started, in order."""
        with self.lock:
            return list(self.spoken)

    def mark(self):
        with self.lock:
            return len(self.spoken)

    def dropped_since(self, mark):
        with self.lock:
            return [what for said, what in self.dropped if said >= mark]

    def took_window_as_active_unsaid(self, mark):
        """Whether Orca, since the mark, took a window for the active one before its activation
        came, and so left its title unsaid. Orca 43 (Debian 12) looks for a focus 2.5 s after
        its queue of events last ran empty. When that falls between a box's deactivation and
        the window's activation, and a key arrives then too (the release of the Return that
        closed the box), the key's event takes the window as the active one, unspoken, and
        Orca passes over the activation as one for the active window. A person hears the field
        alone, as the test then does; where Orca does not do this, the title is required."""
        decisions = self.decisions_since(mark)
        no_focus = next((i for i, line in enumerate(decisions)
                         if line.endswith("EVENT MANAGER: No focus")), None)
        return no_focus is not None and any(line.endswith("DEFAULT: Event is for active window.")
                                            for line in decisions[no_focus:])

    def decisions_since(self, mark):
        with self.lock:
            return [line for said, line in self.decisions if said >= mark]


# What Orca 43 says in a Chinese session: a field's kind, a list's size, a picture's kind, the
# notification's kind.
EDITABLE_COMBO = "可编辑的组合框"
IMAGE = "图像"
NOTIFICATION = "通知"
ALERT = "警告"
CAPTIONS = {name: caption for caption, name in drive.FIELD_CAPTIONS.items()}
WINDOW_TITLE = drive.WINDOW_TITLE
# The first field's presets, in list order.
PRESETS_Q = ["3", "5", "10", "15", "20"]
# What a finished run is spoken as: from Qt 6.8 on Qt's own announcement, said as it is; on
# Qt 6.4 the notice that shows anew, said with its kind.
QT_VERSION = tuple(int(part) for part in
                   os.environ.get("WHEELLOAD_QT_VERSION", "6.4").split(".")[:2])
REPORT_UPDATED = "计算结果已更新" if QT_VERSION >= (6, 8) else f"{NOTIFICATION} 计算结果已更新"


def list_of(count):
    return f"{count} 个项目的列表"


def field_said(name, value=""):
    """What Orca says of a field that gets the focus: its caption and kind, then its value."""
    said = [f"{CAPTIONS[name]} {EDITABLE_COMBO}"]
    return said + [value] if value else said


def plain(utterance):
    """An utterance without the space after a key's name or the full stop after a phrase."""
    utterance = utterance.strip()
    return utterance[:-1] if utterance.endswith(".") else utterance


def in_order(expected, said):
    """Whether every expected phrase was said, in this order, other words between them."""
    remaining = iter(said)
    return all(any(phrase == plain(utterance) for utterance in remaining) for phrase in expected)


class Listener:
    def __init__(self, reader, program):
        self.reader = reader
        self.program = program

    def press(self, key_name, expected, what):
        """Presses the key and waits until Orca has said the expected phrases in order."""
        since = self.reader.mark()
        key(key_name)
        self.expect(since, expected, what)

    def expect(self, since, expected, what):
        said = []

        def heard():
            self.program.check_running()
            said[:] = self.reader.utterances()[since:]
            return in_order(expected, said)

        try:
            poll(what, heard, timeout=SPEECH_TIMEOUT * drive.SLOWDOWN)
        except CheckFailed:
            dropped = self.reader.dropped_since(since)
            decisions = self.reader.decisions_since(since)[-DECISIONS_SHOWN:]
            raise CheckFailed(f"{what}: Orca did not say {expected!r} in this order; it said "
                              f"{[plain(u) for u in said]!r}" +
                              (f"; too far behind, it dropped events: {dropped!r}" if dropped
                               else "") +
                              f"\n  Orca's decisions meanwhile, the last {DECISIONS_SHOWN}:\n    " +
                              "\n    ".join(decisions)) from None


def session_fields(listener, start_mark):
    # At start-up the window, then the field that holds the focus.
    listener.expect(start_mark, [WINDOW_TITLE] + field_said("QCombo"),
                    "at start-up, the window and the first field")
    # Forward through the empty fields, typing the worked example into each before leaving it.
    for i, name in enumerate(drive.FIELDS):
        type_text(drive.WORKED_EXAMPLE[i])
        following = drive.TAB_CHAIN[i + 1]
        if following in CAPTIONS:
            listener.press("Tab", field_said(following),
                           f"Tab from {name} to the empty {following}")
        else:
            listener.press("Tab", ["计算 按钮"], f"Tab from {name} to Calculate")
    # Back through the filled fields.
    for i in reversed(range(len(drive.FIELDS))):
        name = drive.FIELDS[i]
        listener.press("shift+Tab", field_said(name, drive.WORKED_EXAMPLE[i]),
                       f"Shift+Tab back to {name}")
    # Where am I: the field, not the picture behind it.
    listener.press("KP_Enter", field_said("QCombo", drive.WORKED_EXAMPLE[0]),
                   "where am I in the first field")
    listener.press("shift+Tab", [f"吊车示意图 {IMAGE}"],
                   "Shift+Tab from the first field to the picture")


def session_presets(listener, start_mark):
    listener.expect(start_mark, field_said("QCombo"), "at start-up, the first field")
    # An empty field's list opens on its first preset; a filled one's on the field's value.
    listener.press("alt+Down", [list_of(len(PRESETS_Q)), PRESETS_Q[0]],
                   "the empty first field's list opening")
    listener.press("Down", [PRESETS_Q[1]], "the next preset highlighted")
    listener.press("Down", [PRESETS_Q[2]], "the next preset highlighted")
    listener.press("Up", [PRESETS_Q[1]], "the preset before highlighted")
    listener.press("Return", field_said("QCombo", PRESETS_Q[1]),
                   "the picked preset in the field")
    listener.press("alt+Down", [list_of(len(PRESETS_Q)), PRESETS_Q[1]],
                   "the list opening on the field's value")
    listener.press("Escape", field_said("QCombo", PRESETS_Q[1]), "the list closed, the field kept")


def type_worked_example_caught_up(listener):
    """Types the worked example into the fields and waits until Orca has said the last one."""
    typing = listener.reader.mark()
    listener.program.type_into_fields(drive.WORKED_EXAMPLE)
    # Typed at xdotool's speed, twenty keys in a moment, the fields leave Orca's queue of events
    # behind by dozens on a slow or busy machine. Past 50 Orca prunes its queue of whatever does
    # not come from the focus, the run's notice among them, which the program sends long before
    # Orca reaches it. A person who listens hears the last field before pressing Enter: so
    # does the test, and Orca starts the run caught up.
    listener.expect(typing, field_said(drive.FIELDS[-1]) + [drive.WORKED_EXAMPLE[-1]],
                    "Orca caught up with the typing, at the last field")


def session_run_and_warning(listener, start_mark):
    listener.expect(start_mark, field_said("QCombo"), "at start-up, the first field")
    type_worked_example_caught_up(listener)
    listener.press("Return", [REPORT_UPDATED], "a run's report")
    # A wheel count of nought: the warning, then the field again.
    key("ctrl+a")
    type_text("0")
    listener.press("Return", [f"{ALERT} 请检查数据", drive.ZERO_PROMPT, f"{drive.OK_BUTTON} 按钮"],
                   "the zero warning")
    since = listener.reader.mark()
    key("Return")
    listener.expect(since, field_said("nCombo", "0"), "the field after the warning is closed")
    if not listener.reader.took_window_as_active_unsaid(since):
        listener.expect(since, [WINDOW_TITLE] + field_said("nCombo", "0"),
                        "the window and the field after the warning is closed")


def session_enter_on_buttons(listener, start_mark):
    listener.expect(start_mark, field_said("QCombo"), "at start-up, the first field")
    type_worked_example_caught_up(listener)
    listener.press("Tab", ["计算 按钮"], "Tab from the last field to Calculate")
    listener.press("Return", [REPORT_UPDATED], "Enter on Calculate: a run's report")
    drive.wait_for_text("the report after Enter on 计算", listener.program.report_text,
                        drive.WORKED_EXAMPLE_REPORT)
    listener.press("Tab", ["清空 按钮"], "Tab from Calculate to Clear")
    listener.press("Tab", ["退出 按钮"], "Tab from Clear to Quit")
    key("Return")
    drive.expect_equal("exit status after Enter on 退出", listener.program.wait_for_exit(), 0)


SESSIONS = {
    "fields": ("every field and the picture, by Tab and Shift+Tab", session_fields),
    "presets": ("a preset list opened and moved through", session_presets),
    "run": ("a run's report, the zero warning and the field after it", session_run_and_warning),
    "enter-on-buttons": ("Enter on Calculate, then on Quit", session_enter_on_buttons),
}


def main():
    reader = ScreenReader()
    try:
        try:
            reader.start()
        except CheckFailed:
            reader.tell_what_went_wrong()
            raise
        return drive.run_sessions(
            SESSIONS, __doc__,
            lambda session, program, start_mark: session(Listener(reader, program), start_mark),
            begin=reader.mark)
    finally:
        reader.stop()


if __name__ == "__main__":
    sys.exit(main())
