"""Debian's Chromium, headless, in a fresh profile, for one test run.

Started with its DevTools port on loopback, picked by the browser itself;
stopped by its own process group, and its profile removed.
"""
import os

from launched import Launched

CHROMIUM = "/usr/bin/chromium"

FLAGS = [
    "--headless=new",
    "--disable-gpu",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--disable-extensions",
    # Timers keep their pace in a page nobody looks at.
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
    # Colours as they are: the canvas is compared pixel for pixel.
    "--force-color-profile=srgb",
    "--remote-debugging-address=127.0.0.1",
    "--remote-debugging-port=0",
]


def _endpoint(text):
    lines = text.split()
    if len(lines) < 2:
        raise ValueError("DevToolsActivePort not written whole yet")
    return f"ws://127.0.0.1:{lines[0]}{lines[1]}"


class Chromium(Launched):
    name = "chromium"

    def __init__(self, extra_flags=()):
        super().__init__(CHROMIUM, "rondalin-chromium-")
        flags = list(FLAGS) + list(extra_flags) + [f"--user-data-dir={self.profile}"]
        # Root may not use the browser's sandbox.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.launch([CHROMIUM] + flags + ["about:blank"])
        self.url = self.await_file("DevToolsActivePort", _endpoint, 60,
                                   "opened its DevTools port")
