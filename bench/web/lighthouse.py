#!/usr/bin/python3
"""Lighthouse's four category scores (performance, accessibility, best
practices, SEO) for the page served from a folder on loopback, in
Lighthouse's mobile profile and in its desktop one, with Debian's chromium;
and under each profile's scores the simulated times its performance score
is made of.

  bench/web/lighthouse.py [WEB_FOLDER]

Lighthouse comes from npm at the version tests/web/package-lock.json pins
(a development dependency there: the tests do not install it), installed
into a scratch folder for the run. A measurement, not a test: its scores
move with the machine's load.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
sys.path.insert(0, os.path.join(root, "tests", "web"))

from served import ServedFolder  # noqa: E402

CATEGORIES = ("performance", "accessibility", "best-practices", "seo")
# What the performance score is made of, as Lighthouse simulates it.
METRICS = ("first-contentful-paint", "largest-contentful-paint", "total-blocking-time",
           "cumulative-layout-shift", "speed-index")
PROFILES = {"mobile": [], "desktop": ["--preset=desktop"]}


def install(into):
    for name in ("package.json", "package-lock.json"):
        shutil.copy(os.path.join(root, "tests", "web", name), into)
    subprocess.run(["npm", "ci", "--no-audit", "--no-fund", "--loglevel=error"], cwd=into,
                   check=True)
    return os.path.join(into, "node_modules", ".bin", "lighthouse")


def scores(lighthouse, url, flags, out):
    env = dict(os.environ, CHROME_PATH=os.environ.get("CHROME_PATH", "/usr/bin/chromium"))
    subprocess.run([lighthouse, url, "--quiet", "--output=json", f"--output-path={out}",
                    "--only-categories=" + ",".join(CATEGORIES),
                    "--chrome-flags=--headless=new --no-sandbox --disable-gpu"] + flags,
                   check=True, env=env)
    with open(out) as f:
        report = json.load(f)
    return ({c: round(report["categories"][c]["score"] * 100) for c in CATEGORIES},
            {m: report["audits"][m]["displayValue"] for m in METRICS})


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                             else os.path.join(root, "build-web", "rondalin-web"))
    scratch = tempfile.mkdtemp(prefix="rondalin-lighthouse-")
    server = None
    try:
        lighthouse = install(scratch)
        server = ServedFolder(folder)
        print(f"{'profile':8} " + " ".join(f"{c:>14}" for c in CATEGORIES))
        for profile, flags in PROFILES.items():
            got, metrics = scores(lighthouse, server.url, flags,
                                  os.path.join(scratch, profile + ".json"))
            print(f"{profile:8} " + " ".join(f"{got[c]:>14}" for c in CATEGORIES))
            print(" " * 9 + ", ".join(f"{m} {v}" for m, v in metrics.items()))
    finally:
        if server:
            server.stop()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
