"""Debian's Firefox (firefox-esr), headless, in a fresh profile, for one
test run, with its Remote Agent speaking WebDriver BiDi on loopback.

The port is picked by the browser itself and read from the file it writes
into the profile; the browser is stopped by its own process group, and its
profile removed.
"""
import json
import os

from launched import Launched

FIREFOX = "/usr/bin/firefox-esr"

# Offline and quiet: no first-run pages, no telemetry, updates, safe
# browsing, remote settings or captive-portal checks reaching out to the
# network, and timers kept at their pace in a tab nobody looks at.
PREFERENCES = {
    "app.normandy.enabled": False,
    "app.update.auto": False,
    "app.update.disabledForTesting": True,
    "browser.aboutwelcome.enabled": False,
    "browser.newtabpage.enabled": False,
    "browser.region.network.url": "",
    "browser.region.update.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "browser.sessionstore.resume_from_crash": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage": "about:blank",
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.tabs.warnOnClose": False,
    "browser.topsites.contile.enabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "dom.timeout.enable_budget_timer_throttling": False,
    "extensions.blocklist.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "extensions.update.enabled": False,
    "media.gmp-manager.updateEnabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.http.speculative-parallel-limit": 0,
    "network.prefetch-next": False,
    "services.settings.server": "data:,",
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "toolkit.telemetry.server": "",
    # A desktop's mouse (CSS's pointer: fine, hover: hover): headless, the
    # page would see no pointer at all.
    "ui.primaryPointerCapabilities": 6,
    "ui.allPointerCapabilities": 6,
}


def _endpoint(text):
    server = json.loads(text)  # a half-written file fails here
    return f"ws://{server['ws_host']}:{server['ws_port']}/session"


# A phone's or a tablet's screen: a finger is the one pointer (CSS's
# pointer: coarse, hover: none) and the page sees touch points. Firefox
# reads this only as it starts.
TOUCH_SCREEN = {
    "ui.primaryPointerCapabilities": 1,  # coarse, no hover
    "ui.allPointerCapabilities": 1,
    "dom.w3c_touch_events.enabled": 1,
    "dom.maxtouchpoints.testing.value": 1,
}


class Firefox(Launched):
    name = "firefox"

    def __init__(self, touch_screen=False):
        super().__init__(FIREFOX, "rondalin-firefox-")
        self.touch_screen = touch_screen
        preferences = dict(PREFERENCES, **(TOUCH_SCREEN if touch_screen else {}))
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in preferences.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        # Its caches and whatever it keeps beside the profile stay in the
        # profile's folder too; headless, it needs no display.
        env = dict(os.environ, HOME=self.profile, XDG_CACHE_HOME=self.profile,
                   MOZ_CRASHREPORTER_DISABLE="1")
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        self.launch([FIREFOX, "--headless", "--no-remote", "--profile", self.profile,
                     "--remote-debugging-port=0", "--remote-allow-hosts=127.0.0.1",
                     "about:blank"], env=env)
        self.url = self.await_file("WebDriverBiDiServer.json", _endpoint, 90,
                                   "opened its WebDriver BiDi port")
