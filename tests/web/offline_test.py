#!/usr/bin/env python3
"""The web page with a poor connection and with none, in Debian's Chromium, headless: on a slow
connection it says "Загрузка…" and takes nothing until its core is in; after one visit its
service worker opens it and makes the same bytes as tarvin-cli with the server gone; a new build
replaces the old build's cache; where the page has not been kept, what needs its server says
so in Russian; and a large picture's preview is made off the page's thread.

usage: offline_test.py SITE-DIR TARVIN-CLI [-k NAME]
"""
import functools
import http.server
import io
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import zipfile
from pathlib import Path

from selenium.webdriver.support.ui import WebDriverWait

from page_test import FIXTURES, Browser, Cli, case_arguments, expect_equal, preview_bytes, wait_until_read

HERE = Path(__file__).resolve().parent
STAMP = HERE.parents[1] / "web" / "stamp_offline.cmake"
WORKER = HERE.parents[1] / "web" / "service_worker.js"


class Server:
    """The site on 127.0.0.1 at `port` (0: a free one), answering 404 for the paths in `refused`;
    stop() frees the port, so that another build can be served at the same address."""

    def __init__(self, site, port=0, refused=()):
        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                if self.path.split("?")[0] in refused:
                    self.send_error(404)
                else:
                    super().do_GET()

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=str(site)))
        self.port = self.httpd.server_address[1]
        self.url = f"http://127.0.0.1:{self.port}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def build_of(site):
    return re.search(r'const BUILD = "([0-9a-f]+)"', (Path(site) / "service_worker.js").read_text()).group(1)


def wait_ready(b, timeout=30):
    WebDriverWait(b.driver, timeout).until(lambda d: d.execute_script("return document.body.dataset.ready === '1'"))


def wait_in_control(b):
    # The worker takes the page over once it has every file of the build in its cache.
    WebDriverWait(b.driver, 30).until(
        lambda d: d.execute_script("return navigator.serviceWorker.controller !== null"))


def cache_names(b):
    return b.driver.execute_async_script("const done = arguments[0]; caches.keys().then(done)")


def loading_state(b):
    return b.driver.execute_script("""
        const main = document.querySelector('main');
        return {title: document.getElementById('title').textContent, inert: main.inert,
                phones: [...document.getElementById('phone').options].map(o => o.textContent),
                gridShown: getComputedStyle(document.getElementById('grid')).visibility === 'visible',
                busy: document.body.getAttribute('aria-busy')};""")


def case_slow_connection_says_loading(b, cli, site, work):
    server = Server(site)
    try:
        b.driver.execute_cdp_cmd("Network.enable", {})
        # 150 KB/s and 300 ms: the core's .wasm takes seconds to come.
        b.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 300, "downloadThroughput": 150 * 1024, "uploadThroughput": 150 * 1024})
        b.driver.get(server.url + "#month=2025-02")
        state = loading_state(b)
        assert state == {"title": "Загрузка…", "inert": True, "phones": ["Загрузка…"], "gridShown": False,
                         "busy": "true"}, state
        # A click while loading reaches nothing.
        b.driver.execute_script("document.getElementById('nextMonth').click()")
        wait_ready(b, 60)
        state = loading_state(b)
        assert state["title"].startswith("Февраль 2025") and not state["inert"] and state["gridShown"], state
        assert len(state["phones"]) > 1 and "Загрузка…" not in state["phones"] and state["busy"] is None, state
    finally:
        b.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        server.stop()


def case_works_offline_after_one_visit(b, cli, site, work):
    server = Server(site)
    url = server.url
    b.open(url + "#month=2025-03")
    wait_in_control(b)
    assert cache_names(b) == ["tarvin-" + build_of(site)], cache_names(b)
    # The browser would install it as an app: its manifest read, nothing it lacks.
    manifest = b.driver.execute_cdp_cmd("Page.getAppManifest", {})
    assert manifest["url"] == url + "manifest.webmanifest" and not manifest["errors"], manifest
    errors = b.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
    assert errors == [], errors
    server.stop()
    b.driver.refresh()
    wait_ready(b)
    assert b.el("title").text.startswith("Март 2025"), b.el("title").text
    expect_equal("March 2025 with no connection", b.download("saveGif")[1], cli.month("2025-03"))
    # The calendar file's reader (its own module with the zone database) and the year's worker
    # come from the cache too.
    b.choose_file("icsFile", FIXTURES / "zones.ics")
    assert b.message() == "", b.message()
    ics = ("--ics", str(FIXTURES / "zones.ics"))
    expect_equal("a calendar file with no connection", b.download("saveGif")[1], cli.month("2025-03", *ics))
    # And so does the picture readers' (the same module): a photo behind the calendar.
    b.choose_file("pictureFile", FIXTURES / "cat.jpg")
    assert b.message() == "", b.message()
    photo = ("--background", str(FIXTURES / "cat.jpg"))
    expect_equal("a photo with no connection", b.download("saveGif")[1], cli.month("2025-03", *ics, *photo))
    b.click("undo")
    name, data = b.download("saveYear")
    assert name == "2025.zip", name
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        files = {info.filename: archive.read(info) for info in archive.infolist()}
    wanted = cli.year(2025, *ics)
    assert sorted(files) == sorted(wanted), (sorted(files), sorted(wanted))
    for file_name, content in wanted.items():
        expect_equal(f"the year with no connection, {file_name}", files[file_name], content)


def case_a_new_build_replaces_the_old(b, cli, site, work):
    old, new = work / "old-site", work / "new-site"
    shutil.copytree(site, old)
    shutil.copytree(site, new)
    page = new / "index.html"
    page.write_text(page.read_text(encoding="utf-8").replace("</head>", "<!-- the next build -->\n</head>"),
                    encoding="utf-8")
    subprocess.run(["cmake", f"-DSITE={new}", f"-DWORKER={WORKER}", "-P", str(STAMP)], check=True, capture_output=True)
    assert build_of(new) != build_of(old), "a changed file left the build's hash as it was"
    server = Server(old)
    port = server.port
    b.open(server.url)
    wait_in_control(b)
    assert cache_names(b) == ["tarvin-" + build_of(old)], cache_names(b)
    server.stop()
    server = Server(new, port)
    try:
        # A visit finds the new build; it waits while a page of the old one is open, then takes over.
        b.driver.refresh()
        WebDriverWait(b.driver, 30).until(lambda d: d.execute_async_script(
            "const done = arguments[0]; navigator.serviceWorker.getRegistration().then(r => done(!!r.waiting))"))
        assert "the next build" not in b.driver.page_source, "the new build came while the old page was open"
        # Once no page of the old build is open the new worker takes over; the browser notices the
        # last page gone a moment after it goes, so a page opened at once may still be the old
        # worker's: it is closed and opened again until the new build's cache is the only one.
        def new_build_in_control(d):
            d.get("about:blank")
            time.sleep(0.5)
            d.get(server.url)
            return cache_names(b) == ["tarvin-" + build_of(new)]
        WebDriverWait(b.driver, 60, poll_frequency=1).until(new_build_in_control)
    finally:
        server.stop()
    # With the server gone again, the page is the new build's.
    b.driver.refresh()
    wait_ready(b)
    assert "the next build" in b.driver.page_source, "the old build's page came from the cache"


def case_what_needs_the_server_says_so(b, cli, site, work):
    # A page not kept for use offline (no worker: its host does not serve it) with its server gone.
    server = Server(site, refused=("/service_worker.js",))
    b.open(server.url + "#month=2025-03")
    server.stop()
    b.choose_file("icsFile", FIXTURES / "birthdays.ics")
    text = b.message()
    assert text.startswith("Не удалось прочитать календарь «birthdays.ics»: ") and "нужна связь" in text, text
    assert "undefined" not in text and b.el("icsName").text == "", (text, b.el("icsName").text)
    b.close_message()
    b.choose_file("pictureFile", FIXTURES / "cat.jpg")
    text = b.message()
    assert text.startswith("Не удалось прочитать картинку «cat.jpg»: ") and "нужна связь" in text, text
    assert b.el("pictureName").text == "", b.el("pictureName").text
    b.close_message()
    b.click("saveYear")
    WebDriverWait(b.driver, 10).until(lambda d: b.message() != "")
    assert b.message().startswith("Не удалось сделать файлы года: ") and "undefined" not in b.message(), b.message()
    print(f"    «{text}»")
    # And a page whose core cannot be fetched says so, and stays inert.
    server = Server(site, refused=("/service_worker.js", "/tarvin.wasm"))
    try:
        b.driver.get(server.url)
        WebDriverWait(b.driver, 20).until(lambda d: b.message() != "")
        assert b.message().startswith("Страница не загрузилась: нет связи с её сервером"), b.message()
        state = loading_state(b)
        assert state["inert"] and state["title"] == "" and state["busy"] is None, state
    finally:
        server.stop()


def case_a_large_preview_leaves_the_page_alive(b, cli, site, work):
    server = Server(site)
    try:
        b.open(server.url + "#month=2025-02&screen=1500x1500")
        # The click returns at once, the page says what it does, and its thread stays free.
        took = b.driver.execute_script(
            "const start = performance.now(); document.getElementById('preview').click();"
            "return performance.now() - start")
        assert took < 50, f"the preview held the page for {took:.0f} ms"
        assert b.el("readingText").get_attribute("textContent") == "Подготовка просмотра GIF...", \
            b.el("readingText").get_attribute("textContent")
        assert b.driver.execute_script("return document.querySelector('main').inert"), "the page takes commands"
        wait_until_read(b)
        assert "1500 × 1500" in b.el("previewCaption").text, b.el("previewCaption").text
        expect_equal("the preview of a 1500 x 1500 picture", preview_bytes(b), cli.month("2025-02", "--screen", "1500x1500"))
    finally:
        server.stop()


CASES = [case_slow_connection_says_loading, case_works_offline_after_one_visit, case_a_new_build_replaces_the_old,
         case_what_needs_the_server_says_so, case_a_large_preview_leaves_the_page_alive]


def main():
    args = case_arguments().parse_args()
    failed = 0
    for case in CASES:
        if args.k not in case.__name__:
            continue
        # Each case in a browser of its own: a worker and its cache live in the profile.
        work = Path(tempfile.mkdtemp(prefix="tarvin-offline-"))
        (work / "downloads").mkdir()
        browser = Browser(work / "downloads", work / "profile")
        start = time.time()
        try:
            case(browser, Cli(args.cli, work), Path(args.site), work)
            print(f"ok   {case.__name__} ({time.time() - start:.1f} s)")
        except Exception:
            failed += 1
            print(f"FAIL {case.__name__}")
            traceback.print_exc()
        finally:
            browser.quit()
            shutil.rmtree(work, ignore_errors=True)
    print("offline cases: " + ("all passed" if not failed else f"{failed} failed"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
