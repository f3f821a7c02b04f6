"""A small client of Chromium's DevTools protocol over one WebSocket.

Commands are sent and their answers awaited in turn; events that arrive
meanwhile are kept per session for whoever asks. Pages are driven through
sessions attached to their targets (flat mode), so one connection serves
the browser and all its pages.
"""
import base64
import json
import time

from wire import JsonSocket


class ProtocolError(Exception):
    pass


class Connection(JsonSocket):
    def __init__(self, url, timeout=30.0):
        super().__init__(url, timeout)
        self.events = {}  # session id ("" for the browser) -> [(method, params)]

    def command(self, method, params=None, session="", timeout=60.0):
        self.last_id += 1
        message = {"id": self.last_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.send_message(message)
        deadline = time.monotonic() + timeout
        while True:
            reply = self.receive(deadline)
            if reply.get("id") == self.last_id:
                if "error" in reply:
                    raise ProtocolError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            if "method" in reply:
                self.events.setdefault(reply.get("sessionId", ""), []).append(
                    (reply["method"], reply.get("params", {})))

    def drain(self, session=""):
        """The events kept for a session since the last drain."""
        return self.events.pop(session, [])


class Page:
    """One page (a tab) of the browser, in a browser context of its own
    (unless own_context is false: the browser's default one, which is not
    incognito)."""

    # Chromium places the pointer at fractions of a CSS pixel.
    whole_pixel_pointer = False

    def __init__(self, connection, width, height, scale=1, own_context=True):
        self.connection = connection
        self.context = None
        # A size is taken only for a new window.
        target = {"url": "about:blank", "width": width, "height": height, "newWindow": True}
        if own_context:
            self.context = connection.command("Target.createBrowserContext")["browserContextId"]
            target["browserContextId"] = self.context
        target = connection.command("Target.createTarget", target)["targetId"]
        self.target = target
        self.session = connection.command(
            "Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.send("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})
        self.send("Emulation.setFocusEmulationEnabled", {"enabled": True})

    def send(self, method, params=None, timeout=60.0):
        return self.connection.command(method, params, self.session, timeout)

    def close(self):
        self.connection.command("Target.closeTarget", {"targetId": self.target})
        if self.context:
            self.connection.command("Target.disposeBrowserContext",
                                    {"browserContextId": self.context})

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def evaluate(self, expression, timeout=60.0, frame=None):
        """The value of a JavaScript expression (awaited when a promise), in
        the page or in its frame of that origin."""
        params = {"expression": expression, "returnByValue": True, "awaitPromise": True}
        if frame:
            params["contextId"] = self.frame_context(frame)
        result = self.send("Runtime.evaluate", params, timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise ProtocolError(f"script failed: {text}\n{expression}")
        return result["result"].get("value")

    def frame_context(self, origin):
        """The script context of the page's frame showing this origin: the
        latest the browser reported (a frame's document may have been
        replaced). The events stay for console()."""
        self.send("Runtime.evaluate", {"expression": "0"})  # reads what came meanwhile
        for method, params in reversed(self.connection.events.get(self.session, [])):
            context = params.get("context", {})
            if (method == "Runtime.executionContextCreated" and
                    context.get("origin") == origin.rstrip("/") and
                    context.get("auxData", {}).get("isDefault")):
                return context["id"]
        raise ProtocolError(f"no frame of {origin} in the page")

    def console(self):
        """Console messages and uncaught exceptions since the last call."""
        lines = []
        for method, params in self.connection.drain(self.session):
            if method == "Runtime.consoleAPICalled":
                lines.append(params["type"] + ": " + " ".join(
                    str(a.get("value", a.get("description", ""))) for a in params["args"]))
            elif method == "Runtime.exceptionThrown":
                d = params["exceptionDetails"]
                lines.append("exception: " + str(d.get("exception", {}).get("description", d.get("text"))))
        return lines

    def screenshot(self):
        """The page's visible part as PNG bytes, in device pixels."""
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        return base64.b64decode(data)

    def add_script_before_page(self, source):
        """Runs source in every document the page loads from now on, before
        the document's own scripts; gives what remove_script_before_page
        takes to stop that."""
        return self.send("Page.addScriptToEvaluateOnNewDocument",
                         {"source": source})["identifier"]

    def remove_script_before_page(self, handle):
        self.send("Page.removeScriptToEvaluateOnNewDocument", {"identifier": handle})

    def show_as_phone(self, width, height, scale):
        """The page on a phone's screen of width x height CSS pixels and
        scale device pixels to one, laid out as a phone's browser lays
        pages out; enable_touch makes its pointer a finger."""
        self.send("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})

    def intercept_file_chooser(self):
        """From now on a file chooser the page opens is only reported, not
        shown."""
        self.send("Page.setInterceptFileChooserDialog", {"enabled": True})

    def file_choosers_opened(self):
        """How many file choosers the page opened since the events were
        last read out (console())."""
        self.send("Runtime.evaluate", {"expression": "0"})  # reads what came meanwhile
        return sum(1 for method, _ in self.connection.events.get(self.session, [])
                   if method == "Page.fileChooserOpened")

    def set_files(self, selector, paths):
        """Fills the file input matching selector with these files, as a
        player's pick in the file chooser would."""
        node = self.send("Runtime.evaluate", {
            "expression": f"document.querySelector({json.dumps(selector)})"})["result"]
        if "objectId" not in node:
            raise ProtocolError(f"no element matches {selector}")
        self.send("DOM.setFileInputFiles", {"files": list(paths), "objectId": node["objectId"]})

    # Input, as the browser's own devices give it.

    def enable_touch(self):
        """Makes the page a touch screen's: it takes touch input and
        reports touch points."""
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

    def mouse(self, kind, x, y, buttons=0, button="none", clicks=0):
        self.send("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "buttons": buttons, "button": button,
            "clickCount": clicks})

    def click(self, x, y):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, buttons=1, button="left", clicks=1)
        self.mouse("mouseReleased", x, y, buttons=0, button="left", clicks=1)

    def touch(self, kind, points):
        self.send("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y} for x, y in points]})

    def key(self, key, ctrl=False, alt=False, shift=False):
        """One press and release. key: a letter, or a name such as Enter."""
        down, up = _key_events(key, ctrl, alt, shift)
        self.send("Input.dispatchKeyEvent", down)
        self.send("Input.dispatchKeyEvent", up)

    def key_down(self, key, repeat=False):
        """A key pressed and held; again while held, the keyboard's repeat."""
        down, _ = _key_events(key, False, False, False)
        self.send("Input.dispatchKeyEvent", dict(down, autoRepeat=repeat))

    def key_up(self, key):
        self.send("Input.dispatchKeyEvent", _key_events(key, False, False, False)[1])


def _key_events(key, ctrl, alt, shift):
    """The press and the release of a key as DevTools' input takes them."""
    modifiers = (1 if alt else 0) | (2 if ctrl else 0) | (8 if shift else 0)
    if len(key) == 1:
        code = "Key" + key.upper() if key.isalpha() else "Digit" + key
        vk = ord(key.upper())
        text = "" if ctrl or alt else (key.upper() if shift else key.lower())
        name = key.upper() if shift else key.lower()
    else:
        code, vk, text, name = {
            "Enter": ("Enter", 13, "\r", "Enter"),
            "Escape": ("Escape", 27, "", "Escape"),
            "Space": ("Space", 32, " ", " "),
            "Tab": ("Tab", 9, "", "Tab"),
            "ArrowDown": ("ArrowDown", 40, "", "ArrowDown"),
        }[key]
    down = {"type": "keyDown" if text else "rawKeyDown", "modifiers": modifiers,
            "key": name, "code": code, "windowsVirtualKeyCode": vk,
            "nativeVirtualKeyCode": vk}
    if text:
        down["text"] = text
        down["unmodifiedText"] = text
    up = {"type": "keyUp", "modifiers": modifiers, "key": name, "code": code,
          "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk}
    return down, up
