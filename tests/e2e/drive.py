# SPDX-License-Identifier: MIT
"""Drives the real program on a real X server, as a person would, and checks what it shows.

Keys and mouse clicks go through the X server (xdotool, XTEST); what the window shows is read
back through the accessibility bus (pyatspi) and the clipboard (xclip). run-e2e.sh starts the
X server, the window manager and the D-Bus session this needs; this script starts the program
afresh for each session below, so that every session begins from the window's first state.

Usage: /usr/bin/python3 drive.py PATH-TO-crane-wheel-load
"""

import difflib
import os
import shlex
import subprocess
import sys
import time
import traceback

import pyatspi
from gi.repository import Atspi, GLib

WINDOW_TITLE = "吊车轮压计算"

# How each control introduces itself on the bus: a field by the caption it is labelled by, the
# other controls by their own accessible name.
FIELD_CAPTIONS = {
    "起吊重量Q......(t)：": "QCombo",
    "起重机总重(包括小车)Qz......(t)：": "QZCombo",
    "小车重Qc......(t)：": "QCCombo",
    "吊具重Qd......(t)：": "QDCombo",
    "跨度L......(m)：": "LCombo",
    "吊钩中心线到端梁中心线的最小距离 d......(m)：": "dCombo",
    "吊车轮数n......：": "nCombo",
}
FIELDS = list(FIELD_CAPTIONS.values())
NAMED_CONTROLS = {
    "计算": "CalBtn",
    "清空": "ClsBtn",
    "退出": "QuitBtn",
    "计算结果": "OutputTxt",
    "吊车示意图": "MainPic",
}
TAB_CHAIN = FIELDS + ["CalBtn", "ClsBtn", "QuitBtn", "OutputTxt", "MainPic"]

WORKED_EXAMPLE = ["10", "20", "4", "0.3", "22.5", "1.5", "4"]
WORKED_EXAMPLE_REPORT = "\n".join([
    "基本数据如下：",
    "起吊重量Q＝10000 kg",
    "起重机总重Qz＝20000 kg",
    "小车重Qc＝4000 kg",
    "吊具重Qd＝300 kg",
    "跨度L＝22.5 m",
    "吊钩中心线到端梁中心线的最小距离d＝1.5 m",
    "吊车轮数n＝4",
    "",
    "计算结果如下：",
    "吊车满载最大轮压PMmax＝",
    "(Qz - Qc) / n + (Q + Qd + Qc) * (L - d) * 2 / (n * L)",
    "＝10673.3333333333 kg",
    "吊车满载最小轮压PMmin＝",
    "(Qz - Qc) / n + (Q + Qd + Qc) * d * 2 / (n * L)",
    "＝4476.66666666667 kg",
    "吊车空载最大轮压PKmax＝",
    "(Qz - Qc) / n + (Qd + Qc) * (L - d) * 2 / (n * L)",
    "＝6006.66666666667 kg",
    "吊车空载最小轮压PKmin＝",
    "(Qz - Qc) / n + (Qd + Qc) * d * 2 / (n * L)",
    "＝4143.333 kg",
])
ALL_ZERO_REPORT = "\n".join([
    "基本数据如下：",
    "起吊重量Q＝0 kg",
    "起重机总重Qz＝0 kg",
    "小车重Qc＝0 kg",
    "吊具重Qd＝0 kg",
    "跨度L＝0 m",
    "吊钩中心线到端梁中心线的最小距离d＝0 m",
    "吊车轮数n＝0",
])
ZERO_TITLE = "请检查数据"
ZERO_PROMPT = "跨度L或轮数n为零，停止计算"
OVERFLOW_TITLE = "计算错误"
OVERFLOW_PROMPT = "数值溢出，计算已停止。请检查输入的数据。"
OK_BUTTON = "确定"

# Bounds of every wait: the program answers a key within milliseconds, so these are generous
# for a loaded CI machine and still end a hung run quickly. A program run under valgrind is
# tens of times slower; E2E_SLOWDOWN stretches every bound alike.
SLOWDOWN = float(os.environ.get("E2E_SLOWDOWN", "1"))
START_TIMEOUT = 20.0 * SLOWDOWN
STEP_TIMEOUT = 8.0 * SLOWDOWN
EXIT_TIMEOUT = 10.0 * SLOWDOWN
POLL_INTERVAL = 0.03


class CheckFailed(Exception):
    pass


def poll(description, probe, accept=bool, timeout=STEP_TIMEOUT):
    """Calls probe until accept(its value) holds; returns that value or fails with the last."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            last = probe()
            if accept(last):
                return last
        except (CheckFailed, GLib.Error, subprocess.TimeoutExpired) as error:
            last = f"<{error}>"
        except RuntimeError as error:
            # pygobject's word for an accessible object let go of while it was read: a program
            # that has just ended, still listed on the bus as the next one starts, or a box that
            # closed. Like a D-Bus error, a read to try again.
            if "is not initialized" not in str(error):
                raise
            last = f"<{error}>"
        if time.monotonic() > deadline:
            raise CheckFailed(f"timed out after {timeout:.0f} s waiting for {description}; "
                              f"last seen: {last!r}")
        time.sleep(POLL_INTERVAL)


def wait_for_text(description, probe, expected):
    """Polls until probe() reads the expected text; fails with a line diff of the last read."""
    try:
        return poll(description, probe, accept=lambda text: text == expected)
    except CheckFailed:
        last = probe()
        if last == expected:
            return last
        diff = difflib.unified_diff(expected.split("\n"), str(last).split("\n"), "expected",
                                    "shown", lineterm="")
        raise CheckFailed(f"{description}: the text differs\n    " + "\n    ".join(diff)) from None


def run(*command, timeout=5.0, check=True):
    result = subprocess.run(command, capture_output=True, timeout=timeout,
                            stdin=subprocess.DEVNULL)
    if check and result.returncode != 0:
        raise CheckFailed(f"{' '.join(command)} failed ({result.returncode}): "
                          f"{result.stderr.decode(errors='replace').strip()}")
    return result.stdout.decode("utf-8", errors="replace")


# What a selection holding plain text alone offers another X client: the text in its encodings
# and X's own bookkeeping targets, no HTML, Markdown or OpenDocument.
PLAIN_TEXT_TARGETS = {"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS", "text/plain",
                      "text/plain;charset=utf-8", "UTF8_STRING", "STRING", "TEXT",
                      "COMPOUND_TEXT"}


def empty_selection(selection):
    """Takes the selection with empty text, so that what is read next is what the program put
    there. xclip keeps it until another client takes it."""
    subprocess.run(["xclip", "-i", "-selection", selection], input=b"", check=True, timeout=5)


def pasted(selection):
    """The text another program pastes from the selection, once the selection holds text, after
    checking that it offers plain text alone."""
    text = poll(f"text in the {selection} selection",
                lambda: run("xclip", "-o", "-selection", selection, check=False),
                accept=lambda text: text != "")
    targets = set(run("xclip", "-o", "-selection", selection, "-t", "TARGETS").split())
    if not targets & {"UTF8_STRING", "text/plain;charset=utf-8"} or targets - PLAIN_TEXT_TARGETS:
        raise CheckFailed(f"the {selection} selection offers {sorted(targets)}, "
                          "not plain text alone")
    return text


def key(*names):
    run("xdotool", "key", "--clearmodifiers", "--delay", "20", *names)


def type_text(text):
    run("xdotool", "type", "--clearmodifiers", "--delay", "15", text)


def expect_equal(what, actual, expected):
    if actual != expected:
        raise CheckFailed(f"{what}:\n  expected {expected!r}\n  actual   {actual!r}")


# Reading the window through the accessibility bus ------------------------------------------

def state_names(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def children(accessible):
    """The children there are now. One that goes while they are read (a message box closing
    between the count and the reading) reads as None and is left out: it is no longer there."""
    found = (accessible.getChildAtIndex(i) for i in range(accessible.childCount))
    return [child for child in found if child is not None]


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, -1)


def describe_extents(accessible):
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return f"{extents.width}x{extents.height}+{extents.x}+{extents.y}"


def click_centre(accessible):
    """A click on the middle of a control, at the place on the screen the toolkit reports."""
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    run("xdotool", "mousemove", str(extents.x + extents.width // 2),
        str(extents.y + extents.height // 2), "click", "1")


def labelled_by(accessible):
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return None


class Program:
    """One run of the program: its process, its X window and its tree on the bus."""

    def __init__(self, command, log_path):
        self.log = open(log_path, "ab")
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        self.window_id = None
        self.app = None

    # Start and end -------------------------------------------------------------------------

    def wait_until_ready(self):
        def find_app():
            self.check_running()
            desktop = pyatspi.Registry.getDesktop(0)
            for app in children(desktop):
                if app.get_process_id() == self.process.pid:
                    # The toolkit sends few change events; read every value afresh.
                    app.set_cache_mask(Atspi.Cache.NONE)
                    return app
            return None

        self.app = poll("the program on the accessibility bus", find_app,
                        timeout=START_TIMEOUT)

        def find_window():
            self.check_running()
            found = run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid),
                        "--name", f"^{WINDOW_TITLE}$", check=False).split()
            return found[0] if len(found) == 1 else None

        self.window_id = poll("the program's window on the X server", find_window,
                              timeout=START_TIMEOUT)
        poll("the program's window to be active",
             lambda: run("xdotool", "getactivewindow", check=False).strip() == self.window_id)
        self.wait_for_focus("QCombo")

    def check_running(self):
        if self.process.poll() is not None:
            raise CheckFailed(f"the program ended early with status {self.process.returncode}")

    def wait_for_exit(self):
        try:
            return self.process.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise CheckFailed(f"the program still runs {EXIT_TIMEOUT:.0f} s later") from None

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5 * SLOWDOWN)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=5 * SLOWDOWN)
        self.log.close()

    # The tree ------------------------------------------------------------------------------

    def main_window(self):
        for child in children(self.app):
            if child.name == WINDOW_TITLE:
                return child
        raise CheckFailed("the main window is not on the accessibility bus")

    def controls(self):
        """Object name -> accessible of every control the test knows, found by its name."""
        found = {}

        def walk(accessible):
            role = accessible.getRole()
            if role == pyatspi.ROLE_COMBO_BOX:
                name = FIELD_CAPTIONS.get(labelled_by(accessible))
                if name:
                    found[name] = accessible
                return  # its list of presets and its line edit are reached through it
            if role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_IMAGE):
                name = NAMED_CONTROLS.get(accessible.name)
                if name:
                    found[name] = accessible
            for child in children(accessible):
                walk(child)

        walk(self.main_window())
        return found

    def focused_control(self):
        """The object name of the control holding the keyboard focus, or a description."""
        for name, accessible in self.controls().items():
            if "focused" in state_names(accessible):
                return name
        for child in children(self.app):
            if child.name != WINDOW_TITLE and "showing" in state_names(child):
                return f"<a window {child.name!r}>"
        return "<nothing>"

    def wait_for_focus(self, name):
        poll(f"the focus in {name}", self.focused_control, accept=lambda now: now == name)

    def field_text(self, name):
        combo = self.controls()[name]
        for child in children(combo):
            if child.getRole() == pyatspi.ROLE_TEXT:
                return text_of(child)
        raise CheckFailed(f"{name} has no line edit on the accessibility bus")

    def field_texts(self):
        return [self.field_text(name) for name in FIELDS]

    def report_text(self):
        return text_of(self.controls()["OutputTxt"])

    def message_boxes(self):
        return [child for child in children(self.app)
                if child.name != WINDOW_TITLE and "showing" in state_names(child)]

    # Acting as a user ----------------------------------------------------------------------

    def click(self, name):
        """A click on the middle of the control of that object name, wherever it stands."""
        click_centre(self.controls()[name])

    def copy_report_through_clipboard(self):
        """What a user gets by clicking into the report, selecting all and copying it. The
        X server is the test's own and nothing else copies, so the clipboard starts empty."""
        self.click("OutputTxt")
        self.wait_for_focus("OutputTxt")
        key("ctrl+a", "ctrl+c")
        return pasted("clipboard")

    def copy_report_through_context_menu(self):
        """Select all, then Copy from the report's context menu (its accelerator C)."""
        empty_selection("clipboard")
        self.click("OutputTxt")
        self.wait_for_focus("OutputTxt")
        key("ctrl+a")
        extents = self.controls()["OutputTxt"].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        run("xdotool", "mousemove", str(extents.x + extents.width // 2),
            str(extents.y + extents.height // 2), "click", "3")
        # The menu is a window of its own beside the main window.
        poll("the context menu", lambda: run("xdotool", "search", "--onlyvisible", "--pid",
                                             str(self.process.pid), check=False).split(),
             accept=lambda windows: len(windows) >= 2)
        key("c")
        return pasted("clipboard")

    def select_report_lines_with_mouse(self):
        """Drags from the report's first character down three lines: X's PRIMARY selection,
        which a middle click pastes."""
        empty_selection("primary")
        extents = self.controls()["OutputTxt"].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        # No selection first: a press inside one would drag the selected text instead.
        key("ctrl+Home")
        run("xdotool", "mousemove", str(extents.x + 5), str(extents.y + 6), "mousedown", "1",
            "mousemove", str(extents.x + 60), str(extents.y + 40),
            "mousemove", str(extents.x + 120), str(extents.y + 52), "mouseup", "1")
        return pasted("primary")

    def type_into_fields(self, values):
        """Types each value into the focused field and Tabs on, from the first field."""
        self.wait_for_focus("QCombo")
        for i, value in enumerate(values):
            type_text(value)
            if i + 1 < len(values):
                key("Tab")
                self.wait_for_focus(FIELDS[i + 1])
        poll("the typed fields", self.field_texts, accept=lambda texts: texts == list(values))


class MessageBox:
    def __init__(self, program, accessible):
        self.program = program
        self.accessible = accessible

    @staticmethod
    def wait_for(program):
        boxes = poll("a message box", program.message_boxes, accept=lambda found: len(found) > 0)
        if len(boxes) != 1:
            raise CheckFailed(f"{len(boxes)} boxes opened at once")
        return MessageBox(program, boxes[0])

    def parts(self):
        found = {"label": [], "button": [], "image": []}

        def walk(accessible):
            role = accessible.getRole()
            if "showing" in state_names(accessible):
                if role == pyatspi.ROLE_LABEL:
                    found["label"].append(accessible)
                elif role == pyatspi.ROLE_PUSH_BUTTON:
                    found["button"].append(accessible)
                elif role in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON):
                    found["image"].append(accessible)
            for child in children(accessible):
                walk(child)

        walk(self.accessible)
        return found

    def check(self, title, prompt, icon_shown):
        expect_equal("the box's title", self.accessible.name, title)
        parts = self.parts()
        expect_equal("the box's prompt", [label.name for label in parts["label"]], [prompt])
        expect_equal("the box's buttons", [b.name for b in parts["button"]], [OK_BUTTON])
        # Read until it holds, as the other waits do: a box caught while it is still being laid
        # out may show for an instant what it will not show; a wrong icon still fails in time.
        images = poll("the box's icon" if icon_shown else "the box without an icon",
                      self.shown_images, accept=lambda found: (len(found) > 0) == icon_shown)
        expect_equal(f"an icon in the box (images: {images})", len(images) > 0, icon_shown)
        # Modal: the main window's controls are out of reach while the box is open. That
        # nothing happens can only be seen by waiting a while. The click may give the main
        # window the focus (the window manager's doing); a click into the box takes it back,
        # as the user would do.
        before = self.program.report_text()
        self.program.click("ClsBtn")
        time.sleep(0.3 * SLOWDOWN)
        expect_equal("the report after a click on Clear behind the box",
                     self.program.report_text(), before)
        expect_equal("boxes open after a click on Clear behind the box",
                     len(self.program.message_boxes()), 1)
        click_centre(self.prompt_label())

    def shown_images(self):
        """Role, parent's role and place of every image the box shows, to tell them apart."""
        return [(image.getRoleName(), image.parent.getRoleName(), describe_extents(image))
                for image in self.parts()["image"]
                if image.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width > 0]

    def prompt_label(self):
        labels = self.parts()["label"]
        if not labels:
            raise CheckFailed("the box shows no prompt")
        return labels[0]

    def wait_until_active(self):
        poll("the box to be the active window", lambda: state_names(self.accessible),
             accept=lambda states: "active" in states)

    def press_button_with_mouse(self):
        self.wait_until_active()
        click_centre(self.parts()["button"][0])
        self.wait_until_closed()

    def press_button_with_keyboard(self):
        # Return presses the box's default button wherever in the box the focus is.
        self.wait_until_active()
        key("Return")
        self.wait_until_closed()

    def wait_until_closed(self):
        poll("the box to close", self.program.message_boxes, accept=lambda found: not found)
        poll("the main window to be active again",
             lambda: run("xdotool", "getactivewindow", check=False).strip()
             == self.program.window_id)


# The sessions --------------------------------------------------------------------------------

def focus_after_key(program, key_name, previous):
    """Presses the key and returns the control that then holds the focus. The focus may be
    nowhere for a moment between two controls; only a control other than the last counts."""
    key(key_name)
    return poll(f"the focus to move from {previous} on {key_name}", program.focused_control,
                accept=lambda now: now != previous and not now.startswith("<"),
                timeout=3 * SLOWDOWN)


def session_tab_chain(program):
    extents = program.main_window().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    expect_equal("the window's size", (extents.width, extents.height), (625, 431))
    expect_equal("focus at start", program.focused_control(), "QCombo")
    forward = ["QCombo"]
    for _ in TAB_CHAIN:
        forward.append(focus_after_key(program, "Tab", forward[-1]))
    expect_equal("controls visited by Tab", forward[1:], TAB_CHAIN[1:] + TAB_CHAIN[:1])
    backward = ["QCombo"]
    for _ in TAB_CHAIN:
        backward.append(focus_after_key(program, "shift+Tab", backward[-1]))
    expect_equal("controls visited by Shift+Tab", backward[1:], list(reversed(TAB_CHAIN)))


def session_calculate_clear_and_quit(program):
    expect_equal("fields at start", program.field_texts(), [""] * 7)
    expect_equal("report at start", program.report_text(), "")

    # The worked example, typed field by field with Tab between, calculated with Enter.
    program.type_into_fields(WORKED_EXAMPLE)
    key("Return")
    wait_for_text("the worked example's report", program.report_text, WORKED_EXAMPLE_REPORT)
    expect_equal("fields after the run", program.field_texts(), WORKED_EXAMPLE)
    expect_equal("report copied through the clipboard", program.copy_report_through_clipboard(),
                 WORKED_EXAMPLE_REPORT)
    expect_equal("report copied through the context menu",
                 program.copy_report_through_context_menu(), WORKED_EXAMPLE_REPORT)
    selected = program.select_report_lines_with_mouse()
    if "\n" not in selected or not WORKED_EXAMPLE_REPORT.startswith(selected):
        raise CheckFailed(f"the report's first lines selected with the mouse: {selected!r}")

    # Clear empties everything and puts the focus back in the first field.
    program.click("ClsBtn")
    poll("the report to be emptied", program.report_text, accept=lambda text: text == "")
    expect_equal("fields after Clear", program.field_texts(), [""] * 7)
    program.wait_for_focus("QCombo")

    # All fields empty: the input lines are written, then the zero warning stops the run.
    program.click("CalBtn")
    box = MessageBox.wait_for(program)
    expect_equal("report behind the zero warning", program.report_text(), ALL_ZERO_REPORT)
    box.check(ZERO_TITLE, ZERO_PROMPT, icon_shown=False)
    box.press_button_with_mouse()
    expect_equal("report after the zero warning", program.report_text(), ALL_ZERO_REPORT)

    # The same window calculates again with a click on Calculate after Clear.
    program.click("ClsBtn")
    poll("the report to be emptied", program.report_text, accept=lambda text: text == "")
    program.type_into_fields(WORKED_EXAMPLE)
    program.click("CalBtn")
    wait_for_text("the worked example's report after a click", program.report_text,
                  WORKED_EXAMPLE_REPORT)

    # Overflow in the second field: the notice, then the lines written before it stay.
    program.click("ClsBtn")
    poll("the report to be emptied", program.report_text, accept=lambda text: text == "")
    overflowing = list(WORKED_EXAMPLE)
    overflowing[1] = "1e306"
    program.type_into_fields(overflowing)
    key("Return")
    box = MessageBox.wait_for(program)
    box.check(OVERFLOW_TITLE, OVERFLOW_PROMPT, icon_shown=True)
    box.press_button_with_keyboard()
    expect_equal("report after the overflow notice", program.report_text(),
                 "基本数据如下：\n起吊重量Q＝10000 kg")
    expect_equal("fields after the overflow notice", program.field_texts(), overflowing)

    # Overflow in the first field: only the heading was written.
    program.click("QCombo")
    program.wait_for_focus("QCombo")
    key("ctrl+a")
    type_text("1e309")
    poll("the first field's new text", lambda: program.field_text("QCombo"),
         accept=lambda text: text == "1e309")
    program.click("CalBtn")
    box = MessageBox.wait_for(program)
    box.check(OVERFLOW_TITLE, OVERFLOW_PROMPT, icon_shown=True)
    box.press_button_with_mouse()
    expect_equal("report after the first field overflowed", program.report_text(), "基本数据如下：")

    program.click("QuitBtn")
    expect_equal("exit status after Quit", program.wait_for_exit(), 0)


def session_close_through_window_manager(program):
    program.type_into_fields(WORKED_EXAMPLE)
    key("Return")
    wait_for_text("the worked example's report", program.report_text, WORKED_EXAMPLE_REPORT)
    # wmctrl asks the window manager, which sends WM_DELETE_WINDOW as its close button would.
    run("wmctrl", "-i", "-c", program.window_id)
    expect_equal("exit status after the window manager closed the window",
                 program.wait_for_exit(), 0)


def session_close_with_alt_f4(program):
    key("alt+F4")
    expect_equal("exit status after Alt+F4", program.wait_for_exit(), 0)


def tab_to(program, name):
    """Tabs on from the focused control until the named control holds the focus."""
    focused = program.focused_control()
    for _ in TAB_CHAIN:
        if focused == name:
            return
        focused = focus_after_key(program, "Tab", focused)
    expect_equal("focus after Tabbing round the window", focused, name)


def session_enter_on_buttons(program):
    # Enter and the keypad's Enter press the focused button, as Space does.
    program.type_into_fields(WORKED_EXAMPLE)
    tab_to(program, "CalBtn")
    key("Return")
    wait_for_text("the report after Enter on 计算", program.report_text, WORKED_EXAMPLE_REPORT)
    expect_equal("focus after Enter on 计算", program.focused_control(), "CalBtn")
    tab_to(program, "ClsBtn")
    key("KP_Enter")
    poll("the report to be emptied by the keypad's Enter on 清空", program.report_text,
         accept=lambda text: text == "")
    expect_equal("fields after the keypad's Enter on 清空", program.field_texts(), [""] * 7)
    program.wait_for_focus("QCombo")
    tab_to(program, "QuitBtn")
    key("Return")
    expect_equal("exit status after Enter on 退出", program.wait_for_exit(), 0)


def session_quick_clicks_on_calculate(program):
    # A hundred quick clicks on 计算 with every field empty: the first opens the zero warning, the
    # rest land on the window behind it, which the window manager then activates. One box, and
    # it holds the keyboard, so that Enter closes it.
    extents = program.controls()["CalBtn"].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    run("xdotool", "mousemove", str(extents.x + extents.width // 2),
        str(extents.y + extents.height // 2), "click", "--repeat", "100", "--delay", "10", "1",
        timeout=30.0 * SLOWDOWN)
    box = MessageBox.wait_for(program)
    box.press_button_with_keyboard()
    expect_equal("report after the zero warning", program.report_text(), ALL_ZERO_REPORT)
    time.sleep(0.3 * SLOWDOWN)
    expect_equal("boxes open after the warning was closed", len(program.message_boxes()), 0)
    key("alt+F4")
    expect_equal("exit status after Alt+F4", program.wait_for_exit(), 0)


SESSIONS = {
    "tab-chain": ("focus follows the tab chain both ways", session_tab_chain),
    "quick-clicks": ("a hundred quick clicks on 计算 with every field empty",
                     session_quick_clicks_on_calculate),
    "enter-on-buttons": ("Enter on 计算, the keypad's Enter on 清空, Enter on 退出",
                         session_enter_on_buttons),
    "calculate": ("worked example, Clear, zero warning, overflow notices, Quit",
                  session_calculate_clear_and_quit),
    "close-wm": ("closing the window through the window manager",
                 session_close_through_window_manager),
    "close-alt-f4": ("closing the window with Alt+F4", session_close_with_alt_f4),
}


def run_sessions(sessions, usage, play, begin=lambda: None, launcher=()):
    """Plays the sessions E2E_SESSIONS names (all of them by default) in turn, each on a program
    of its own started from the binary the command line names, and prints a line for each and
    the total; returns the exit status. begin() runs before each program starts, and what it
    returns goes to play(session, program, begun). A session that fails does not stop the rest."""
    if len(sys.argv) != 2:
        sys.exit(usage)
    binary = os.path.abspath(sys.argv[1])
    log_path = os.environ.get("E2E_PROGRAM_LOG", os.devnull)
    chosen = os.environ.get("E2E_SESSIONS", ",".join(sessions)).split(",")
    unknown = [name for name in chosen if name not in sessions]
    if unknown:
        sys.exit(f"no such session: {', '.join(unknown)}; there are {', '.join(sessions)}")
    passed = failed = 0
    for name in chosen:
        title, session = sessions[name]
        started = time.monotonic()
        begun = begin()
        program = Program(list(launcher) + [binary], log_path)
        try:
            program.wait_until_ready()
            play(session, program, begun)
            passed += 1
            print(f"ok     {title} ({time.monotonic() - started:.1f} s)", flush=True)
        except Exception as failure:  # a broken step of one session must not stop the others
            failed += 1
            # Where a failure other than a check's arose, which its message alone may not say.
            where = "" if isinstance(failure, CheckFailed) else "".join(
                traceback.format_tb(failure.__traceback__)[-2:])
            print(f"FAILED {title} ({time.monotonic() - started:.1f} s)\n  "
                  f"{type(failure).__name__}: {failure}" + (f"\n{where}" if where else ""),
                  flush=True)
        finally:
            program.stop()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


def main():
    # Connecting first starts the accessibility bus, which the program looks for as it starts.
    pyatspi.Registry.getDesktop(0).set_cache_mask(Atspi.Cache.NONE)
    return run_sessions(SESSIONS, __doc__, lambda session, program, _: session(program),
                        launcher=shlex.split(os.environ.get("E2E_LAUNCHER", "")))


if __name__ == "__main__":
    sys.exit(main())
