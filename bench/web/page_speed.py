#!/usr/bin/env python3
"""How fast the web page is in Debian's Chromium, headless, beside the desktop's tarvin-cli for
the same work: the page opened to its first picture, a change repainted (T300 and 240 x 320),
a year's ZIP, and the size of the page's files. Each figure is the median of several runs.
Then what a first visit costs, beside its goals: the bytes fetched before the first picture, the
time to it with nothing in the browser's caches, Lighthouse's four scores (its mobile run, on
Debian's Chromium) and axe-core's count of accessibility violations.

usage: page_speed.py SITE-DIR TARVIN-CLI
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "web"))
from page_test import Browser, Server  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
NPM = ROOT / "build-web" / "npm" / "node_modules"

RUNS = 7

# One role colour changed through the page's own control, and the time until the page has
# drawn the new picture (the handler repaints before it returns).
CHANGE = """
const input = document.getElementById('role0');
const times = [];
for (let i = 0; i < arguments[0]; i++) {
  input.value = i % 2 ? '#ff0000' : '#000000';
  const start = performance.now();
  input.dispatchEvent(new Event('change'));
  times.push(performance.now() - start);
}
return times;
"""

# The year's files are made off the page's thread: the time until the page, busy meanwhile,
# has the ZIP.
YEAR = """
const done = arguments[0];
const start = performance.now();
document.getElementById('saveYear').click();
const wait = () => document.body.hasAttribute('aria-busy') ? setTimeout(wait, 1) : done(performance.now() - start);
wait();
"""


def cli_seconds(cli, *args):
    with tempfile.TemporaryDirectory() as folder:
        times = []
        for _ in range(RUNS):
            start = time.perf_counter()
            subprocess.run([cli, *args], cwd=folder, check=True, capture_output=True)
            times.append(time.perf_counter() - start)
    return statistics.median(times) * 1000


# Every byte the page had fetched when its first picture was drawn: the address itself and each
# file, headers included.
FETCHED = """
const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
return entries.reduce((sum, e) => sum + e.transferSize, 0);
"""


def first_visit(server, work):
    """The bytes fetched before the first picture and the time to it, in a browser of its own
    with nothing cached."""
    browser = Browser(work / "downloads", work / "first-visit-profile")
    try:
        browser.open(server.url)
        return (browser.driver.execute_script(FETCHED),
                browser.driver.execute_script("return Number(document.body.dataset.readyMs)"))
    finally:
        browser.quit()


def axe_violations(server, work):
    """axe-core's violations on the page as it opens, rule by rule."""
    browser = Browser(work / "downloads", work / "axe-profile")
    try:
        browser.open(server.url)
        browser.driver.execute_script((NPM / "axe-core" / "axe.min.js").read_text(encoding="utf-8"))
        return browser.driver.execute_async_script(
            "const done = arguments[0];"
            "axe.run(document).then(r => done(r.violations.map(v => [v.id, v.nodes.length])))")
    finally:
        browser.quit()


LIGHTHOUSE_RUNS = 3


def lighthouse(server, work):
    """Lighthouse's mobile run (its default: a phone's screen, a slow 4G connection and CPU,
    simulated) on Debian's Chromium: the four scores out of 100, each the median of a few runs
    (its CPU figures follow how busy the machine is)."""
    runs = [lighthouse_run(server, work) for _ in range(LIGHTHOUSE_RUNS)]
    return {name: statistics.median(run[name] for run in runs) for name in runs[0]}


def lighthouse_run(server, work):
    report = work / "lighthouse.json"
    subprocess.run(["node", str(NPM / "lighthouse" / "cli" / "index.js"), server.url, "--quiet", "--output=json",
                    f"--output-path={report}", "--chrome-flags=--headless --no-sandbox --disable-gpu",
                    "--only-categories=performance,accessibility,best-practices,seo"],
                   check=True, env={**os.environ, "CHROME_PATH": "/usr/bin/chromium"}, capture_output=True)
    categories = json.loads(report.read_text(encoding="utf-8"))["categories"]
    return {name: round(category["score"] * 100) for name, category in categories.items()}


def main():
    site, cli = Path(sys.argv[1]), str(Path(sys.argv[2]).resolve())
    work = Path(tempfile.mkdtemp(prefix="tarvin-web-bench-"))
    (work / "downloads").mkdir()
    server = Server(site)
    fetched, first_ms = first_visit(server, work)
    scores = lighthouse(server, work)
    violations = axe_violations(server, work)
    browser = Browser(work / "downloads", work / "profile")
    try:
        opened = []
        for _ in range(RUNS):
            browser.open(server.url + "#month=2025-02")
            opened.append(browser.driver.execute_script("return Number(document.body.dataset.readyMs)"))
        browser.driver.execute_script(CHANGE, 40)  # the engine's optimising tier takes over first
        t300 = statistics.median(browser.driver.execute_script(CHANGE, 20))
        browser.open(server.url + "#month=2025-02&screen=240x320")
        browser.driver.execute_script(CHANGE, 40)
        large = statistics.median(browser.driver.execute_script(CHANGE, 20))
        browser.open(server.url + "#month=2025-02")
        year = statistics.median([browser.driver.execute_async_script(YEAR) for _ in range(RUNS)])
    finally:
        browser.quit()
        server.stop()
    size = sum(p.stat().st_size for p in site.iterdir() if p.is_file())
    one_month = cli_seconds(cli, "2025-02")
    rows = [
        ("page opened -> first picture", statistics.median(opened), one_month, "< 1000 ms",
         "tarvin-cli, one month, process"),
        ("a change repainted, T300", t300, one_month, "< 16 ms", "tarvin-cli, one month, process"),
        ("a change repainted, 240x320", large, cli_seconds(cli, "2025-02", "--screen", "240x320"), "< 50 ms",
         "tarvin-cli, one 240x320 month, process"),
        ("year ZIP, twelve GIFs", year, cli_seconds(cli, "2025"), "< 500 ms", "tarvin-cli, twelve files"),
    ]
    print(f"{'figure':32} {'page, ms':>10} {'desktop, ms':>12}  goal       desktop figure")
    for name, page, desktop, goal, peer in rows:
        print(f"{name:32} {page:10.1f} {desktop:12.1f}  {goal:10} {peer}")
    print(f"{'the page files':32} {size / 1024:9.0f} KiB {'':12}  <= 2048 KiB")
    print()
    print(f"{'a first visit':32} {'page':>10}  goal")
    print(f"{'bytes before the first picture':32} {fetched:10d}  <= 1000000")
    print(f"{'first picture, nothing cached':32} {first_ms:7.1f} ms  < 300 ms")
    for name, goal in (("performance", "100"), ("accessibility", ""), ("best-practices", ""), ("seo", "")):
        print(f"{'Lighthouse ' + name:32} {scores[name]:10.0f}  {goal}")
    print(f"{'axe-core violations':32} {len(violations):10d}  {'0' if not violations else violations}")


if __name__ == "__main__":
    main()
