"""A folder served over HTTP on loopback, by a server process of its own.

A process, not a thread of the test: the test's own work (polling the page,
reading pixels) must not hold up the page's requests, or a busy test would
be measuring its own server.
"""
import functools
import http.server
import json
import os
import posixpath
import re
import shutil
import subprocess
import sys
import tempfile
import time


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass


class _HostHandler(_QuietHandler):
    """A host of its own ways (see ServedFolder's `host`)."""

    host = {}

    def _name(self):
        return posixpath.basename(self.path.split("?", 1)[0]) or "index.html"

    def end_headers(self):
        for name, value in self.host.get("headers", {}).items():
            self.send_header(name, value)
        super().end_headers()

    def guess_type(self, path):
        return self.host.get("types", {}).get(posixpath.basename(path)) or super().guess_type(path)

    def send_head(self):
        if self._name() in self.host.get("held", ()):
            while not os.path.exists(self.host["released"]):
                time.sleep(0.02)
        status = self.host.get("statuses", {}).get(self._name())
        if status:
            self.send_error(status)
            return None
        self.part = None
        if self.host.get("parts") and not os.path.isdir(self.translate_path(self.path)):
            return self._send_head_of_parts(self.host["parts"])
        return super().send_head()

    # How often this host has answered, for a file that is another one at
    # each answer.
    answered = 0

    def _send_head_of_parts(self, parts):
        """The head of a host that says it serves parts of files (HTTP
        ranges of one span), as most static hosts do: "served" serves them,
        "ignored" answers with the whole file, "changing" serves them of a
        file replaced at every answer (its ETag differs each time), "lost"
        hangs up on a request for any part but the first. A part past the
        file's end is not there (416), as of an empty file."""
        try:
            source = open(self.translate_path(self.path), "rb")
        except OSError:
            self.send_error(404)
            return None
        stat = os.fstat(source.fileno())
        type(self).answered += 1
        version = type(self).answered if parts == "changing" else 0
        wanted = re.fullmatch(r"bytes=(\d+)-(\d+)", self.headers.get("Range", ""))
        if wanted and parts == "lost" and int(wanted[1]) > 0:
            source.close()
            self.close_connection = True
            return None
        if wanted and parts != "ignored" and int(wanted[1]) >= stat.st_size:
            # No byte of the file is there, as of an empty file's first part.
            source.close()
            self.send_response(416)
            self.send_header("Content-Range", f"bytes */{stat.st_size}")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        if wanted and parts != "ignored":
            first, last = int(wanted[1]), min(int(wanted[2]), stat.st_size - 1)
            self.send_response(206)
            self.send_header("Content-Range", f"bytes {first}-{last}/{stat.st_size}")
            source.seek(first)
            self.part = last - first + 1
        else:
            self.send_response(200)
        self.send_header("Content-Type", self.guess_type(self.path))
        self.send_header("Content-Length", str(self.part or stat.st_size))
        self.send_header("Accept-Ranges", "bytes")
        self.send_header("ETag", f'"{stat.st_mtime_ns:x}-{stat.st_size:x}-{version}"')
        self.end_headers()
        return source

    def copyfile(self, source, destination):
        if self.part is not None:
            left = self.part
            while left > 0:
                data = source.read(min(left, 1 << 16))
                if not data:
                    # The file grew shorter since its head was sent.
                    break
                destination.write(data)
                left -= len(data)
            return None
        seconds = self.host.get("slow", {}).get(self._name())
        if not seconds:
            return super().copyfile(source, destination)
        data = source.read()
        parts = 20
        step = max(1, -(-len(data) // parts))
        for at in range(0, len(data), step):
            destination.write(data[at:at + step])
            destination.flush()
            time.sleep(seconds / parts)


_ISOLATED = {"Cross-Origin-Opener-Policy": "same-origin",
             "Cross-Origin-Embedder-Policy": "require-corp"}


class ServedFolder:
    """host: how the server differs from a plain one, a dict of
    headers: {name: value} sent with every response;
    types: {file name: Content-Type} in place of the guessed ones;
    statuses: {file name: HTTP status} answered instead of the file;
    slow: {file name: seconds} over which the file's bytes trickle out;
    parts: "served", "ignored", "changing" or "lost": how it answers a
    request for a part of a file, which it says it serves (see
    _send_head_of_parts).
    held: names of files whose requests wait until release().
    isolated: with host's headers, those that serve the pages cross-origin
    isolated, whose clock (performance.now) then counts in steps of
    microseconds rather than of 100 us."""

    def __init__(self, folder, isolated=False, host=None, held=()):
        args = [sys.executable, os.path.abspath(__file__), str(folder)]
        if isolated:
            host = dict(host or {})
            host["headers"] = {**host.get("headers", {}), **_ISOLATED}
        self.released = None
        if held:
            self.released = os.path.join(tempfile.mkdtemp(prefix="rondalin-held-"), "released")
            host = dict(host or {}, held=list(held), released=self.released)
        if host:
            args += ["--host", json.dumps(host)]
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


class _Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A page that lets a download go hangs up on it: no fault to report.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


def _serve(folder, host):
    kind = type("Host", (_HostHandler,), {"host": host}) if host else _QuietHandler
    handler = functools.partial(kind, directory=folder)
    server = _Server(("127.0.0.1", 0), handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    options = sys.argv[2:]
    _serve(sys.argv[1],
           json.loads(options[options.index("--host") + 1]) if "--host" in options else None)
