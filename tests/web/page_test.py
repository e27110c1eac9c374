#!/usr/bin/env python3
"""The web page in Debian's Chromium, headless, used as a person uses it: clicks, keys, file
choosers and downloads. Every file the page downloads must equal tarvin-cli's bytes for the
same month, phone, colours, marks and date sources; bad input must leave the picture and the
undo history as they were, with a Russian message. Also checks that the page asks the server
for nothing but its own files.

usage: page_test.py SITE-DIR TARVIN-CLI [-k NAME]
"""
import argparse
import functools
import http.server
import io
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import zipfile
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

HERE = Path(__file__).resolve().parent
FIXTURES = HERE / "fixtures"
CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  "--window-size=1280,1000"]


class Server:
    """The site on 127.0.0.1 with a free port; remembers every path asked for."""

    def __init__(self, site):
        self.requests = []
        outer = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                outer.requests.append(self.path)

        handler = functools.partial(Handler, directory=str(site))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()


class Browser:
    """Chromium with its own profile and download folder."""

    def __init__(self, downloads, profile):
        self.downloads = Path(downloads)
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS + [f"--user-data-dir={profile}"]:
            options.add_argument(flag)
        options.add_experimental_option("prefs", {"download.default_directory": str(self.downloads),
                                                  "download.prompt_for_download": False})
        service = Service(executable_path="/usr/bin/chromedriver")
        self.driver = webdriver.Chrome(options=options, service=service)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": str(self.downloads)})

    def open(self, url):
        self.driver.get("about:blank")
        self.driver.get(url)
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script("return document.body.dataset.ready === '1'"))

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def click(self, element_id):
        self.el(element_id).click()

    def choose_file(self, input_id, path, wait=True):
        # The chooser's input sits inside its label; a person clicks the label and picks a file.
        self.driver.execute_script("arguments[0].style.display = 'block'", self.el(input_id))
        self.el(input_id).send_keys(str(path))
        self.driver.execute_script("arguments[0].style.display = ''", self.el(input_id))
        time.sleep(0.3)
        if wait:
            wait_until_read(self)

    def pick_color(self, input_id, rgb_hex):
        # A colour chooser's answer, as the browser's own dialog gives it.
        self.driver.execute_script(
            "arguments[0].value = arguments[1]; arguments[0].dispatchEvent(new Event('change'))",
            self.el(input_id), rgb_hex)

    def select_phone(self, name):
        self.driver.execute_script(
            "const s = arguments[0]; s.value = arguments[1]; s.dispatchEvent(new Event('change'))",
            self.el("phone"), name)

    def download(self, button_id, timeout=20):
        """Clicks a button and returns (name, bytes) of the file it downloads."""
        for old in self.downloads.iterdir():
            old.unlink()
        self.click(button_id)
        deadline = time.time() + timeout
        while time.time() < deadline:
            done = [p for p in self.downloads.iterdir() if not p.name.endswith((".crdownload", ".tmp"))]
            if done:
                time.sleep(0.1)
                return done[0].name, done[0].read_bytes()
            time.sleep(0.05)
        raise AssertionError(f"{button_id}: nothing was downloaded")

    def message(self):
        box = self.el("message")
        return self.el("messageText").text if box.is_displayed() else ""

    def close_message(self):
        if self.el("message").is_displayed():
            self.click("messageClose")

    def undo_title(self):
        return self.el("undo").text, self.el("redo").text

    def picture(self):
        return self.driver.execute_script("return document.getElementById('picture').toDataURL()")

    def quit(self):
        self.driver.quit()


class Cli:
    def __init__(self, program, work):
        self.program = program
        self.work = Path(work)

    def month(self, *args):
        out = self.work / "cli-out"
        subprocess.run([self.program, *args, "-o", str(out)], check=True, capture_output=True)
        return out.read_bytes()

    def year(self, year, *args):
        folder = self.work / f"cli-year-{year}"
        shutil.rmtree(folder, ignore_errors=True)
        subprocess.run([self.program, str(year), "--out-dir", str(folder), *args], check=True, capture_output=True)
        return {p.name: p.read_bytes() for p in folder.iterdir()}


def expect_equal(what, got, wanted):
    if got != wanted:
        raise AssertionError(f"{what}: {len(got)} bytes from the page differ from tarvin-cli's {len(wanted)}")


# Each case drives the page from a freshly opened address and compares with tarvin-cli.
def case_t300_month_gif(b, cli, url):
    b.open(url + "#month=2025-02")
    name, data = b.download("saveGif")
    assert name == "фев-2025.gif", name
    expect_equal("T300 February 2025", data, cli.month("2025-02"))
    # Another phone, named in the link as --phone names it.
    b.open(url + "#month=2025-02&phone=sony-ericsson-t610")
    assert b.el("phone").get_attribute("value").startswith("Sony Ericsson T610"), b.el("phone").get_attribute("value")
    expect_equal("T610 February 2025", b.download("saveGif")[1], cli.month("2025-02", "--phone", "t610"))


def case_navigation_png(b, cli, url):
    b.open(url + "#month=2025-02")
    for button in ("nextMonth", "nextMonth", "prevYear", "nextYear", "prevYear"):
        b.click(button)
    assert b.el("title").text.startswith("Апрель 2024"), b.el("title").text
    for button, opening in (("help", "Работа с программой:"), ("about", "Программа генерирует календарь")):
        b.click(button)
        assert b.message().startswith(opening), b.message()
        b.close_message()
    name, data = b.download("savePng")
    assert name == "апр-2024.png", name
    expect_equal("April 2024 PNG", data, cli.month("2024-04", "--format", "png"))


def case_phone_and_days_off(b, cli, url):
    b.open(url + "#month=2024-12")
    b.select_phone("Sony Ericsson K750 / W800")
    b.click("holidays")
    _, data = b.download("saveGif")
    expect_equal("K750 December 2024 with days off", data, cli.month("2024-12", "--phone", "k750", "--holidays", "ru"))


def case_other_screen(b, cli, url):
    b.open(url + "#month=2026-05")
    b.select_phone("")
    for field, value in (("screenWidth", "240"), ("screenHeight", "320")):
        b.el(field).clear()
        b.el(field).send_keys(value)
    b.click("applySize")
    _, data = b.download("savePng")
    expect_equal("240x320 May 2026 PNG", data, cli.month("2026-05", "--screen", "240x320", "--format", "png"))
    _, data = b.download("saveGif")
    expect_equal("240x320 May 2026 GIF", data, cli.month("2026-05", "--screen", "240x320"))
    # A size typed by hand has no display known: the preview is the GIF as saved, and says so.
    b.click("preview")
    caption = b.el("previewCaption").text
    assert "240 × 320" in caption and "неизвестен" in caption, caption
    expect_equal("the preview of a size typed by hand", preview_bytes(b), data)


def case_scheme_and_marks_files(b, cli, url):
    b.open(url + "#month=2025-05")
    b.choose_file("colorsFile", FIXTURES / "scheme.tvc")
    b.choose_file("marksFile", FIXTURES / "marks.tvd")
    assert b.message() == "", b.message()
    _, data = b.download("saveGif")
    expect_equal("May 2025 with scheme and marks", data,
                 cli.month("2025-05", "--scheme", str(FIXTURES / "scheme.tvc"), "--marks", str(FIXTURES / "marks.tvd")))
    # The link keeps it all: a new page opened from it makes the same file.
    link = b.driver.current_url
    b.open(url + "#month=2020-01")
    b.open(link)
    _, again = b.download("saveGif")
    expect_equal("the same picture from its link", again, data)
    # And the colours and marks saved from the page load back into tarvin-cli.
    name, tvc = b.download("saveColors")
    assert name == "цвета.tvc", name
    (cli.work / "saved.tvc").write_bytes(tvc)
    name, tvd = b.download("saveMarks")
    assert name == "Май.tvd", name
    (cli.work / "saved.tvd").write_bytes(tvd)
    expect_equal("the saved colours and marks", data,
                 cli.month("2025-05", "--scheme", str(cli.work / "saved.tvc"), "--marks", str(cli.work / "saved.tvd")))


def preview_bytes(b):
    return bytes(b.driver.execute_async_script(
        "const done = arguments[0];"
        "fetch(document.getElementById('previewImage').src).then(r => r.arrayBuffer())"
        ".then(buffer => done(Array.from(new Uint8Array(buffer))))"))


def case_preview_as_the_phone_shows(b, cli, url):
    b.open(url + "#month=2025-02&phone=sony-ericsson-t610")
    b.click("preview")
    assert b.el("previewCaption").text == "На экране телефона", b.el("previewCaption").text
    expect_equal("the preview as the T610 shows it", preview_bytes(b),
                 cli.month("2025-02", "--phone", "t610", "--as-phone", "--format", "png"))
    assert b.el("report").text != "", "the preview says nothing about the colours"


def case_calendar_file(b, cli, url):
    b.open(url + "#month=2025-03")
    b.choose_file("icsFile", FIXTURES / "birthdays.ics")
    _, data = b.download("saveGif")
    expect_equal("March 2025 with an .ics", data, cli.month("2025-03", "--ics", str(FIXTURES / "birthdays.ics")))


def case_calendar_file_in_a_further_year(b, cli, url):
    # The file is read for each year as it is first shown, and its days stay in the grid too.
    b.open(url + "#month=2025-03")
    b.choose_file("icsFile", FIXTURES / "birthdays.ics")
    b.click("nextYear")
    wait_until_read(b)
    assert b.el("title").text.startswith("Март 2026"), b.el("title").text
    assert b.el("icsName").text == "birthdays.ics", b.el("icsName").text
    _, data = b.download("saveGif")
    expect_equal("March 2026 with an .ics chosen in 2025", data, cli.month("2026-03", "--ics", str(FIXTURES / "birthdays.ics")))


def case_calendar_zones_by_name(b, cli, url):
    # TZIDs of the zone database with no VTIMEZONE in the file (New York, and Kiev by the name
    # it had before Kyiv) are read in the zone they name, as on the desktop, with no warning.
    b.open(url + "#month=2025-03")
    b.choose_file("icsFile", FIXTURES / "zones.ics")
    assert b.message() == "", b.message()
    _, data = b.download("saveGif")
    expect_equal("March 2025 with zoned times", data, cli.month("2025-03", "--ics", str(FIXTURES / "zones.ics")))


def long_calendar(events):
    """A calendar whose reading takes seconds: monthly rules from 1900, the year's last weekday."""
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Tarvin tests//RU"]
    for i in range(events):
        lines += ["BEGIN:VEVENT", f"UID:long-{i}@tests", "DTSTAMP:20250101T000000Z",
                  f"DTSTART:1900{i % 12 + 1:02d}{i % 28 + 1:02d}T100000",
                  "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", f"SUMMARY:r {i}", "END:VEVENT"]
    return "\r\n".join(lines + ["END:VCALENDAR", ""])


def wait_until_read(b, timeout=60):
    # The page is busy from a file's choice until what it read is shown.
    WebDriverWait(b.driver, timeout).until(lambda d: d.execute_script("return !document.body.hasAttribute('aria-busy')"))


def case_long_read_cancelled(b, cli, url):
    b.open(url + "#month=2025-03")
    b.pick_color("role0", "#ff0000")
    before = (b.picture(), b.undo_title(), b.download("saveGif")[1])
    long_file = cli.work / "long.ics"
    long_file.write_text(long_calendar(60000), encoding="utf-8")
    b.choose_file("icsFile", long_file, wait=False)
    WebDriverWait(b.driver, 10).until(lambda d: b.el("reading").is_displayed())
    assert b.el("readingText").text == "Чтение календаря «long.ics»...", b.el("readingText").text
    b.click("readCancel")
    assert not b.el("reading").is_displayed(), "the notice stays after Отмена"
    time.sleep(0.5)
    assert b.message() == "" and b.el("icsName").text == "", (b.message(), b.el("icsName").text)
    if (b.picture(), b.undo_title(), b.download("saveGif")[1]) != before:
        raise AssertionError("a cancelled read changed the picture or the undo history")
    b.click("nextMonth")
    assert b.el("title").text.startswith("Апрель 2025"), "the page takes no command after Отмена"


def case_days_off_in_the_grid(b, cli, url):
    # The grid shows the days off the picture has: 2 January 2026 (a Friday) as a Sunday is.
    def background(day):
        return b.driver.execute_script(
            "return [...document.querySelectorAll('#grid .day')].find(c => c.textContent === arguments[0])"
            ".style.background", str(day))
    b.open(url + "#month=2026-01")
    assert background(2) == background(13) != background(4), (background(2), background(13), background(4))
    b.click("holidays")
    assert background(2) == background(4) != background(13), (background(2), background(13), background(4))


def case_year_zip(b, cli, url):
    b.open(url + "#month=2025-06&holidays=ru")
    name, data = b.download("saveYear")
    assert name == "2025.zip", name
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        files = {info.filename: archive.read(info) for info in archive.infolist()}
    wanted = cli.year(2025, "--holidays", "ru")
    assert sorted(files) == sorted(wanted), (sorted(files), sorted(wanted))
    for file_name, content in wanted.items():
        expect_equal(f"year ZIP {file_name}", files[file_name], content)


def case_undo_redo_and_keys(b, cli, url):
    b.open(url + "#month=2025-02")
    _, plain = b.download("saveGif")
    b.pick_color("role0", "#ff0000")  # «цифры»
    _, red = b.download("saveGif")
    (cli.work / "red.tvc").write_text("[colors]\ncolor1=clRed\n")
    expect_equal("digits in red", red, cli.month("2025-02", "--scheme", str(cli.work / "red.tvc")))
    b.click("undo")
    expect_equal("after Отменить", b.download("saveGif")[1], plain)
    b.click("redo")
    expect_equal("after Повторить", b.download("saveGif")[1], red)
    body = b.driver.find_element(By.TAG_NAME, "body")
    body.send_keys(Keys.CONTROL, "z")
    expect_equal("after Ctrl+Z", b.download("saveGif")[1], plain)
    body.send_keys(Keys.CONTROL, Keys.SHIFT, "z")
    expect_equal("after Ctrl+Shift+Z", b.download("saveGif")[1], red)
    body.send_keys(Keys.CONTROL, "z")
    body.send_keys(Keys.CONTROL, "y")
    expect_equal("after Ctrl+Y", b.download("saveGif")[1], red)
    # The arrow keys in the grid: day 1, a week on, a day on: the 9th takes the mark.
    b.click("cell" + str(first_cell(b)))
    grid = b.el("grid")
    grid.send_keys(Keys.ARROW_RIGHT)
    grid.send_keys(Keys.ARROW_DOWN)
    b.pick_color("markBack", "#00ff00")
    (cli.work / "day9.tvd").write_text("[date]\nmonth=2\n[backcolors]\nbcolorDAY9=clLime\n")
    expect_equal("day 9 marked from the keyboard", b.download("saveGif")[1],
                 cli.month("2025-02", "--scheme", str(cli.work / "red.tvc"), "--marks", str(cli.work / "day9.tvd")))


def case_phone_and_days_off_are_steps(b, cli, url):
    b.open(url + "#month=2024-12")
    _, plain = b.download("saveGif")
    b.select_phone("Sony Ericsson K750 / W800")
    b.click("holidays")
    assert b.el("undo").text == "Отменить: отметка праздников", b.el("undo").text
    k750 = cli.month("2024-12", "--phone", "k750")
    b.click("undo")
    assert not b.el("holidays").is_selected(), "the days off stay ticked after Отменить"
    expect_equal("the days off taken back", b.download("saveGif")[1], k750)
    b.click("undo")
    assert b.el("phone").get_attribute("value").startswith("Sony Ericsson T300"), b.el("phone").get_attribute("value")
    expect_equal("the phone taken back", b.download("saveGif")[1], plain)
    assert b.el("undo").text == "Отменить" and not b.el("undo").is_enabled(), b.el("undo").text
    b.click("redo")
    b.click("redo")
    assert b.el("holidays").is_selected(), "the days off are not ticked again after Повторить"
    expect_equal("both done again", b.download("saveGif")[1], cli.month("2024-12", "--phone", "k750", "--holidays", "ru"))


def case_a_link_change_is_undone_whole(b, cli, url):
    b.open(url + "#month=2025-02&phone=sony-ericsson-t610&holidays=ru")
    b.driver.execute_script("location.hash = '#month=2024-07&phone=nokia-6600'")
    WebDriverWait(b.driver, 10).until(lambda d: b.el("title").text.startswith("Июль 2024"))
    assert not b.el("holidays").is_selected(), "a link without days off leaves them ticked"
    assert b.el("undo").text == "Отменить: переход по ссылке", b.el("undo").text
    b.click("undo")
    phone = b.el("phone").get_attribute("value")
    assert b.el("title").text.startswith("Февраль 2025"), b.el("title").text
    assert phone.startswith("Sony Ericsson T610"), phone
    assert b.el("holidays").is_selected(), "the days off are not back after Отменить"
    link = b.driver.execute_script("return location.hash")
    assert link.startswith("#month=2025-02&phone=sony-ericsson-t610&holidays=ru"), link
    expect_equal("February 2025 on the T610 with days off, back", b.download("saveGif")[1],
                 cli.month("2025-02", "--phone", phone, "--holidays", "ru"))


def case_a_link_carries_every_mark_as_the_cell_has_it(b, cli, url):
    # Day 31 is marked white on red while the digits are white, so its text is the role's; then
    # the digits turn black. The link, the saved files and tarvin-cli must agree on what day 31 is,
    # and on Sunday the 25th, whose text alone is marked (the digits' change paints no Sunday).
    b.open(url + "#month=2025-05")
    white = cli.work / "white.tvc"
    white.write_text("[colors]\ncolor1=clWhite\n")
    marks = cli.work / "red31.tvd"
    marks.write_text("[date]\nmonth=5\n[backcolors]\nbcolorDAY31=clRed\n[fontcolors]\nfcolorDAY25=clLime\nfcolorDAY31=clWhite\n")
    b.choose_file("colorsFile", white)
    b.choose_file("marksFile", marks)
    b.pick_color("role0", "#000000")  # «цифры»
    assert b.message() == "", b.message()
    _, data = b.download("saveGif")
    _, tvc = b.download("saveColors")
    (cli.work / "saved31.tvc").write_bytes(tvc)
    _, tvd = b.download("saveMarks")
    (cli.work / "saved31.tvd").write_bytes(tvd)
    expect_equal("tarvin-cli from the saved files", data,
                 cli.month("2025-05", "--scheme", str(cli.work / "saved31.tvc"), "--marks", str(cli.work / "saved31.tvd")))
    link = b.driver.current_url
    b.open(url + "#month=2020-01")
    b.open(link)
    expect_equal("the link opened in a fresh page", b.download("saveGif")[1], data)


def first_cell(b):
    return next(n for n in range(1, 43) if b.el(f"cell{n}").text == "1")


def case_bad_inputs(b, cli, url):
    b.open(url + "#month=2025-05")
    b.choose_file("colorsFile", FIXTURES / "scheme.tvc")
    before = (b.picture(), b.undo_title(), b.download("saveGif")[1])
    for what, act in (
            ("a broken .ics", lambda: b.choose_file("icsFile", FIXTURES / "broken.ics")),
            ("a .tvc of garbage", lambda: b.choose_file("colorsFile", FIXTURES / "garbage.tvc")),
            ("a .tvd unreadable at its tenth day", lambda: b.choose_file("marksFile", FIXTURES / "half.tvd")),
            ("a fragment that means nothing",
             lambda: b.driver.execute_script("location.hash = '#month=2025-13&phone=nokia-0000'")),
            ("a fragment with a broken escape",
             lambda: b.driver.execute_script("location.hash = '#month=2025-05&phone=%E0%A4%A'"))):
        act()
        time.sleep(0.3)
        wait_until_read(b)
        text = b.message()
        if not text or not any("а" <= c.lower() <= "я" for c in text):
            raise AssertionError(f"{what}: no Russian message (got {text!r})")
        after = (b.picture(), b.undo_title(), b.download("saveGif")[1])
        if after != before:
            raise AssertionError(f"{what}: the picture or the undo history changed")
        b.close_message()
        print(f"    {what}: «{text}»")
    # A page opened from a link that means nothing starts in the month of today, and says why.
    b.open(url + "#month=%E0%A4%A")
    assert b.message().startswith("Ссылка не понята"), b.message()


CASES = [case_t300_month_gif, case_navigation_png, case_phone_and_days_off, case_other_screen,
         case_scheme_and_marks_files, case_preview_as_the_phone_shows, case_calendar_file, case_calendar_file_in_a_further_year, case_calendar_zones_by_name,
         case_long_read_cancelled, case_days_off_in_the_grid, case_year_zip, case_undo_redo_and_keys,
         case_phone_and_days_off_are_steps, case_a_link_change_is_undone_whole, case_a_link_carries_every_mark_as_the_cell_has_it,
         case_bad_inputs]


def run_case(case, run):
    """Runs a case, says how it went (a failure with its traceback); 1 for a failure, else 0."""
    start = time.time()
    try:
        run()
    except Exception:
        print(f"FAIL {case.__name__}")
        traceback.print_exc()
        return 1
    print(f"ok   {case.__name__} ({time.time() - start:.1f} s)")
    return 0


def case_arguments():
    """SITE-DIR TARVIN-CLI [-k NAME], as every browser test of the page takes them."""
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("cli")
    parser.add_argument("-k", default="", help="run the cases whose name contains this")
    return parser


def main():
    parser = case_arguments()
    parser.add_argument("--screenshot", help="a PNG of the page after the first case")
    args = parser.parse_args()
    work = Path(tempfile.mkdtemp(prefix="tarvin-web-"))
    server = Server(args.site)
    browser = Browser(work / "downloads", work / "profile")
    (work / "downloads").mkdir(exist_ok=True)
    cli = Cli(args.cli, work)
    failed = 0
    try:
        for case in CASES:
            if args.k not in case.__name__:
                continue
            failed += run_case(case, lambda: case(browser, cli, server.url))
            if args.screenshot and case is CASES[0]:
                browser.driver.save_screenshot(args.screenshot)
        elsewhere = [entry for entry in browser.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => e.name)")
            if not entry.startswith((server.url, "blob:", "data:"))]
        if elsewhere:
            failed += 1
            print(f"FAIL the page reached beyond its server: {elsewhere}")
        own = {"/", "/index.html", "/page.css", "/page.js", "/page_loading.js", "/page_picture.js", "/tarvin.js",
               "/tarvin.wasm", "/fflate.js", "/calendar_reader.js", "/picture_reader.js", "/tarvin_reader.js", "/tarvin_reader.wasm", "/core_worker.js", "/worker_answers.js",
               "/service_worker.js", "/manifest.webmanifest", "/icon-192.png", "/icon-512.png"}
        foreign = sorted({path.split("?")[0] for path in server.requests} - own)
        if foreign:
            failed += 1
            print(f"FAIL the page asked for other files: {foreign}")
    finally:
        browser.quit()
        server.stop()
        shutil.rmtree(work, ignore_errors=True)
    print("browser cases: " + ("all passed" if not failed else f"{failed} failed"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
