# SPDX-License-Identifier: MIT
"""Chromium driven over its DevTools protocol on a pair of pipes (--remote-debugging-pipe):
the browser reads commands on its descriptor 3 and writes answers and events on 4, each
message a JSON text ended by a NUL. No socket and no websocket library: Python's own json and
os are all it needs."""

import json
import os
import queue
import subprocess
import threading
import time


class DevToolsError(Exception):
    pass


class Browser:
    """A headless Chromium of its own: a fresh profile, started on the pipes, ended on close."""

    def __init__(self, executable, profile, extra_arguments=()):
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        arguments = [
            executable, "--headless", "--remote-debugging-pipe", f"--user-data-dir={profile}",
            "--no-first-run", "--no-default-browser-check", "--disable-extensions",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--mute-audio", *extra_arguments, "about:blank",
        ]
        # The shell puts the pipes on 3 and 4 as the browser expects them, with no code of
        # Python's running between fork and exec.
        self.process = subprocess.Popen(
            ["sh", "-c", 'r=$1 w=$2; shift 2; exec "$@" 3<&"$r" 4>&"$w"', "sh",
             str(to_browser_read), str(from_browser_write), *arguments],
            pass_fds=(to_browser_read, from_browser_write),
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._next_id = 0
        self._lock = threading.Lock()
        self._answers = {}
        self._answered = threading.Condition(self._lock)
        self._events = queue.Queue()
        self._closed = False
        self._stderr_tail = []
        threading.Thread(target=self._read, daemon=True).start()
        threading.Thread(target=self._read_stderr, daemon=True).start()

    def _read_stderr(self):
        for line in self.process.stderr:
            self._stderr_tail = (self._stderr_tail + [line.decode(errors="replace")])[-20:]

    def stderr_tail(self):
        return "".join(self._stderr_tail)

    def _read(self):
        pending = b""
        while True:
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                break
            pending += chunk
            *messages, pending = pending.split(b"\0")
            for raw in messages:
                message = json.loads(raw)
                if "id" in message:
                    with self._lock:
                        self._answers[message["id"]] = message
                        self._answered.notify_all()
                else:
                    self._events.put(message)
        with self._lock:
            self._closed = True
            self._answered.notify_all()

    def send(self, method, params=None, session=None, timeout=30.0):
        """Sends one command and waits for its answer; a protocol error raises."""
        with self._lock:
            self._next_id += 1
            number = self._next_id
        message = {"id": number, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self._to_browser, data):]
        deadline = time.monotonic() + timeout
        with self._lock:
            while number not in self._answers:
                left = deadline - time.monotonic()
                if self._closed or left <= 0:
                    raise DevToolsError(f"no answer to {method} "
                                        f"({'the browser ended' if self._closed else 'timed out'})")
                self._answered.wait(left)
            answer = self._answers.pop(number)
        if "error" in answer:
            raise DevToolsError(f"{method}: {answer['error'].get('message')}")
        return answer.get("result", {})

    def events(self):
        """The events that came since the last call, in order."""
        found = []
        while True:
            try:
                found.append(self._events.get_nowait())
            except queue.Empty:
                return found

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
        except DevToolsError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)


class Page:
    """One tab of the browser, its commands sent on a session attached to it."""

    def __init__(self, browser):
        self.browser = browser
        target = browser.send("Target.createTarget", {"url": "about:blank"})
        self.target = target["targetId"]
        self.session = browser.send("Target.attachToTarget",
                                    {"targetId": self.target, "flatten": True})["sessionId"]

    def send(self, method, params=None, timeout=30.0):
        return self.browser.send(method, params, session=self.session, timeout=timeout)

    def evaluate(self, expression, timeout=30.0, gesture=False):
        """The value of a JavaScript expression in the page, a promise's awaited."""
        result = self.send("Runtime.evaluate", {
            "expression": expression, "returnByValue": True, "awaitPromise": True,
            "userGesture": gesture}, timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise DevToolsError(f"{expression!r} threw: "
                                f"{details.get('exception', {}).get('description', details)}")
        return result["result"].get("value")
