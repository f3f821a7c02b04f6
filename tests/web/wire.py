"""JSON messages over one WebSocket to a browser on loopback, as both of
its remote protocols (DevTools, WebDriver BiDi) carry them."""
import json
import time

import websocket


class JsonSocket:
    def __init__(self, url, timeout=30.0):
        # The browsers refuse a connection that names an origin they do not
        # know; a test has none.
        self.ws = websocket.create_connection(url, timeout=timeout, suppress_origin=True)
        self.last_id = 0

    def close(self):
        self.ws.close()

    def send_message(self, message):
        self.ws.send(json.dumps(message))

    def receive(self, deadline):
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise TimeoutError("no answer from the browser in time")
        self.ws.settimeout(remaining)
        return json.loads(self.ws.recv())
