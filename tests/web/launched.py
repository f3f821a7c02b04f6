"""A browser process of the test's own: started in a fresh profile folder
and a process group of its own, so that stopping it ends the browser's
helper processes too and nothing else; the profile goes with it."""
import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time


def _end_with_the_test():
    """In the browser's process before it starts: the kernel ends it should
    the test end without stopping it (killed at its time-out), as its own
    process group keeps it from the signals that end the test's."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_PDEATHSIG) failed")


_PR_SET_PDEATHSIG = 1


class Launched:
    name = "browser"

    def __init__(self, program, profile_prefix):
        if not os.access(program, os.X_OK):
            raise RuntimeError(f"{program} is missing; scripts/deps.sh web installs it")
        self.profile = tempfile.mkdtemp(prefix=profile_prefix)
        self.log_path = os.path.join(self.profile, "browser.log")
        self.log = None
        self.process = None

    def launch(self, args, env=None):
        self.log = open(self.log_path, "wb")
        self.process = subprocess.Popen(
            args, stdout=self.log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
            env=env, start_new_session=True, preexec_fn=_end_with_the_test)

    def await_file(self, name, parse, timeout, what):
        """What parse makes of the profile's file `name` once the browser
        has written it whole (parse raises ValueError until then)."""
        path = os.path.join(self.profile, name)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError(f"{self.name} ended with code {self.process.returncode}: "
                                   + self.log_text())
            try:
                with open(path) as f:
                    return parse(f.read())
            except (FileNotFoundError, ValueError):
                pass
            time.sleep(0.05)
        raise RuntimeError(f"{self.name} never {what}: " + self.log_text())

    def log_text(self):
        try:
            with open(self.log_path, "rb") as f:
                return f.read()[-4000:].decode(errors="replace")
        except OSError:
            return ""

    def stop(self):
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        if self.process:
            # Helpers of the browser that outlived it.
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        if self.log:
            self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)
