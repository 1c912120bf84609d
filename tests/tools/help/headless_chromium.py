"""Headless Chromium for the tests, driven through its DevTools protocol over
a pair of pipes (--remote-debugging-pipe): no port is opened, and nothing but
Python's standard library is needed.

    with HeadlessChromium() as browser:
        page = browser.new_page()
        page.call("Emulation.setDeviceMetricsOverride", {...})
        page.open(url)
        page.evaluate("innerWidth")

It runs with a fresh profile of its own, without the network services that
Chromium starts by itself, and with --no-sandbox only when run as root, which
Chromium's sandbox refuses.
"""

import fcntl
import json
import os
import select
import shutil
import subprocess
import tempfile
import time

TIMEOUT = 60  # seconds for any one answer; a first start on a busy machine takes a few

OPTIONS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--remote-debugging-pipe"]


def chromium_program():
    """Debian's chromium, or None."""
    return shutil.which("chromium")


class ChromiumError(Exception):
    pass


def moved_above(descriptor, lowest):
    """The descriptor renumbered above `lowest`; the old number is closed."""
    moved = fcntl.fcntl(descriptor, fcntl.F_DUPFD, lowest + 1)
    os.close(descriptor)
    return moved


class HeadlessChromium:
    def __enter__(self):
        program = chromium_program()
        if program is None:
            raise ChromiumError("chromium is missing (scripts/install-deps installs it)")
        self.profile = tempfile.mkdtemp(prefix="quorvel-chromium-")
        self.log = open(os.path.join(self.profile, "chromium.log"), "w+b")
        commands_read, self.commands = os.pipe()
        self.replies, replies_write = os.pipe()
        # Above 4, so that moving them to 3 and 4 in the child overwrites neither.
        commands_read, replies_write = (moved_above(descriptor, 4) for descriptor in (commands_read, replies_write))
        options = OPTIONS + [f"--user-data-dir={self.profile}"]
        if os.geteuid() == 0:
            options.append("--no-sandbox")
        # Chromium reads its commands from descriptor 3 and writes its replies to 4.
        command = ["sh", "-c", f'exec "$0" "$@" 3<&{commands_read} 4>&{replies_write} {commands_read}<&- {replies_write}>&-',
                   program, *options, "about:blank"]
        self.process = subprocess.Popen(command, pass_fds=(commands_read, replies_write), stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=self.log)
        os.close(commands_read)
        os.close(replies_write)
        self.next_id = 0
        self.buffer = b""
        self.events = []
        return self

    def __exit__(self, *exception):
        try:
            self.send("Browser.close")
        except (ChromiumError, OSError):
            pass
        try:
            self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.commands)
        os.close(self.replies)
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def output(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def send(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        return self.next_id

    def receive(self, deadline):
        """The next message, waiting until `deadline` at most."""
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.replies], [], [], left)[0]:
                raise ChromiumError(f"no answer from chromium within {TIMEOUT} s: {self.output()}")
            block = os.read(self.replies, 65536)
            if not block:
                raise ChromiumError(f"chromium ended (exit code {self.process.poll()}): {self.output()}")
            self.buffer += block
        message, _, self.buffer = self.buffer.partition(b"\0")
        return json.loads(message)

    def call(self, method, params=None, session=None):
        """Sends a command and gives its result; events that come meanwhile are kept."""
        number = self.send(method, params, session)
        deadline = time.monotonic() + TIMEOUT
        while True:
            message = self.receive(deadline)
            if message.get("id") == number:
                if "error" in message:
                    raise ChromiumError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def wait_for_event(self, method, session):
        deadline = time.monotonic() + TIMEOUT
        while True:
            for event in self.events:
                if event.get("method") == method and event.get("sessionId") == session:
                    self.events.remove(event)
                    return event.get("params", {})
            self.events.append(self.receive(deadline))

    def new_page(self):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, session)


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session
        self.call("Page.enable")

    def call(self, method, params=None):
        return self.browser.call(method, params, self.session)

    def open(self, url):
        """Loads `url` and waits until it has loaded."""
        self.call("Page.navigate", {"url": url})
        self.browser.wait_for_event("Page.loadEventFired", self.session)

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page."""
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise ChromiumError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")
