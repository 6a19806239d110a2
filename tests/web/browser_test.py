# SPDX-License-Identifier: MIT
"""The web page in a real browser: Debian's Chromium, headless, on this machine.

The page is the one scripts/web/build.sh builds into build/web/ in Debian 13's root; this test
runs outside that root, on the build machine itself (Debian 12, whose `chromium` it starts), as
a user's browser would open the page. It serves the folder on 127.0.0.1 at a free port (the
.wasm as application/wasm, as docs/web.md asks of a server), starts the browser with a
throwaway profile and drives it over the DevTools protocol on a pair of pipes
(devtools_pipe.py): keys and the clipboard go in as a user's would, and what the page shows
comes back through the clipboard, the elements Qt makes for each of its windows (a window's
title bar is text) and the browser's accessibility tree.

Each row of CASES below opens the page in a browser of its own, started afresh with an empty
profile, so that every row starts from the window's first state as a new visitor sees it,
nothing cached or compiled yet; a failure names its row, and every row runs whatever the rows
before it did. What the rows compare with (the worked
example, the captions, the boxes' titles) is read from the program's own sources into the
page's build tree (tests/web/CMakeLists.txt writes page-facts.json), not copied here.

Usage: python3 tests/web/browser_test.py PAGE-FOLDER FACTS
    PAGE-FOLDER  the built page, build/web/
    FACTS        build/web-build/tests/web/page-facts.json
A failed row leaves a screenshot of the page beside FACTS, in failures/.

Environment: WHEELLOAD_CHROMIUM, the browser to start (default: chromium).
"""

import base64
import difflib
import functools
import http.server
import json
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools_pipe import Browser, DevToolsError, Page  # noqa: E402

# The budgets, each here only: the time from the page's navigation to Qt's first paint of the
# window, and the bytes a browser downloads for the program (the .wasm as brotli). The download
# is the same on every machine and held to its budget. The first frame is the machine's as much
# as the page's: it is measured and told against its budget, and fails only past a ceiling that
# no machine able to run the test command reaches unless the page itself has slowed.
FIRST_FRAME_BUDGET_SECONDS = 0.5
FIRST_FRAME_CEILING_SECONDS = 4 * FIRST_FRAME_BUDGET_SECONDS
DOWNLOAD_BUDGET_BYTES = 5_000_000

PROGRAM = "crane-wheel-load"
# A window the size of a small laptop's browser, roomier than the program's own window.
VIEWPORT = (900, 700)
# The controls Tab visits after the last field, up to the report: 计算, 清空, 退出, the report.
TABS_FROM_LAST_FIELD_TO_REPORT = 4
TABS_FROM_LAST_FIELD_TO_QUIT = 3
# The span L, the fifth field, whose list the preset row opens.
SPAN_FIELD = 4
# Bounds of the waits: the page answers within milliseconds once shown, and takes a second or
# so to start; these leave room for a loaded machine and still end a hung run quickly.
LOAD_TIMEOUT = 30.0
STEP_TIMEOUT = 8.0
POLL_INTERVAL = 0.02


class CheckFailed(Exception):
    """What a row saw differs from what it expected, or never came."""


def poll(description, probe, accept=bool, timeout=STEP_TIMEOUT):
    """Calls probe until accept(its value) holds; returns that value or fails with the last."""
    deadline = time.monotonic() + timeout
    while True:
        last = probe()
        if accept(last):
            return last
        if time.monotonic() > deadline:
            raise CheckFailed(f"waited {timeout:.0f} s for {description}; last seen: {last!r}")
        time.sleep(POLL_INTERVAL)


# In the page before its own scripts: the moment of Qt's first paint of a window, the first
# time its canvas is drawn into with more than one colour, in milliseconds from the navigation
# (performance.now()). Qt draws a window's pixels into its canvas with these two calls.
FIRST_PAINT_PROBE = """
(() => {
    const prototype = CanvasRenderingContext2D.prototype;
    for (const name of ['putImageData', 'drawImage']) {
        const original = prototype[name];
        prototype[name] = function (...args) {
            const result = original.apply(this, args);
            if (window.wheelloadFirstPaint === undefined &&
                this.canvas.classList.contains('qt-window-content')) {
                const { width, height } = this.canvas;
                const pixels = new Uint32Array(this.getImageData(0, 0, width, height).data.buffer);
                if (pixels.some(pixel => pixel !== pixels[0]))
                    window.wheelloadFirstPaint = performance.now();
            }
            return result;
        };
    }
})();
"""

# What the page writes to its console, kept for the rows to read: Qt's messages go there, among
# them the program's own on what it does about Qt's wasm platform (category wheelload.browser).
CONSOLE_PROBE = """
(() => {
    window.wheelloadConsole = [];
    for (const name of ['log', 'info', 'warn', 'error', 'debug']) {
        const original = console[name];
        console[name] = (...args) => {
            window.wheelloadConsole.push(args.map(String).join(' '));
            return original.apply(console, args);
        };
    }
})();
"""

# Qt's elements for its windows live in the shadow root of the container it makes.
QT_WINDOWS = """
[...document.querySelector('#qt-shadow-container').shadowRoot.querySelectorAll('.qt-window')]
    .filter(window => window.style.display !== 'none')
    .map(window => ({ title: window.querySelector('.window-name')?.textContent ?? '',
                      blocked: window.classList.contains('blocked'),
                      width: window.getBoundingClientRect().width,
                      height: window.getBoundingClientRect().height }))
"""

# The page once the program has ended (ui/pageAfterQuit.cpp): what is shown of it.
PAGE_AFTER_QUIT = """
(() => {
    const main = document.querySelector('main[lang="zh-CN"]');
    if (!main) return null;
    const link = main.querySelector('a');
    return { title: document.title,
             heading: main.querySelector('h1')?.textContent ?? '',
             hint: main.querySelector('p')?.textContent ?? '',
             restart: link?.textContent ?? '',
             restartLoadsThePage: link?.href === location.href,
             othersHidden: [...document.body.children].filter(e => e !== main)
                 .every(e => getComputedStyle(e).display === 'none') };
})()
"""
# Qt mirrors its widgets in the page's accessibility tree only once asked, by a button hidden to
# the eye that a screen reader finds first in the page.
ENABLE_SCREEN_READER = """
document.querySelector('#qt-shadow-container').shadowRoot
    .querySelector('button.hidden-visually-read-by-screen-reader').click()
"""

KEYS = {
    # name: (DOM code, Windows virtual key code, text typed)
    "Tab": ("Tab", 9, "\t"),
    "Down": ("ArrowDown", 40, ""),
    "Space": ("Space", 32, " "),
    "Enter": ("Enter", 13, "\r"),
    "Backspace": ("Backspace", 8, ""),
    "a": ("KeyA", 65, "a"),
    "c": ("KeyC", 67, "c"),
    "v": ("KeyV", 86, "v"),
}
# The DevTools protocol's modifier bits
ALT = 1
CONTROL = 2
SHIFT = 8


class Facts:
    """What the page must show, as the program's sources have it (page-facts.json)."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as file:
            facts = json.load(file)
        self.fields = facts["workedExampleFields"]
        self.report_lines = facts["workedExampleReportLines"]
        self.captions = facts["fieldCaptions"]
        self.window_title = facts["windowTitle"]
        self.zero_guard_title = facts["zeroGuardTitle"]
        self.overflow_title = facts["overflowTitle"]
        self.ended_page_hint = facts["endedPageHint"]
        self.ended_page_restart = facts["endedPageRestart"]


class PageServer:
    """The page's folder over HTTP on 127.0.0.1, at a port the system picks."""

    def __init__(self, folder):
        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": "application/wasm"}

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=folder))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.origin = f"http://127.0.0.1:{self.server.server_address[1]}"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Visit:
    """One load of the page in a browser's tab, and a user's hands on it: keys, the clipboard.
    Made to drive the window by what it is, a canvas: the focus moves by Tab from the first
    field, where it starts, and nothing is found by its pixels."""

    def __init__(self, page, url):
        self.page = page
        navigated = time.monotonic()
        page.send("Page.navigate", {"url": url})
        painted = poll("the window's first paint",
                       lambda: page.evaluate("window.wheelloadFirstPaint"),
                       accept=lambda value: value is not None, timeout=LOAD_TIMEOUT)
        self.first_frame_seconds = painted / 1000
        # Keys go where the page's focus is, which Qt gives to its text input before it paints.
        poll("Qt's text input to take the page's focus",
             lambda: page.evaluate("document.activeElement?.tagName"),
             accept=lambda tag: tag == "INPUT",
             timeout=LOAD_TIMEOUT - (time.monotonic() - navigated))

    def windows(self):
        return self.page.evaluate(QT_WINDOWS)

    def key(self, name, modifiers=0):
        code, virtual, text = KEYS[name]
        key = {"Down": "ArrowDown", "Space": " "}.get(name, name)
        down = {"type": "keyDown", "key": key, "code": code, "modifiers": modifiers,
                "windowsVirtualKeyCode": virtual, "nativeVirtualKeyCode": virtual}
        if text and not modifiers:
            down.update(text=text, unmodifiedText=text)
        self.page.send("Input.dispatchKeyEvent", down)
        self.page.send("Input.dispatchKeyEvent", {
            "type": "keyUp", "key": key, "code": code, "modifiers": modifiers,
            "windowsVirtualKeyCode": virtual, "nativeVirtualKeyCode": virtual})

    def type_text(self, text):
        """Types a field's text key by key, as a keyboard would."""
        for character in text:
            if character.isdigit():
                code, virtual = f"Digit{character}", ord(character)
            elif character.isascii() and character.isalpha():
                code, virtual = f"Key{character.upper()}", ord(character.upper())
            elif character == ".":
                code, virtual = "Period", 190
            elif character == "-":
                code, virtual = "Minus", 189
            else:
                raise ValueError(f"no key types {character!r}")
            event = {"key": character, "code": code, "windowsVirtualKeyCode": virtual,
                     "nativeVirtualKeyCode": virtual}
            self.page.send("Input.dispatchKeyEvent",
                           {"type": "keyDown", "text": character, "unmodifiedText": character,
                            **event})
            self.page.send("Input.dispatchKeyEvent", {"type": "keyUp", **event})

    def type_fields(self, texts):
        """Types each text into the focused field and Tabs on, from the first field, where the
        focus starts; ends in the last field."""
        for i, text in enumerate(texts):
            self.type_text(text)
            if i + 1 < len(texts):
                self.key("Tab")

    def clipboard(self):
        return self.page.evaluate("navigator.clipboard.readText()", gesture=True)

    def set_clipboard(self, text):
        self.page.evaluate(f"navigator.clipboard.writeText({json.dumps(text)})", gesture=True)

    def copy_focused(self, what, timeout=STEP_TIMEOUT):
        """Select all and Ctrl+C in the focused control, and what then is on the clipboard.
        The clipboard is emptied first, so that nothing copied before can pass."""
        self.set_clipboard("")
        self.key("a", CONTROL)
        self.key("c", CONTROL)
        return poll(f"{what} on the clipboard", self.clipboard, timeout=timeout)

    def copy_after_paste(self, what):
        """The same once a paste has landed. Qt for WebAssembly (6.8) pastes later than the
        key: it reads the browser's paste event's data, which comes asynchronously, keeps it
        as its clipboard and then presses Ctrl+V for the application. A copy in between finds
        nothing selected and hands the browser that kept paste instead of the field's text.
        So the field is copied until two copies in a row agree."""
        deadline = time.monotonic() + STEP_TIMEOUT
        copies = [None]
        while copies[-1] is None or copies[-1] != copies[-2]:
            if time.monotonic() > deadline:
                raise CheckFailed(f"{what}: no two copies in a row agreed: {copies[1:]}")
            try:
                copies.append(self.copy_focused(what, timeout=1.0))
            except CheckFailed:
                copies.append(None)
        return copies[-1]

    def copy_report_from_last_field(self):
        """Tabs from the last field into the report and copies it, as lines."""
        for _ in range(TABS_FROM_LAST_FIELD_TO_REPORT):
            self.key("Tab")
        return self.copy_focused("the report").split("\n")

    def wait_for_box(self):
        """The title of the one message box that opens over the window, a dialog's size: it
        must leave most of the page, the form, in sight."""
        found = poll("a message box over the window", self.windows,
                     accept=lambda windows: len(windows) > 1)
        if len(found) != 2:
            raise CheckFailed(f"{len(found)} windows open at once: {found}")
        main = [window for window in found if window["blocked"]]
        if len(main) != 1:
            raise CheckFailed(f"no one window blocked under the box: {found}")
        box = next(window for window in found if not window["blocked"])
        if box["width"] > VIEWPORT[0] / 2 or box["height"] > VIEWPORT[1] / 2:
            raise CheckFailed(f"the box covers the form: {box['width']:.0f}×{box['height']:.0f}"
                              f" of the page's {VIEWPORT[0]}×{VIEWPORT[1]}")
        return box["title"]

    def close_box_with_enter(self):
        self.key("Enter")
        return [window["title"] for window in poll(
            "the box to close", self.windows,
            accept=lambda windows: len(windows) == 1 and not windows[0]["blocked"])]

    def console_has(self, words):
        return any(words in line for line in self.page.evaluate("window.wheelloadConsole"))

    def screenshot(self, path):
        shot = self.page.send("Page.captureScreenshot", {"format": "png"})
        with open(path, "wb") as file:
            file.write(base64.b64decode(shot["data"]))


# The rows ------------------------------------------------------------------------------------
# Each row: its name, what it does to a fresh page and reads back, and what it must read.

def worked_example(visit, facts):
    """The seven values typed field by field, Enter in the last, the report copied out with
    Ctrl+A, Ctrl+C: the fixture's report, line for line."""
    visit.type_fields(facts.fields)
    visit.key("Enter")
    return visit.copy_report_from_last_field()


def zero_guard(visit, facts):
    """A zero wheel count: the run stops at the guard's box, which Enter closes; the focus is
    back in the wheel count's field, where the value typed over the zero completes the run."""
    texts = facts.fields[:-1] + ["0"]
    visit.type_fields(texts)
    visit.key("Enter")
    box = visit.wait_for_box()
    left = visit.close_box_with_enter()
    visit.key("Backspace")
    visit.type_text(facts.fields[-1])
    visit.key("Enter")
    return box, left, visit.copy_report_from_last_field()


def overflow(visit, facts):
    """A total weight that overflows: the run stops at the overflow's box, which Enter closes,
    and the report keeps the lines written before the overflowing field."""
    texts = list(facts.fields)
    texts[1] = "1e306"
    visit.type_fields(texts)
    visit.key("Enter")
    box = visit.wait_for_box()
    left = visit.close_box_with_enter()
    return box, left, visit.copy_report_from_last_field()


# Two rows of two cells, as a spreadsheet copies them. What a field keeps of a paste is
# calc/keptFieldText.h's rule, the first cell, as on the desktop (ui/tests/FieldPaste_test.cpp):
# Qt's own line edit would keep it all, tabs and line breaks.
PASTED_BLOCK = "12\t34\r\n56\t78\r\n"


def paste_of_a_block(visit, facts):
    """Cells of a spreadsheet pasted with Ctrl+V into the first field, where the focus starts:
    the field keeps the first cell alone, and the run reads what the field shows."""
    visit.set_clipboard(PASTED_BLOCK)
    visit.key("v", CONTROL)
    shown = visit.copy_after_paste("the first field's text")
    visit.key("Tab")
    visit.type_fields(facts.fields[1:])
    visit.key("Enter")
    return shown, visit.copy_report_from_last_field()[1]


def field_captions(visit, facts):
    """What a screen reader hears of each field: the editable text controls of Qt's
    accessibility mirror, once a screen reader asked for it, in the page's order. Qt 6.8 names
    none of them (docs/web.md): the program gives each its caption as its description, which
    Qt does put out. Should Qt name them by their captions, the row fails, saying that the
    descriptions in ui/MainForm.cpp can go."""
    visit.page.evaluate(ENABLE_SCREEN_READER, gesture=True)

    def editable_fields():
        fields = []
        for node in visit.page.send("Accessibility.getFullAXTree")["nodes"]:
            properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            if (not node.get("ignored") and node["role"].get("value") in ("textbox", "combobox")
                    and properties.get("editable") and not properties.get("readonly")
                    and node.get("backendDOMNodeId") in mirrored):
                fields.append((node.get("name", {}).get("value", ""),
                               node.get("description", {}).get("value", "")))
        return fields

    # Only what Qt mirrors of its windows, not the page's own text input.
    document = visit.page.send("DOM.getDocument", {"depth": -1, "pierce": True})
    mirrored = set()

    def collect(node, inside):
        inside = inside or "qt-window-a11y-container" in node.get("attributes", [])
        if inside:
            mirrored.add(node["backendNodeId"])
        for child in node.get("children", []) + node.get("shadowRoots", []):
            collect(child, inside)

    collect(document["root"], False)
    fields = poll("the mirror's fields", editable_fields,
                  accept=lambda found: len(found) >= len(facts.captions))[:len(facts.captions)]
    return {"described by their captions": [description for _, description in fields],
            "named by Qt by their captions, so that the descriptions can go":
                [name for name, _ in fields] == facts.captions}


def preset_taken_with_enter(visit, facts):
    """After the worked example, the span's list opened with Alt+Down, the next preset chosen
    and taken with Enter: the field shows it, and nothing is calculated, as on the desktop
    (mainform_tests' enterInAnOpenListTakesThePresetAlone); the report stays the worked
    example's. The page's console says whether the program's guard against Qt 6.8's wasm
    platform, which hands the same Enter to the field too, and the first field's focus given
    back at the start are still needed; when Qt no longer needs one, the row fails to say so."""
    visit.type_fields(facts.fields)
    visit.key("Enter")
    for _ in range(len(facts.fields) - 1 - SPAN_FIELD):
        visit.key("Tab", SHIFT)
    visit.key("Down", ALT)
    visit.key("Down")
    visit.key("Enter")
    shown = visit.copy_focused("the span's field")
    windows = visit.windows()
    for _ in range(len(facts.fields) - 1 - SPAN_FIELD):
        visit.key("Tab")
    return {"another preset shown": shown not in ("", facts.fields[SPAN_FIELD]),
            "windows": len(windows),
            "report": visit.copy_report_from_last_field(),
            "the list's Enter kept from the field (ui/FieldComboBox.cpp)":
                visit.console_has("an Enter the preset list took kept from the field"),
            "the first field's focus given back (ui/main.cpp)":
                visit.console_has("the first field's focus given back")}


def quit_page(visit, facts):
    """退出, reached by Tab and pressed with Space: the program ends, and the page says so in
    its stead, with a link that starts it again, where a tab would otherwise stay blank."""
    for _ in range(len(facts.fields) - 1 + TABS_FROM_LAST_FIELD_TO_QUIT):
        visit.key("Tab")
    visit.key("Space")
    shown = poll("the page left once the program ended", lambda: visit.page.evaluate(
        PAGE_AFTER_QUIT), accept=lambda page: page is not None)
    return {"title is the heading": shown["title"] == shown["heading"],
            "heading names the program": shown["heading"].startswith(facts.window_title),
            "hint": shown["hint"],
            "link": shown["restart"],
            "link loads the page": shown["restartLoadsThePage"],
            "the window hidden": shown["othersHidden"]}


def first_frame_and_size(visit, facts):
    """The first frame of a first visit, the median of every row's (each a fresh browser's,
    this one's last): one load alone on a busy machine says little. And the download."""
    first_frames = sorted(first_frames_seen)
    median = statistics.median(first_frames)
    brotli = os.path.getsize(os.path.join(visit.page_folder, f"{PROGRAM}.wasm.br"))
    verdict = "within" if median <= FIRST_FRAME_BUDGET_SECONDS else "OVER"
    print(f"    first frame {median:.3f} s, {verdict} its budget of "
          f"{FIRST_FRAME_BUDGET_SECONDS} s (the median of "
          f"{', '.join(f'{seconds:.3f}' for seconds in first_frames)}); "
          f"the .wasm as brotli {brotli} bytes (budget {DOWNLOAD_BUDGET_BYTES})")
    return {"first frame within its ceiling": median <= FIRST_FRAME_CEILING_SECONDS,
            "download within its budget": brotli <= DOWNLOAD_BUDGET_BYTES}


CASES = [
    ("the worked example, typed and calculated with Enter, its report copied out",
     worked_example, lambda facts: facts.report_lines),
    ("a zero wheel count: the guard's box, closed with Enter, the focus back in the field",
     zero_guard, lambda facts: (facts.zero_guard_title, [facts.window_title],
                                facts.report_lines)),
    ("an overflowing total weight: the overflow's box, closed with Enter",
     overflow, lambda facts: (facts.overflow_title, [facts.window_title],
                              facts.report_lines[:2])),
    ("a block of cells pasted into a field keeps its first cell",
     paste_of_a_block, lambda facts: ("12", "起吊重量Q＝12000 kg")),
    ("the fields carry their captions in the accessibility tree",
     field_captions, lambda facts: {
         "described by their captions": facts.captions,
         "named by Qt by their captions, so that the descriptions can go": False}),
    ("Enter in an open preset list takes the preset alone",
     preset_taken_with_enter, lambda facts: {
         "another preset shown": True, "windows": 1, "report": facts.report_lines,
         "the list's Enter kept from the field (ui/FieldComboBox.cpp)": True,
         "the first field's focus given back (ui/main.cpp)": True}),
    ("退出 leaves a page that says the program has ended and starts it again",
     quit_page, lambda facts: {
         "title is the heading": True, "heading names the program": True,
         "hint": facts.ended_page_hint, "link": facts.ended_page_restart,
         "link loads the page": True, "the window hidden": True}),
    ("the first frame and the download within their bounds",
     first_frame_and_size, lambda facts: {"first frame within its ceiling": True,
                                          "download within its budget": True}),
]


def describe_difference(seen, expected):
    if isinstance(seen, list) and isinstance(expected, list) and all(
            isinstance(line, str) for line in seen + expected):
        return "\n".join(difflib.unified_diff(expected, seen, "expected", "seen", lineterm=""))
    return f"expected: {expected!r}\n    seen: {seen!r}"


def renderer_memory(browser):
    """RSS and PSS of the page's renderer, the largest of the browser's renderers, in MiB."""
    found = []
    for process in browser.send("SystemInfo.getProcessInfo")["processInfo"]:
        if process["type"] != "renderer":
            continue
        try:
            with open(f"/proc/{process['id']}/smaps_rollup", encoding="ascii") as file:
                fields = dict(line.split(":", 1) for line in file if ":" in line
                              and not line[0].isdigit())
        except OSError:
            continue
        found.append(tuple(int(fields[name].split()[0]) / 1024 for name in ("Rss", "Pss")))
    return max(found) if found else None


class Session:
    """A browser of its own for one row: a fresh profile, the clipboard granted to the page,
    the first paint watched for in every page it loads."""

    def __init__(self, executable, origin):
        self.profile = tempfile.mkdtemp(prefix="crane-chromium.")
        # As root the browser cannot drop into its sandbox; the profile is thrown away after.
        sandbox = ["--no-sandbox"] if os.geteuid() == 0 else []
        self.browser = Browser(executable, self.profile,
                               [*sandbox, f"--window-size={VIEWPORT[0]},{VIEWPORT[1]}"])
        try:
            self.browser.send("Browser.grantPermissions", {
                "origin": origin,
                "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
            self.page = Page(self.browser)
            for domain in ("Page", "Runtime", "DOM", "Accessibility"):
                self.page.send(f"{domain}.enable")
            for probe in (FIRST_PAINT_PROBE, CONSOLE_PROBE):
                self.page.send("Page.addScriptToEvaluateOnNewDocument", {"source": probe})
        except BaseException:
            self.close()
            raise

    def close(self):
        self.browser.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def last_words(self):
        """The end of what the browser wrote, without its complaints of a missing D-Bus."""
        return "".join(line for line in self.browser.stderr_tail().splitlines(keepends=True)
                       if "dbus" not in line)


# The first frame of each row's load, for the budget's row.
first_frames_seen = []


def run_row(name, action, expected_of, executable, server, folder, facts, failures_folder):
    """Runs one row in a browser of its own; True when it passed."""
    session = Session(executable, server.origin)
    visit = None
    try:
        visit = Visit(session.page, f"{server.origin}/{PROGRAM}.html")
        visit.page_folder = folder
        first_frames_seen.append(visit.first_frame_seconds)
        seen = action(visit, facts)
        expected = expected_of(facts)
        if seen != expected:
            raise CheckFailed(describe_difference(seen, expected))
        print(f"ok   {name} (first frame {visit.first_frame_seconds:.3f} s)")
        if action is worked_example:
            memory = renderer_memory(session.browser)
            if memory:
                print(f"    the renderer after the worked example: RSS {memory[0]:.0f} MiB, "
                      f"PSS {memory[1]:.0f} MiB")
        return True
    except Exception as error:
        print(f"FAIL {name}:")
        if isinstance(error, (CheckFailed, DevToolsError)):
            print(f"    {error}")
        else:  # a fault of the test itself names its row too
            traceback.print_exc(file=sys.stdout)
        if visit is not None:
            os.makedirs(failures_folder, exist_ok=True)
            shot = os.path.join(failures_folder, f"{CASES.index((name, action, expected_of))}.png")
            try:
                visit.screenshot(shot)
                print(f"    the page then: {shot}")
            except DevToolsError:
                pass
        if session.last_words():
            print("    the browser's last words:\n" + session.last_words())
        return False
    finally:
        session.close()


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    folder, facts_path = (os.path.abspath(argument) for argument in sys.argv[1:])
    facts = Facts(facts_path)
    failures_folder = os.path.join(os.path.dirname(facts_path), "failures")
    shutil.rmtree(failures_folder, ignore_errors=True)
    executable = shutil.which(os.environ.get("WHEELLOAD_CHROMIUM", "chromium"))
    if not executable:
        print("no chromium to run the page in (Debian: chromium)", file=sys.stderr)
        return 1
    server = PageServer(folder)
    try:
        failed = [name for name, action, expected_of in CASES
                  if not run_row(name, action, expected_of, executable, server, folder, facts,
                                 failures_folder)]
    finally:
        server.close()
    print(f"{len(CASES) - len(failed)} of {len(CASES)} rows passed"
          + (f"; failed: {'; '.join(failed)}" if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
