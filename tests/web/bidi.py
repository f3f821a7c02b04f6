"""A small client of WebDriver BiDi, the protocol Firefox's Remote Agent
speaks over one WebSocket, with no driver program in between.

`Page` offers what `cdp.Page` offers, so the tests run unchanged on either
engine. What only Chromium's DevTools can do (`send`, for a raw DevTools
command, or a method of `cdp.Page` this one lacks) skips the test on
Firefox, saying which call it needed.
"""
import base64
import json
import math
import time
import unittest
import urllib.parse

import websocket

import cdp
from wire import JsonSocket


class ProtocolError(Exception):
    pass


class Connection(JsonSocket):
    """One WebDriver session. Events are kept per browsing context for
    whoever asks."""

    def __init__(self, url, timeout=30.0):
        super().__init__(url, timeout)
        self.events = {}  # browsing context -> [(method, params)]
        self.command("session.new", {"capabilities": {}})
        self.command("session.subscribe", {
            "events": ["log.entryAdded", "input.fileDialogOpened"]})

    def close(self):
        try:
            self.command("session.end", timeout=10.0)
        except (ProtocolError, TimeoutError, OSError, websocket.WebSocketException):
            pass  # the browser is stopped next anyway
        super().close()

    def command(self, method, params=None, timeout=60.0):
        self.last_id += 1
        self.send_message({"id": self.last_id, "method": method, "params": params or {}})
        deadline = time.monotonic() + timeout
        while True:
            reply = self.receive(deadline)
            if reply.get("type") == "event":
                params = reply.get("params", {})
                context = params.get("source", {}).get("context") or params.get("context", "")
                self.events.setdefault(context, []).append((reply["method"], params))
            elif reply.get("id") == self.last_id:
                if reply.get("type") == "error":
                    raise ProtocolError(f"{method}: {reply.get('error')}: {reply.get('message')}")
                return reply.get("result", {})

    def drain(self, context):
        """The events kept for a browsing context since the last drain."""
        return self.events.pop(context, [])


def value_of(remote):
    """A script's result as Python data, from BiDi's serialised form."""
    kind = remote["type"]
    value = remote.get("value")
    if kind in ("undefined", "null"):
        return None
    if kind == "number":
        return {"NaN": math.nan, "-0": -0.0, "Infinity": math.inf,
                "-Infinity": -math.inf}.get(value, value) if isinstance(value, str) else value
    if kind == "bigint":
        return int(value)
    if kind in ("string", "boolean"):
        return value
    if kind in ("array", "set"):
        return [value_of(v) for v in value]
    if kind in ("object", "map"):
        return {(k if isinstance(k, str) else value_of(k)): value_of(v) for k, v in value}
    if kind == "date":
        return value
    if kind == "node":
        return {"sharedId": remote["sharedId"]}
    # A function, a window, a promise not awaited...: nothing a test can
    # compare, but present.
    return {"type": kind}


_KEYS = {  # WebDriver's code points for keys that type no character
    "Enter": "\ue007",
    "Escape": "\ue00c",
    "Tab": "\ue004",
    "ArrowDown": "\ue015",
    "Space": " ",
}
_CONTROL, _ALT, _SHIFT = "\ue009", "\ue00a", "\ue008"


class Page:
    """One tab of the browser, in a user context (cookies, storage, caches)
    of its own."""

    # Firefox places the pointer on whole CSS pixels: a point given with a
    # fraction lands on the nearest one.
    whole_pixel_pointer = True

    def __init__(self, connection, width, height, scale=1):
        self.connection = connection
        self.user_context = connection.command("browser.createUserContext")["userContext"]
        self.context = connection.command("browsingContext.create", {
            "type": "tab", "userContext": self.user_context})["context"]
        connection.command("browsingContext.setViewport", {
            "context": self.context, "viewport": {"width": width, "height": height},
            "devicePixelRatio": scale})

    def send(self, method, params=None, timeout=60.0):
        raise unittest.SkipTest(f"needs Chromium's DevTools ({method}); Firefox has no such call")

    def __getattr__(self, name):
        # What the DevTools page offers and this one does not is Chromium's.
        if hasattr(cdp.Page, name):
            raise unittest.SkipTest(f"needs Chromium's DevTools (Page.{name} of cdp.py)")
        raise AttributeError(f"{type(self).__name__} has no attribute {name!r}")

    def close(self):
        self.connection.command("browsingContext.close", {"context": self.context})
        self.connection.command("browser.removeUserContext", {"userContext": self.user_context})

    def navigate(self, url, timeout=60.0):
        """Loads url and returns once its document replaced the one before;
        its scripts, the program and its pictures may still be loading (as
        DevTools' navigation returns). Waiting for the document to be
        parsed would wait for its deferred scripts too."""
        # The document before carries a mark the next one has not (on the
        # document: a window may outlive its first document).
        try:
            self.evaluate("document.__rondalinLeft = true")
        except ProtocolError:
            pass  # nothing there to mark
        self.connection.command("browsingContext.navigate", {
            "context": self.context, "url": url, "wait": "none"})
        deadline = time.monotonic() + timeout
        seen = None
        while time.monotonic() < deadline:
            try:
                seen = self.evaluate("document.__rondalinLeft ? null : location.href")
            except ProtocolError as e:
                seen = e  # a document between two: asked again
            if isinstance(seen, str):
                return
            time.sleep(0.02)
        raise TimeoutError(f"{url} never replaced the page's document; last seen {seen}")

    def evaluate(self, expression, timeout=60.0, frame=None):
        """The value of a JavaScript expression (awaited when a promise), in
        the page or in its frame showing that origin."""
        context = self.frame_context(frame) if frame else self.context
        result = self.connection.command("script.evaluate", {
            "expression": expression, "target": {"context": context},
            "awaitPromise": True, "resultOwnership": "none"}, timeout=timeout)
        if result.get("type") == "exception":
            details = result["exceptionDetails"]
            raise ProtocolError(f"script failed: {details.get('text')}\n{expression}")
        return value_of(result["result"])

    def frame_context(self, origin):
        """The browsing context of the page's frame showing this origin (the
        deepest, latest one)."""
        wanted = _origin(origin)
        found = None
        pending = self.connection.command("browsingContext.getTree", {
            "root": self.context})["contexts"]
        while pending:
            context = pending.pop(0)
            if context["context"] != self.context and _origin(context["url"]) == wanted:
                found = context["context"]
            pending.extend(context.get("children") or [])
        if found is None:
            raise ProtocolError(f"no frame of {origin} in the page")
        return found

    def console(self):
        """Console messages and uncaught exceptions since the last call, as
        cdp.Page words them."""
        lines = []
        for method, params in self.connection.drain(self.context):
            if method != "log.entryAdded":
                continue
            if params.get("type") == "console":
                lines.append(params.get("method", params.get("level", "log")) + ": " + " ".join(
                    str(value_of(a)) for a in params.get("args", [])))
            elif params.get("type") == "javascript":
                lines.append("exception: " + str(params.get("text")))
            elif params.get("level") == "error":
                lines.append("error: " + str(params.get("text")))
        return lines

    def screenshot(self):
        """The page's visible part as PNG bytes, in device pixels."""
        data = self.connection.command("browsingContext.captureScreenshot", {
            "context": self.context, "origin": "viewport"})["data"]
        return base64.b64decode(data)

    def add_script_before_page(self, source):
        """Runs source in every document the page loads from now on, before
        the document's own scripts; gives what remove_script_before_page
        takes to stop that."""
        return self.connection.command("script.addPreloadScript", {
            "functionDeclaration": "() => {\n" + source + "\n}",
            "contexts": [self.context]})["script"]

    def remove_script_before_page(self, handle):
        self.connection.command("script.removePreloadScript", {"script": handle})

    def show_as_phone(self, width, height, scale):
        """The page on a phone's screen of width x height CSS pixels and
        scale device pixels to one. A phone's pointer is a finger only in
        a Firefox started as a touch screen."""
        self.connection.command("browsingContext.setViewport", {
            "context": self.context, "viewport": {"width": width, "height": height},
            "devicePixelRatio": scale})

    def intercept_file_chooser(self):
        """Headless, Firefox shows no file chooser: it only reports one."""

    def file_choosers_opened(self):
        """How many file choosers the page opened since the events were
        last read out (console())."""
        self.evaluate("0")  # whatever the browser reported meanwhile is read
        return sum(1 for method, _ in self.connection.events.get(self.context, [])
                   if method == "input.fileDialogOpened")

    def set_files(self, selector, paths):
        """Fills the file input matching selector with these files, as a
        player's pick in the file chooser would."""
        node = self.connection.command("script.evaluate", {
            "expression": f"document.querySelector({json.dumps(selector)})",
            "target": {"context": self.context}, "awaitPromise": False})["result"]
        if node.get("type") != "node":
            raise ProtocolError(f"no element matches {selector}")
        self.connection.command("input.setFiles", {
            "context": self.context, "element": {"sharedId": node["sharedId"]},
            "files": list(paths)})

    # Input, as the browser's own devices give it.

    def _act(self, source):
        self.connection.command("input.performActions", {
            "context": self.context, "actions": [source]})

    def _pointer(self, name, kind, steps):
        self._act({"type": "pointer", "id": name, "parameters": {"pointerType": kind},
                   "actions": steps})

    def mouse(self, kind, x, y, buttons=0, button="none", clicks=0):
        """One mouse event, named as DevTools names them (mouseMoved,
        mousePressed, mouseReleased)."""
        steps = [{"type": "pointerMove", "x": _whole(x), "y": _whole(y)}]
        if kind == "mousePressed":
            steps.append({"type": "pointerDown", "button": 0})
        elif kind == "mouseReleased":
            steps.append({"type": "pointerUp", "button": 0})
        elif kind != "mouseMoved":
            raise ValueError(f"no mouse event {kind}")
        self._pointer("mouse", "mouse", steps)

    def click(self, x, y):
        self._pointer("mouse", "mouse", [
            {"type": "pointerMove", "x": _whole(x), "y": _whole(y)},
            {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}])

    def enable_touch(self):
        """Firefox takes touch input without being told to."""

    def touch(self, kind, points):
        """One touch event, named as DevTools names them (touchStart with
        the finger's point, touchMove, touchEnd with none)."""
        if kind == "touchEnd":
            self._pointer("finger", "touch", [{"type": "pointerUp", "button": 0}])
            return
        (x, y), = points
        steps = [{"type": "pointerMove", "x": _whole(x), "y": _whole(y)}]
        if kind == "touchStart":
            steps.append({"type": "pointerDown", "button": 0})
        elif kind != "touchMove":
            raise ValueError(f"no touch event {kind}")
        self._pointer("finger", "touch", steps)

    def key(self, key, ctrl=False, alt=False, shift=False):
        """One press and release. key: a letter, or a name such as Enter."""
        held = [m for m, on in ((_CONTROL, ctrl), (_ALT, alt), (_SHIFT, shift)) if on]
        value = _key_value(key) if len(key) > 1 else (key.upper() if shift else key.lower())
        steps = ([{"type": "keyDown", "value": m} for m in held]
                 + [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
                 + [{"type": "keyUp", "value": m} for m in reversed(held)])
        self._act({"type": "key", "id": "keyboard", "actions": steps})

    def key_down(self, key, repeat=False):
        """A key pressed and held; again while held, the keyboard's repeat
        (WebDriver repeats a key pressed again before its release)."""
        self._act({"type": "key", "id": "keyboard",
                   "actions": [{"type": "keyDown", "value": _key_value(key)}]})

    def key_up(self, key):
        self._act({"type": "key", "id": "keyboard",
                   "actions": [{"type": "keyUp", "value": _key_value(key)}]})


def _key_value(key):
    return _KEYS[key] if len(key) > 1 else key


def _origin(url):
    parts = urllib.parse.urlsplit(url)
    return f"{parts.scheme}://{parts.netloc}"


def _whole(coordinate):
    """The CSS pixel Firefox would put the pointer on."""
    return math.floor(coordinate + 0.5)
