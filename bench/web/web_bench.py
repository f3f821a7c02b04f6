#!/usr/bin/python3
"""Measures the browser build in headless Chromium, each figure beside its
floor in the same run: the page's code gzipped against its budget; how soon
the first frame reaches the canvas against a page that only fetches,
compiles and instantiates the same code; the work of a tick against a page
that only puts the same rectangles on a canvas (and the native frame
benchmark's figure for the same frame); and the page's peak memory for the
largest picture the program reads (24 and 32 bits a pixel) against that
picture's decoded size.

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

CODE_BUDGET_KB = 125
FIRST_FRAME_GOAL = 2.0
MEMORY_GOAL = 2.0
# A host this far away (each request's answer delayed so), as most are.
DISTANT_MS = 40
LOADS = 7
PLAY_S = 10
NATIVE_FRAME = "BM_DrawSceneEnlargedRepeated"
# The page's time of its first frame, once there is one.
FIRST_FRAME = "window.rondalin && window.rondalin.host && window.rondalin.host.firstFrameAt"
# The largest background, as 24-bit and as 32-bit pixels.
LARGEST_BITS = (24, 32)
# Loads of each, as their peaks vary from load to load: from a plain host,
# and from one that sends the pictures as the README asks of a host of
# large pictures.
MEMORY_LOADS = 4
# Python's own server serves no parts of files; most static hosts do.
HOSTS = {"a plain host that serves no parts of files": None,
         "a host that sends Cache-Control: no-store": {"headers": {"Cache-Control": "no-store"}},
         "a host that serves parts of files": {"parts": "served"}}


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def code_sizes(folder):
    sizes = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith((".js", ".wasm", ".html", ".css", ".webmanifest")):
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            sizes[name] = (len(data), len(gzip.compress(data, 9, mtime=0)))
    return sizes


# The least a page takes to have the game's code ready to run: it fetches,
# compiles and instantiates the same .wasm (with imports that do nothing)
# and does nothing else.
FLOOR_PAGE = """<!doctype html><title>floor</title><script src="floor.js"></script>"""
FLOOR_SCRIPT = """WebAssembly.compileStreaming(fetch('Rondalin.wasm')).then((module) => {
  const imports = {};
  for (const i of WebAssembly.Module.imports(module)) {
    (imports[i.module] = imports[i.module] || {})[i.name] = () => 0;
  }
  return WebAssembly.instantiate(module, imports);
}).then(() => { window.floorAt = performance.now(); });"""

def fresh_page(connection, latency_ms):
    """A page in a browser context of its own (nothing cached), each of its
    requests answered latency_ms later than loopback answers it."""
    page = Page(connection, 800, 700)
    if latency_ms:
        page.send("Network.enable")
        page.send("Network.emulateNetworkConditions", {
            "offline": False, "latency": latency_ms, "downloadThroughput": -1,
            "uploadThroughput": -1})
    return page


def first_frames(connection, url, latency_ms=0):
    """ms from the start of navigation to the first pixels on the canvas,
    and from the load event, for fresh loads; each beside a load of the
    floor page just before it."""
    figures = []
    for _ in range(LOADS):
        page = fresh_page(connection, latency_ms)
        try:
            page.navigate(url + "floor.html")
            floor = wait_until(lambda: page.evaluate("window.floorAt"), 60, "no floor")
        finally:
            page.close()
        page = fresh_page(connection, latency_ms)
        try:
            page.navigate(url)
            got = wait_until(lambda: page.evaluate(
                FIRST_FRAME + " && window.rondalin.loadedAt !== null"
                " && [window.rondalin.host.firstFrameAt, window.rondalin.loadedAt]"),
                60, "no first frame")
            figures.append((got[0], got[0] - got[1], floor))
        finally:
            page.close()
    return figures


# Notes the rectangles the program puts on the canvas, tick by tick.
RECORD_RECTANGLES = """(() => {
  const host = window.rondalin.host;
  const put = host.present.bind(host);
  host.putRectangles = [];
  host.present = (id, x, y, width, height, rgba) => {
    host.putRectangles.push([host.rings, x, y, width, height]);
    put(id, x, y, width, height, rgba);
  };
})()"""

# The floor of a tick: the same rectangles put on a canvas of the game's
# size from a WebAssembly memory, one tick's worth per timer ring, as the
# game's timer rings; ms each.
REPLAY_RECTANGLES = """((ticks, width, height) => new Promise((done) => {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  document.body.append(canvas);
  const context = canvas.getContext('2d', { alpha: false });
  const memory = new WebAssembly.Memory({ initial: 256 });
  const bytes = new Uint8ClampedArray(memory.buffer);
  for (let i = 0; i < bytes.length; i += 1) bytes[i] = i * 7;
  const work = [];
  let at = 0;
  const ring = () => {
    const begun = performance.now();
    for (const [x, y, w, h] of ticks[at]) {
      context.putImageData(new ImageData(new Uint8ClampedArray(memory.buffer, 4096, w * h * 4),
                                         w, h), x, y);
    }
    work.push(performance.now() - begun);
    at += 1;
    if (at < ticks.length) setTimeout(ring, 15.625); else { canvas.remove(); done(work); }
  };
  ring();
}))(%s, %d, %d)"""


def tick_work(connection, url):
    """ms of work of each tick over PLAY_S seconds of play, and of each
    tick of the floor replaying the same rectangles on the same page."""
    page = Page(connection, 800, 700)
    try:
        page.navigate(url)
        wait_until(lambda: page.evaluate(FIRST_FRAME), 60, "no first frame")
        page.evaluate(RECORD_RECTANGLES)
        page.key("s", ctrl=True)
        # One second to settle, then the ticks of the next PLAY_S seconds.
        wait_until(lambda: page.evaluate("window.rondalin.host.rings") >= 64, 30, "no ticks")
        begun = page.evaluate("performance.now()")
        wait_until(lambda: page.evaluate("performance.now()") >= begun + PLAY_S * 1000,
                   PLAY_S + 30, "the page's clock stood still")
        work, ends, rings_then, rectangles = page.evaluate(
            "[window.rondalin.host.ringWork.slice(), window.rondalin.host.ringEnds.slice(),"
            " window.rondalin.host.rings, window.rondalin.host.putRectangles.slice()]")
        if page.evaluate("document.querySelectorAll('dialog[open]').length"):
            raise RuntimeError("the run ended during the measurement")
        game = [w for w, t in zip(work, ends) if begun <= t < begun + PLAY_S * 1000]
        # Stop, so that the floor has the page to itself.
        page.key("z", ctrl=True)
        wait_until(lambda: page.evaluate("document.querySelectorAll('dialog[open]').length"),
                   20, "no box after Stop")
        first_ring = rings_then - len(game)
        by_tick = {}
        for ring, x, y, w, h in rectangles:
            if ring >= first_ring:
                by_tick.setdefault(ring, []).append([x, y, w, h])
        ticks = [by_tick[r] for r in sorted(by_tick)][:len(game)]
        size = page.evaluate(
            "[document.getElementById('client').width, document.getElementById('client').height]")
        floor = page.evaluate(REPLAY_RECTANGLES % (json.dumps(ticks), size[0], size[1]),
                              timeout=PLAY_S + 60)
        return game, floor
    finally:
        page.close()


def largest_picture(bits, width=16384, height=4096):
    """A BMP of width x height (64 Mi pixels, the most the program reads)
    at 24 or 32 bits a pixel: headers, then rows of a repeating pattern.
    At 32 bits its file is as large as the picture decoded."""
    row = (width * bits // 8 + 3) & ~3
    header = (b"BM" + (54 + row * height).to_bytes(4, "little") + bytes(4)
              + (54).to_bytes(4, "little") + (40).to_bytes(4, "little")
              + width.to_bytes(4, "little") + height.to_bytes(4, "little")
              + (1).to_bytes(2, "little") + bits.to_bytes(2, "little") + bytes(4)
              + (row * height).to_bytes(4, "little") + bytes(16))
    pattern = bytes((x * 5) & 0xFF for x in range(row))
    return header, pattern, height


def renderer_pids(connection):
    info = connection.command("SystemInfo.getProcessInfo")["processInfo"]
    return {p["id"] for p in info if p["type"] == "renderer"}


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    raise RuntimeError(f"no VmHWM for {pid}")


def peak_memory(connection, url):
    """The peak resident memory (MB) of the renderer process of a fresh
    page of url, up to its first frame: the high-water mark the kernel
    keeps, so no peak between two looks is missed."""
    before = renderer_pids(connection)
    page = Page(connection, 800, 700)
    try:
        page.navigate(url)
        wait_until(lambda: page.evaluate(FIRST_FRAME), 120, "no first frame")
        # The page's renderer and others the browser started meanwhile (its
        # worker's, spares): the page's holds the pictures, the most.
        ours = renderer_pids(connection) - before
        if not ours:
            raise RuntimeError("no renderer started for the page")
        return max(peak_rss_mb(pid) for pid in ours)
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
    scripts = sum(gz for n, (_, gz) in sizes.items() if n.endswith((".js", ".wasm")))
    everything = sum(gz for _, gz in sizes.values())
    print("== the page's code, gzipped (-9)")
    for name, (raw, gz) in sizes.items():
        print(f"  {name:22} {raw / 1000:8.1f} kB  {gz / 1000:7.1f} kB gzipped")
    print(f"  program (.js + .wasm): {program / 1000:.1f} kB; every script of the page, "
          f"the worker's included: {scripts / 1000:.1f} kB; budget {CODE_BUDGET_KB} kB: "
          f"{'within' if scripts <= CODE_BUDGET_KB * 1000 else 'OVER'}; with the HTML, "
          f"the style and the manifest: {everything / 1000:.1f} kB")

    # A copy of the page with the floor page beside it; another with a
    # paddle wider than the field, for the ticks; another with the largest
    # background the program reads.
    plain = tempfile.mkdtemp(prefix="rondalin-web-bench-")
    shutil.copytree(folder, plain, dirs_exist_ok=True)
    with open(os.path.join(plain, "floor.html"), "w") as f:
        f.write(FLOOR_PAGE)
    with open(os.path.join(plain, "floor.js"), "w") as f:
        f.write(FLOOR_SCRIPT)
    wide = tempfile.mkdtemp(prefix="rondalin-web-bench-")
    shutil.copytree(folder, wide, dirs_exist_ok=True)
    with open(os.path.join(wide, "paddle.bmp"), "wb") as f:
        f.write(bmp_bytes(filled(611, 14, (230, 160, 20))))
    larges = {}
    for bits in LARGEST_BITS:
        large = tempfile.mkdtemp(prefix="rondalin-web-bench-")
        shutil.copytree(folder, large, dirs_exist_ok=True)
        header, row, rows = largest_picture(bits)
        with open(os.path.join(large, "background.bmp"), "wb") as f:
            f.write(header)
            for _ in range(rows):
                f.write(row)
        larges[bits] = (large, (len(header) + len(row) * rows) / 2**20)
    decoded_mb = 16384 * 4096 * 4 / 2**20

    browser = Chromium()
    samples = ServedFolder(plain)
    # Served cross-origin isolated: the page's clock then counts in steps
    # of a few microseconds rather than of 100 us.
    widened = ServedFolder(wide, isolated=True)
    largest = {(bits, host): ServedFolder(large, host=HOSTS[host])
               for bits, (large, _) in larges.items() for host in HOSTS}
    try:
        connection = Connection(browser.url)
        loads = first_frames(connection, samples.url)
        distant = first_frames(connection, samples.url, DISTANT_MS)
        work, floor_work = tick_work(connection, widened.url)
        small_peak = peak_memory(connection, samples.url)
        large_peaks = {key: [peak_memory(connection, served.url) for _ in range(MEMORY_LOADS)]
                       for key, served in largest.items()}
        connection.close()
    finally:
        samples.stop()
        widened.stop()
        for served in largest.values():
            served.stop()
        browser.stop()
        for made in [wide, plain] + [large for large, _ in larges.values()]:
            shutil.rmtree(made, ignore_errors=True)

    for where, figures in (("on loopback", loads), (f"{DISTANT_MS} ms away", distant)):
        since_start = [a for a, _, _ in figures]
        since_load = [b for _, b, _ in figures]
        floors = [c for _, _, c in figures]
        ratios = [a / c for a, _, c in figures]
        median_ratio = statistics.median(ratios)
        print(f"== first frame, {LOADS} fresh loads from a host {where}")
        print(f"  from the start of navigation: median {statistics.median(since_start):.0f} ms, "
              f"{min(since_start):.0f} to {max(since_start):.0f} ms")
        print(f"  from the load event: median {statistics.median(since_load):.0f} ms, "
              f"{min(since_load):.0f} to {max(since_load):.0f} ms")
        print(f"  the floor (fetch, compile, instantiate the .wasm): median "
              f"{statistics.median(floors):.0f} ms; first frame / floor, load by load: median "
              f"{median_ratio:.2f}, {min(ratios):.2f} to {max(ratios):.2f}; goal "
              f"{FIRST_FRAME_GOAL:.0f}: {'within' if median_ratio <= FIRST_FRAME_GOAL else 'OVER'}")
    print(f"  load average {os.getloadavg()[0]:.1f}")

    median_us = statistics.median(work) * 1000
    p99_us = percentile(work, 0.99) * 1000
    floor_us = statistics.median(floor_work) * 1000
    print(f"== a tick's work in the browser, {len(work)} ticks over {PLAY_S} s")
    print(f"  median {median_us:.1f} us, 99th percentile {p99_us:.1f} us")
    print(f"  the floor (the same rectangles put on a canvas from wasm memory, "
          f"{len(floor_work)} ticks): median {floor_us:.1f} us; tick / floor "
          f"{median_us / floor_us:.2f}")
    if os.access(frame_bench, os.X_OK):
        native = native_frame_us(frame_bench)
        print(f"== beside the native frame ({NATIVE_FRAME}, median of 9)")
        print(f"  native {native:.2f} us; browser tick median / native frame "
              f"{median_us / native:.1f}, 99th percentile / native frame {p99_us / native:.1f}")
    else:
        print(f"== no native frame benchmark at {frame_bench}: build it with "
              "scripts/build.sh build -DRONDALIN_BENCH=ON")

    print("== peak memory of the page's renderer up to the first frame (VmHWM)")
    print(f"  the sample pictures: {small_peak:.0f} MB")
    for bits, (_, file_mb) in larges.items():
        print(f"  a 16384 x 4096 {bits}-bit background ({file_mb:.0f} MB file, {decoded_mb:.0f} MB "
              f"decoded), {MEMORY_LOADS} loads each")
        for host in HOSTS:
            peaks = large_peaks[(bits, host)]
            least, most = min(peaks) - small_peak, max(peaks) - small_peak
            print(f"    from {host}: {min(peaks):.0f} to {max(peaks):.0f} MB; it adds {least:.0f} "
                  f"to {most:.0f} MB = {least / decoded_mb:.2f} to {most / decoded_mb:.2f} x its "
                  f"decoded size; goal {MEMORY_GOAL:.0f}: "
                  f"{'within' if most <= MEMORY_GOAL * decoded_mb else 'OVER'}")


if __name__ == "__main__":
    main()
