#!/usr/bin/python3
"""Measures the browser build: the page's code gzipped, how soon the first
frame reaches the canvas, and the work of a tick in headless Chromium beside
the native frame benchmark's figure for the same frame, in the same run.

  bench/web/web_bench.py [WEB_FOLDER [FRAME_BENCH]]

WEB_FOLDER is the page as the build made it (build-web/rondalin-web);
FRAME_BENCH the native frame benchmark (build/bench/frame_bench), whose
"background 400 x 300, enlarged, repeated" frame is the frame a tick draws
on the sample pictures. The tick is timed by the page around each ring of
the game's timer (moving the ball, drawing the frame, putting the changed
pixels on the canvas), over 10 s of play with a paddle wider than the
field, so the ball is never missed; the sample background and ball.
"""
import gzip
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

# The test modules it borrows leave no compiled copies in the sources.
sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
sys.path.insert(0, os.path.join(root, "tests", "web"))

from cdp import Connection, Page  # noqa: E402
from chromium import Chromium  # noqa: E402
from pictures import bmp_bytes, filled  # noqa: E402
from served import ServedFolder  # noqa: E402
from game import wait_until  # noqa: E402

CODE_BUDGET_KB = 250
FIRST_FRAME_BUDGET_MS = 500
LOADS = 7
PLAY_S = 10
NATIVE_FRAME = "BM_DrawSceneEnlargedRepeated"


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def code_sizes(folder):
    sizes = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith((".js", ".wasm")):
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            sizes[name] = (len(data), len(gzip.compress(data, 9, mtime=0)))
    return sizes


# The least a page on this machine takes to put pixels on a canvas: a
# canvas of the game's size filled by a script in the page itself.
FLOOR_PAGE = """<!doctype html><canvas id="c" width="591" height="420"></canvas>
<script>document.getElementById('c').getContext('2d').fillRect(0, 0, 591, 420);
window.floorAt = performance.now();</script>"""


def first_frames(connection, url):
    """ms from the start of navigation to the first pixels on the canvas,
    and from the load event, for fresh loads; each beside a load of the
    floor page just before it."""
    figures = []
    for _ in range(LOADS):
        page = Page(connection, 800, 700)
        try:
            page.navigate(url + "floor.html")
            floor = wait_until(lambda: page.evaluate("window.floorAt"), 60, "no floor")
        finally:
            page.close()
        page = Page(connection, 800, 700)
        try:
            page.navigate(url)
            got = wait_until(lambda: page.evaluate(
                "window.rondalin && window.rondalin.host && window.rondalin.host.firstFrameAt"
                " && window.rondalin.loadedAt !== null"
                " && [window.rondalin.host.firstFrameAt, window.rondalin.loadedAt]"),
                60, "no first frame")
            figures.append((got[0], got[0] - got[1], floor))
        finally:
            page.close()
    return figures


def tick_work(connection, url):
    page = Page(connection, 800, 700)
    try:
        page.navigate(url)
        wait_until(lambda: page.evaluate(
            "window.rondalin && window.rondalin.host && window.rondalin.host.firstFrameAt"),
            60, "no first frame")
        page.key("s", ctrl=True)
        # One second to settle, then the ticks of the next PLAY_S seconds.
        wait_until(lambda: page.evaluate("window.rondalin.host.rings") >= 64, 30, "no ticks")
        begun = page.evaluate("performance.now()")
        wait_until(lambda: page.evaluate("performance.now()") >= begun + PLAY_S * 1000,
                 PLAY_S + 30, "the page's clock stood still")
        work, ends = page.evaluate(
            "[window.rondalin.host.ringWork.slice(), window.rondalin.host.ringEnds.slice()]")
        if page.evaluate("document.querySelectorAll('dialog[open]').length"):
            raise RuntimeError("the run ended during the measurement")
        return [w for w, t in zip(work, ends) if begun <= t < begun + PLAY_S * 1000]
    finally:
        page.close()


def native_frame_us(frame_bench):
    """The native frame's median processor time, as docs/performance.md
    gives the frame figures."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(
            [frame_bench, f"--benchmark_filter=^{NATIVE_FRAME}$", "--benchmark_repetitions=9",
             f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
            check=True, stdout=subprocess.DEVNULL)
        report = json.load(open(out.name))
    for run in report["benchmarks"]:
        if run.get("aggregate_name") == "median":
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[run["time_unit"]]
            return run["cpu_time"] * scale
    raise RuntimeError(f"{frame_bench} gave no median for {NATIVE_FRAME}")


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                             else os.path.join(root, "build-web", "rondalin-web"))
    frame_bench = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        root, "build", "bench", "frame_bench")

    sizes = code_sizes(folder)
    program = sum(sizes[n][1] for n in ("Rondalin.js", "Rondalin.wasm"))
    page_code = sum(gz for _, gz in sizes.values())
    print("== the page's code, gzipped (-9)")
    for name, (raw, gz) in sizes.items():
        print(f"  {name:16} {raw / 1000:8.1f} kB  {gz / 1000:7.1f} kB gzipped")
    print(f"  program (.js + .wasm): {program / 1000:.1f} kB; every script of the page: "
          f"{page_code / 1000:.1f} kB; budget {CODE_BUDGET_KB} kB: "
          f"{'within' if page_code <= CODE_BUDGET_KB * 1000 else 'OVER'}")

    # A copy of the page with the floor page beside it; another with a
    # paddle wider than the field, for the ticks.
    plain = tempfile.mkdtemp(prefix="rondalin-web-bench-")
    shutil.copytree(folder, plain, dirs_exist_ok=True)
    with open(os.path.join(plain, "floor.html"), "w") as f:
        f.write(FLOOR_PAGE)
    wide = tempfile.mkdtemp(prefix="rondalin-web-bench-")
    shutil.copytree(folder, wide, dirs_exist_ok=True)
    with open(os.path.join(wide, "paddle.bmp"), "wb") as f:
        f.write(bmp_bytes(filled(611, 14, (230, 160, 20))))

    browser = Chromium()
    samples = ServedFolder(plain)
    # Served cross-origin isolated: the page's clock then counts in steps
    # of a few microseconds rather than of 100 us.
    widened = ServedFolder(wide, isolated=True)
    try:
        connection = Connection(browser.url)
        loads = first_frames(connection, samples.url)
        work = tick_work(connection, widened.url)
        connection.close()
    finally:
        samples.stop()
        widened.stop()
        browser.stop()
        shutil.rmtree(wide, ignore_errors=True)
        shutil.rmtree(plain, ignore_errors=True)

    since_start = [a for a, _, _ in loads]
    since_load = [b for _, b, _ in loads]
    floors = [c for _, _, c in loads]
    ratios = [a / c for a, _, c in loads]
    median = statistics.median(since_start)
    print(f"== first frame, {LOADS} fresh loads")
    print(f"  from the start of navigation: median {median:.0f} ms, "
          f"{min(since_start):.0f} to {max(since_start):.0f} ms; budget "
          f"{FIRST_FRAME_BUDGET_MS} ms: {'within' if median <= FIRST_FRAME_BUDGET_MS else 'OVER'}")
    print(f"  from the load event: median {statistics.median(since_load):.0f} ms, "
          f"{min(since_load):.0f} to {max(since_load):.0f} ms")
    print(f"  the floor page's canvas: median {statistics.median(floors):.0f} ms; "
          f"first frame / floor, load by load: median {statistics.median(ratios):.1f}, "
          f"{min(ratios):.1f} to {max(ratios):.1f}")
    print(f"  load average {os.getloadavg()[0]:.1f}")

    median_us = statistics.median(work) * 1000
    p99_us = percentile(work, 0.99) * 1000
    print(f"== a tick's work in the browser, {len(work)} ticks over {PLAY_S} s")
    print(f"  median {median_us:.1f} us, 99th percentile {p99_us:.1f} us")
    if os.access(frame_bench, os.X_OK):
        native = native_frame_us(frame_bench)
        print(f"== beside the native frame ({NATIVE_FRAME}, median of 9)")
        print(f"  native {native:.2f} us; browser tick median / native frame "
              f"{median_us / native:.1f}, 99th percentile / native frame {p99_us / native:.1f}")
    else:
        print(f"== no native frame benchmark at {frame_bench}: build it with "
              "scripts/build.sh build -DRONDALIN_BENCH=ON")


if __name__ == "__main__":
    main()
