"""The page as an app: after one visit it loads and plays with its host
gone; a new build served in its place replaces the kept one; Chromium finds
it installable."""
import os
import re

import game
from game import GameTest, START_UP, samples_but, wait_until
from large import RECORD_FETCHES, Bands, every_part
from cdp import Page

# Opening a cache the worker has just dropped makes it again, empty, and
# it then stays: only caches that hold something are counted as kept.
_KEPT = """(async () => {
  const names = (await caches.keys()).filter((n) => n.startsWith('rondalin-'));
  const kept = {};
  for (const name of names) {
    const files = (await (await caches.open(name)).keys()).map(
      (r) => new URL(r.url).pathname.replace(/^\\//, ''));
    if (files.length > 0) {
      kept[name] = files;
    }
  }
  const worker = (await navigator.serviceWorker.getRegistration()) || null;
  return {kept, active: !!(worker && worker.active && worker.active.state === 'activated')};
})()"""


def setUpModule():
    game.start_browser()


def tearDownModule():
    game.stop_browser()


def build_of(folder):
    with open(os.path.join(folder, "sw.js"), encoding="utf-8") as f:
        return re.search(r"const BUILD = '([0-9a-f]+)'", f.read()).group(1)


def replace_in(path, old, new):
    with open(path, encoding="utf-8") as f:
        text = f.read().replace(old, new)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class Offline(GameTest):
    def visit(self, host=None, pictures=None):
        """A first visit to a copy of the built page (with these pictures,
        the samples by default), served by the host given: its folder, its
        server and what the worker keeps of it."""
        folder = self.folder(pictures)
        server = self.serve(folder, host)
        self.page.navigate(server.url)
        self.await_first_frame()
        return folder, server, self.await_kept(build_of(folder))

    def await_kept(self, build):
        """Waits until the worker is active and keeps this build's files, and
        only those; gives the names it keeps."""
        cache = f"rondalin-{build}"
        return wait_until(
            lambda: (k := self.page.evaluate(_KEPT)) and k["active"] and
            list(k["kept"]) == [cache] and k["kept"][cache],
            START_UP, lambda _: f"the worker did not keep build {build}: "
                                f"{self.page.evaluate(_KEPT)}")

    def reload(self, server):
        self.page.navigate(server.url)

    def play_a_little(self):
        self.await_first_frame()
        self.press("s", ctrl=True)
        start = self.ball()
        self.await_ball(lambda b: b != start, "the ball did not move")

    def test_after_one_visit_the_game_plays_with_the_host_gone(self):
        # Also from a host that says not to store what it sends, as the
        # README asks of a host of large pictures (here, of every file).
        for name, host in (("a plain host", None),
                           ("a host that sends no-store", {"headers": {"Cache-Control": "no-store"}})):
            with self.subTest(name):
                # Each host has an origin of its own, and so a worker of its own.
                _, server, kept = self.visit(host)
                for kept_name in ("./", "index.html", "Rondalin.js", "Rondalin.wasm", "boot.js",
                                  "page.js", "background.bmp", "ball.bmp", "paddle.bmp",
                                  "manifest.webmanifest"):
                    self.assertIn(kept_name if kept_name != "./" else "", kept,
                                  f"{kept_name} is not kept")
                server.stop()
                self.reload(server)
                wait_until(lambda: self.page.evaluate("document.readyState") == "complete",
                           START_UP, "the page did not load again with its host gone")
                self.play_a_little()

    def test_a_large_background_from_a_host_of_parts_on_later_visits(self):
        data = Bands().bmp()
        _, server, _ = self.visit({"parts": "served"}, samples_but(background=data))
        self.page.add_script_before_page(RECORD_FETCHES)
        parts_in_turn = every_part(len(data))
        # Online the worker answers every request, and Firefox reports a
        # download the page lets go through it: the page lets none go. The
        # kept copy is the whole file, whatever part is asked for: with the
        # host gone the page takes it from the answer to its first request.
        for visit, expected in (("online", parts_in_turn), ("offline", parts_in_turn[:1])):
            with self.subTest(visit):
                if visit == "offline":
                    server.stop()
                self.reload(server)
                self.await_frame_of((Bands(), self.pictures["ball.bmp"], self.pictures["paddle.bmp"]),
                                    "no frame of the large background")
                asked = [r for n, r in self.page.evaluate("window.fetches") if n == "background.bmp"]
                self.assertEqual(asked, expected)

    def test_a_new_build_replaces_the_kept_one(self):
        folder, server, _ = self.visit()
        old = build_of(folder)
        # A new build: a page that differs, and a worker named for it.
        page = os.path.join(folder, "index.html")
        replace_in(page, "</head>", '<meta name="build" content="second">\n</head>')
        new = "0123456789abcdef"
        worker = os.path.join(folder, "sw.js")
        replace_in(worker, old, new)
        # Newer to the server's second-long clock than what it served.
        later = os.stat(worker).st_mtime + 10
        for path in (page, worker):
            os.utime(path, (later, later))
        self.reload(server)
        self.await_kept(new)
        # Offline, the page is the new build's.
        server.stop()
        self.reload(server)
        wait_until(lambda: self.page.evaluate("!!document.querySelector('meta[name=build]')"),
                   START_UP, "offline, the page is not the new build's")
        self.play_a_little()

    def test_a_request_the_host_cannot_answer_makes_no_dropped_cache_again(self):
        # What a newer build's worker leaves when it has dropped this one's
        # cache, and a request the old worker still answers then fails.
        folder, server, _ = self.visit()
        cache = f"rondalin-{build_of(folder)}"
        server.stop()
        seen = self.page.evaluate(f"""(async () => {{
          await caches.delete('{cache}');
          let failed = false;
          try {{
            await fetch('ball.bmp', {{cache: 'no-store'}});
          }} catch (e) {{
            failed = true;
          }}
          return {{failed, again: await caches.has('{cache}')}};
        }})()""")
        self.assertEqual(seen, {"failed": True, "again": False},
                         "a failed request made the dropped cache again")
        # The failed request is reported as such (Firefox logs it), and
        # before a line the page writes after it.
        self.page.evaluate("console.info('after the failed request')")
        lines = []
        wait_until(lambda: lines.extend(self.page.console()) or
                   any("after the failed request" in line for line in lines),
                   START_UP, lambda _: f"the page's line never came: {lines}")
        unexpected = [line for line in lines
                      if line.startswith(("error", "exception")) and "ball.bmp" not in line]
        self.assertEqual(unexpected, [], "the page reported more than the failed request")

    @game.chromium_only("the installability check is Chromium's")
    def test_chromium_finds_it_installable(self):
        # Not in a browser context of its own: nothing installs from one.
        connection = self.page.connection
        self.page.close()
        self.page = Page(connection, self.width, self.height, own_context=False)
        self.start_on_samples()
        self.await_kept(build_of(game.BUILT))
        manifest = self.page.send("Page.getAppManifest")
        self.assertEqual(manifest.get("errors"), [], f"the manifest has errors: {manifest}")
        errors = self.page.send("Page.getInstallabilityErrors")["installabilityErrors"]
        self.assertEqual(errors, [], "Chromium would not install the page")


if __name__ == "__main__":
    import unittest
    unittest.main()
