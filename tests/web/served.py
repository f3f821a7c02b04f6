"""A folder served over HTTP on loopback, by a server process of its own.

A process, not a thread of the test: the test's own work (polling the page,
reading pixels) must not hold up the page's requests, or a busy test would
be measuring its own server.
"""
import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import time


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass


class _IsolatedHandler(_QuietHandler):
    """Pages served cross-origin isolated, whose clock (performance.now)
    counts in steps of microseconds rather than of 100 us."""

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()


def _held(handler, names, released):
    """The handler, made to hold requests for these file names until the
    file `released` exists."""

    class Held(handler):
        def do_GET(self):
            if os.path.basename(self.path.split("?")[0]) in names:
                while not os.path.exists(released):
                    time.sleep(0.02)
            super().do_GET()

    return Held


class ServedFolder:
    """held: names of files whose requests wait until release()."""

    def __init__(self, folder, isolated=False, held=()):
        args = [sys.executable, os.path.abspath(__file__), str(folder)]
        if isolated:
            args.append("--isolated")
        self.released = None
        if held:
            self.released = os.path.join(tempfile.mkdtemp(prefix="rondalin-held-"), "released")
            args += ["--held", ",".join(held), "--released", self.released]
        self.process = subprocess.Popen(args, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                        text=True)
        line = self.process.stdout.readline()
        if not line.strip().isdigit():
            self.stop()
            raise RuntimeError(f"the server for {folder} did not start: {line!r}")
        self.url = f"http://127.0.0.1:{int(line)}/"

    def release(self):
        """Lets the held requests through, those waiting and those to come."""
        with open(self.released, "w"):
            pass

    def stop(self):
        if self.released:
            shutil.rmtree(os.path.dirname(self.released), ignore_errors=True)
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()


def _serve(folder, isolated, held=(), released=None):
    kind = _IsolatedHandler if isolated else _QuietHandler
    if held:
        kind = _held(kind, held, released)
    handler = functools.partial(kind, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


def _option(name):
    return sys.argv[sys.argv.index(name) + 1] if name in sys.argv else None


if __name__ == "__main__":
    _serve(sys.argv[1], "--isolated" in sys.argv[2:],
           tuple((_option("--held") or "").split(",")) if _option("--held") else (),
           _option("--released"))
