"""How the page starts: under a strict Content-Security-Policy; with a slow
host, the loading indicator in the space the game then takes; and every way
the start can fail, each ending in its one Polish sentence on the page."""
import os
import pathlib

import game
from game import GameTest, START_UP, wait_until


def setUpModule():
    game.start_browser()


def tearDownModule():
    game.stop_browser()


# What a host serving the page should send (the README's browser section).
STRICT_POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
                 "style-src 'self'; img-src 'self'; object-src 'none'; base-uri 'self'; "
                 "form-action 'none'")

_NOTICE = """(() => {
  const n = document.getElementById('notice');
  const t = document.getElementById('notice-text');
  if (!n || n.hidden || !t || getComputedStyle(t).visibility !== 'visible') return null;
  return {text: t.textContent.trim().replace(/\\s+/g, ' '), classes: n.className,
          loaded: document.readyState === 'complete',
          bar: !document.getElementById('loading').hidden,
          value: document.getElementById('loading').getAttribute('value')};
})()"""

# The sentence for a page whose scripts never ran.
NO_SCRIPTS = "przeglądarka nie uruchomiła skryptów tej strony"


class Loading(GameTest):
    def notice(self):
        return self.page.evaluate(_NOTICE)

    def test_a_strict_content_security_policy_lets_the_game_play(self):
        url = self.serve(self.folder(), {"headers": {"Content-Security-Policy": STRICT_POLICY}}).url
        self.page.navigate(url)
        self.await_first_frame()
        self.press("s", ctrl=True)
        start = self.ball()
        self.await_ball(lambda b: b != start, "the ball did not move under the policy")
        self.assertEqual(self.page.evaluate("window.rondalinLoad.violations"), [],
                         "the policy refused something the page does")

    def test_a_slow_host_shows_the_progress_in_the_game_s_place(self):
        url = self.serve(self.folder(), {"slow": {"Rondalin.wasm": 6}}).url
        self.page.navigate(url)
        below = "document.getElementById('pictures').getBoundingClientRect().top"
        partial = wait_until(
            lambda: (n := self.notice()) and n["bar"] and n["value"] is not None
            and 0 < float(n["value"]) < 1 and n,
            START_UP, lambda _: f"no partial progress shown; notice {self.notice()}")
        self.assertEqual(partial["text"], "Wczytywanie gry…")
        self.assertIsNone(self.page.evaluate("document.getElementById('client')"),
                          "the game's window is there before its code")
        top_while_loading = self.page.evaluate(below)
        self.await_first_frame()
        self.assertIsNone(self.notice(), "the indicator stayed over the game")
        self.assertEqual(self.page.evaluate(below), top_while_loading,
                         "what is below the game moved when the game appeared")

    def test_every_failed_start_says_why(self):
        def without(*names):
            def change(folder):
                for name in names:
                    os.remove(os.path.join(folder, name))
            return change

        def cut(name):
            def change(folder):
                path = pathlib.Path(folder, name)
                path.write_bytes(path.read_bytes()[:path.stat().st_size // 2])
            return change

        def policy(value):
            return {"headers": {"Content-Security-Policy": value}}

        # (case, change to the folder, how the host differs, before the
        # page's scripts, what the sentence names)
        cases = [
            ("the program's script missing", without("Rondalin.js"), None, None,
             "serwer nie wydał pliku Rondalin.js (błąd 404)"),
            ("a module sent as text", None, {"types": {"page.js": "text/plain"}}, None,
             "wysłał plik page.js jako text/plain"),
            ("the code missing", without("Rondalin.wasm"), None, None,
             "serwer nie wydał pliku Rondalin.wasm (błąd 404)"),
            ("the code refused", None, {"statuses": {"Rondalin.wasm": 403}}, None,
             "serwer nie wydał pliku Rondalin.wasm (błąd 403)"),
            ("the code cut short", cut("Rondalin.wasm"), None, None,
             "plik Rondalin.wasm dotarł uszkodzony lub niepełny"),
            ("a policy without wasm-unsafe-eval", None,
             policy("default-src 'self'; style-src 'self'"), None, "'wasm-unsafe-eval'"),
            ("a sandbox without the page's own origin", None, policy("sandbox allow-scripts"),
             None, "allow-same-origin"),
            ("no WebAssembly", None, None, "delete globalThis.WebAssembly;",
             "nie obsługuje WebAssembly"),
            ("a sandbox without scripts", None, policy("sandbox"), None, NO_SCRIPTS),
            ("scripts forbidden by a policy", None, policy("script-src 'none'"), None,
             NO_SCRIPTS),
            ("the start script missing", without("boot.js"), None, None, NO_SCRIPTS),
        ]
        for case, change, host, before, named in cases:
            with self.subTest(case):
                folder = self.folder()
                if change:
                    change(folder)
                url = self.serve(folder, host).url
                script = None
                if before:
                    script = self.page.add_script_before_page(before)
                try:
                    self.page.navigate(url)
                    self.assert_says(named)
                finally:
                    if script:
                        self.page.remove_script_before_page(script)
                    self.page.navigate("about:blank")
                    # The failure's own console lines are expected here.
                    self.page.console()

    @game.chromium_only("Firefox plays the page from a file")
    def test_a_page_opened_from_a_file_says_to_serve_it(self):
        self.page.navigate(pathlib.Path(self.folder(), "index.html").as_uri())
        self.assert_says("otwarta z pliku na dysku")
        self.page.console()

    def test_firefox_plays_the_page_opened_from_a_file(self):
        if not game.on_firefox():
            self.skipTest("Firefox only: Chromium fetches nothing of a page from a file")
        self.page.navigate(pathlib.Path(self.folder(), "index.html").as_uri())
        self.await_first_frame()
        self.press("s", ctrl=True)
        start = self.ball()
        self.await_ball(lambda b: b != start, "the ball did not move in the page from a file")
        self.assertIsNone(self.notice(), "a sentence showed over the game")

    def assert_says(self, named):
        # The page's scripts have had their chance once it has loaded.
        shown = wait_until(
            lambda: (n := self.notice()) and n["loaded"] and (
                "failed" in n["classes"] or "unstarted" in n["classes"]) and n,
            START_UP, lambda _: f"no sentence on the page; notice {self.notice()}, "
                                f"status {self.status()}")
        text = shown["text"]
        self.assertIn(named, text)
        self.assertTrue(text.startswith("Gra nie ruszyła") and text.endswith(".")
                        and text.count(". ") == 0, f"not one sentence: {text!r}")
        self.assertFalse(shown["bar"], "the loading indicator stayed beside the sentence")
        self.assertNotIn("Aborted", self.page.evaluate("document.body.innerText"))
        shown_window = self.page.evaluate(
            "!!document.querySelector('.window:not(.hidden)')")
        self.assertFalse(shown_window, "a game window showed after a failed start")


if __name__ == "__main__":
    import unittest
    unittest.main()
