#!/usr/bin/env python3
"""The web page on a phone's screen and on a desktop's, in Debian's Chromium, headless: at
360 x 640 and 390 x 844 as a phone with touch (device emulation), and at 1280 x 800. The picture
is wholly in view before any scroll, at a whole zoom, and stays where it is when a label changes;
nothing scrolls sideways; every control a finger uses is at least 44 x 44 CSS px on a phone; every
command is reachable by keyboard; a long link is refused in a short, wrapped message; a file
dropped opens as its chooser opens it; axe-core finds no violation.

usage: phone_test.py SITE-DIR AXE-JS [--screenshots DIR] [-k NAME]
"""
import argparse
import shutil
import sys
import tempfile
import time
from pathlib import Path

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from page_test import FIXTURES, Browser, Server, run_case, wait_until_read

# (name, width, height, a phone with touch)
SCREENS = [("360x640", 360, 640, True), ("390x844", 390, 844, True), ("1280x800", 1280, 800, False)]
TARGET = 44

# Everything a finger or a mouse acts on, each with the box it is hit in: an input inside its
# label is hit in the label (a click on the caption is a click on the input).
CONTROLS_JS = """
const shown = (e) => { const r = e.getBoundingClientRect(); return r.width > 0 && r.height > 0
  && getComputedStyle(e).visibility !== 'hidden'; };
return [...document.querySelectorAll('button, select, input, a[href], [role="gridcell"]')]
  .filter(shown).map((e) => {
    const target = e.closest('label') || e;
    const r = target.getBoundingClientRect();
    return {id: e.id || e.textContent.trim().slice(0, 30), width: r.width, height: r.height, bottom: r.bottom,
            right: r.right};
  });
"""


def emulate(b, width, height, touch):
    b.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                             {"width": width, "height": height, "deviceScaleFactor": 2 if touch else 1,
                              "mobile": touch})
    b.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})


def rect(b, element_id):
    return b.driver.execute_script(
        "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
        "return {top: r.top, left: r.left, bottom: r.bottom, right: r.right, width: r.width, height: r.height}",
        element_id)


def sideways(b):
    return b.driver.execute_script(
        "return [document.documentElement.scrollWidth, document.documentElement.clientWidth]")


def assert_no_sideways_scroll(b, what):
    scroll_width, width = sideways(b)
    assert scroll_width <= width, f"{what}: the page is {scroll_width} px wide in a {width} px window"


def picture_in_view(b, what, alone=True):
    """The picture wholly in view at a whole zoom, alone the largest that fits; returns its box and zoom."""
    box = rect(b, "picture")
    width, height = b.driver.execute_script(
        "const c = document.getElementById('picture'); return [c.width, c.height]")
    inner_width, inner_height = b.driver.execute_script("return [innerWidth, innerHeight]")
    assert b.driver.execute_script("return scrollY") == 0, f"{what}: the page is scrolled"
    assert box["top"] >= 0 and box["left"] >= 0 and box["bottom"] <= inner_height and box["right"] <= inner_width, \
        f"{what}: the picture {box} is not wholly in the {inner_width} x {inner_height} window"
    zoom = box["width"] / width
    assert zoom == int(zoom) and zoom >= 1 and box["height"] == height * zoom, f"{what}: zoom {zoom} is not whole"
    stage = rect(b, "stage")
    grown_width, grown_height = width * (zoom + 1) + 2, height * (zoom + 1) + 2
    assert not alone or grown_width > stage["width"] or box["top"] + grown_height > inner_height, \
        f"{what}: zoom {zoom + 1} would fit as well"
    rendering = b.driver.execute_script("return getComputedStyle(document.getElementById('picture')).imageRendering")
    assert rendering == "pixelated", rendering
    return box, int(zoom)


def case_layout(b, url, screens):
    for name, width, height, touch in SCREENS:
        emulate(b, width, height, touch)
        for link, phone in (("#month=2025-02", "T300"), ("#month=2025-02&phone=sony-ericsson-s700", "S700"),
                            ("#month=2025-02&phone=sony-ericsson-t610", "T610")):
            b.open(url + link)
            what = f"{name} {phone}"
            assert_no_sideways_scroll(b, what)
            box, zoom = picture_in_view(b, what)
            print(f"    {what}: picture at top {box['top']:.0f} px, {box['width']:.0f} x {box['height']:.0f} "
                  f"(zoom {zoom}), page {sideways(b)[0]} px wide")
            if phone == "T300" and screens:
                b.driver.save_screenshot(str(Path(screens) / f"page-{name}.png"))
        b.open(url + "#month=2025-02")
        controls = b.driver.execute_script(CONTROLS_JS)
        narrowest = min(controls, key=lambda c: c["width"])
        lowest = min(controls, key=lambda c: c["height"])
        print(f"    {name}: {len(controls)} controls, the narrowest {narrowest['id']!r} {narrowest['width']:.0f} px, "
              f"the lowest {lowest['id']!r} {lowest['height']:.0f} px")
        if touch:
            small = [c for c in controls if c["width"] < TARGET or c["height"] < TARGET]
            assert not small, f"{name}: controls under {TARGET} px: {small}"
        else:
            # Side by side in the one screen: the controls right of the picture, none below the fold.
            picture, controls_box = rect(b, "picture"), b.driver.execute_script(
                "const r = document.querySelector('.controls').getBoundingClientRect(); return [r.left, r.top]")
            assert controls_box[0] >= picture["right"], (picture, controls_box)
            below = [c["id"] for c in controls if c["bottom"] > height or c["right"] > width]
            assert not below, f"{name}: controls out of the first screen: {below}"
        # A label that changes moves nothing: the undo button's name grows on the first step, the
        # month's title changes, the phone's view opens beside or under the picture.
        before = rect(b, "picture")
        b.click("nextMonth")
        assert b.el("undo").text != "Отменить", b.el("undo").text
        b.click("today")
        assert rect(b, "picture") == before, f"{name}: the picture moved from {before} to {rect(b, 'picture')}"
        assert_no_sideways_scroll(b, f"{name} after a step")
        b.click("preview")
        b.driver.execute_script("scrollTo(0, 0)")
        picture_in_view(b, f"{name} with the phone's view", alone=False)
        preview = rect(b, "previewImage")
        assert preview["width"] == rect(b, "picture")["width"], "the phone's view is not as large as the picture"
        assert_no_sideways_scroll(b, f"{name} with the phone's view")
        if screens:
            b.driver.save_screenshot(str(Path(screens) / f"preview-{name}.png"))


def press(b, key):
    """A key pressed wherever the focus is (a file chooser would take send_keys as a file's path)."""
    ActionChains(b.driver).send_keys(key).perform()


def tab_until(b, wanted, limit=150):
    """Tabs from the page's start; returns the ids met on the way, up to the wanted one."""
    b.driver.execute_script("document.activeElement && document.activeElement.blur(); window.focus()")
    met = []
    for _ in range(limit):
        press(b, Keys.TAB)
        current = b.driver.switch_to.active_element.get_attribute("id")
        met.append(current)
        if current == wanted:
            return met
    raise AssertionError(f"Tab never reached {wanted}: {met[:40]}")


def case_keyboard(b, url, screens):
    emulate(b, 390, 844, True)
    b.open(url + "#month=2025-02")
    met = tab_until(b, "colorsFile")
    for chooser in ("icsFile", "marksFile", "grid", "phone", "saveGif"):
        assert chooser in met, f"Tab passes by {chooser}: {met}"
    ring = b.driver.execute_script(
        "return getComputedStyle(document.activeElement.closest('label')).outlineStyle")
    assert ring == "solid", f"the focused file chooser shows no ring ({ring})"
    # Esc closes a message.
    b.click("help")
    assert b.el("message").is_displayed()
    press(b, Keys.ESCAPE)
    assert not b.el("message").is_displayed(), "Esc leaves the message open"
    # Enter in a size's field applies it.
    b.select_phone("")
    b.el("screenWidth").clear()
    b.el("screenWidth").send_keys("240")
    b.el("screenHeight").clear()
    b.el("screenHeight").send_keys("320", Keys.ENTER)
    size = b.driver.execute_script("const c = document.getElementById('picture'); return [c.width, c.height]")
    assert size == [240, 320], f"Enter applied no size: {size}"
    assert "screen=240x320" in b.driver.current_url, b.driver.current_url
    # The grid shows which day its keys move: day 1, then a day on.
    b.open(url + "#month=2025-02")
    tab_until(b, "grid")
    press(b, Keys.HOME)
    press(b, Keys.ARROW_DOWN)
    active = b.el("grid").get_attribute("aria-activedescendant")
    assert active and b.el(active).text == "2", (active, active and b.el(active).text)
    outline = b.driver.execute_script(
        "const s = getComputedStyle(document.getElementById(arguments[0])); return [s.outlineStyle, s.outlineWidth]",
        active)
    assert outline == ["solid", "4px"], f"the day with the grid's focus shows no ring: {outline}"
    if screens:
        b.driver.save_screenshot(str(Path(screens) / "grid-focus-390x844.png"))


def case_long_and_hostile_links(b, url, screens):
    emulate(b, 360, 640, True)
    b.open(url + "#month=2025-02")
    b.driver.execute_script("location.hash = '#month=' + 'x'.repeat(20000)")
    WebDriverWait(b.driver, 10).until(lambda d: b.el("message").is_displayed())
    text = b.el("messageText").text
    assert text.startswith("Ссылка не понята: месяц «") and len(text) < 300, (len(text), text[:100])
    assert_no_sideways_scroll(b, "a 20,000-character link")
    box = rect(b, "message")
    assert box["height"] <= 0.5 * 640 and box["right"] <= 360, box
    if screens:
        b.driver.save_screenshot(str(Path(screens) / "long-link-360x640.png"))
    # A right-to-left override shows as what it is, not turning the message around.
    b.driver.execute_script("location.hash = '#month=2025-%E2%80%AE02'")
    WebDriverWait(b.driver, 10).until(lambda d: "\ufffd" in b.el("messageText").text)
    assert "\u202e" not in b.el("messageText").text
    # A good link after a bad one takes its message away; a message of another kind stays.
    b.driver.execute_script("location.hash = '#month=2025-03'")
    WebDriverWait(b.driver, 10).until(lambda d: b.el("title").text.startswith("Март 2025"))
    assert not b.el("message").is_displayed(), b.el("messageText").text
    b.click("about")
    b.driver.execute_script("location.hash = '#month=2025-04'")
    WebDriverWait(b.driver, 10).until(lambda d: b.el("title").text.startswith("Апрель 2025"))
    assert b.el("message").is_displayed(), "a good link took away a message that was not a link's"


def drop(b, path, name):
    """Drops a file on the page as a person drags it from a file manager."""
    b.driver.execute_script("""
        const [bytes, name] = arguments;
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(bytes)], name));
        for (const type of ['dragenter', 'dragover', 'drop']) {
          document.querySelector('main').dispatchEvent(
            new DragEvent(type, {dataTransfer: transfer, bubbles: true, cancelable: true}));
        }""", list(Path(path).read_bytes()), name)
    time.sleep(0.3)
    wait_until_read(b)


def case_dropped_files(b, url, screens):
    emulate(b, 1280, 800, False)
    b.open(url + "#month=2025-03")
    b.choose_file("colorsFile", FIXTURES / "scheme.tvc")
    b.choose_file("marksFile", FIXTURES / "marks.tvd")
    b.choose_file("icsFile", FIXTURES / "birthdays.ics")
    chosen = (b.driver.current_url, b.picture(), b.el("icsName").text, b.message())
    b.open(url + "#month=2025-03")
    drop(b, FIXTURES / "scheme.tvc", "scheme.TVC")
    drop(b, FIXTURES / "marks.tvd", "marks.tvd")
    drop(b, FIXTURES / "birthdays.ics", "birthdays.ics")
    assert not b.driver.execute_script("return document.body.classList.contains('dropping')")
    dropped = (b.driver.current_url, b.picture(), b.el("icsName").text, b.message())
    assert dropped[0] == chosen[0] and dropped[1] == chosen[1], "dropped files made another picture"
    assert dropped[2:] == chosen[2:] and chosen[2] == "birthdays.ics", (dropped[2:], chosen[2:])
    drop(b, FIXTURES / "scheme.tvc", "scheme.txt")
    assert b.message().startswith("Файл «scheme.txt» не открыт"), b.message()
    assert b.driver.current_url == chosen[0], "a refused file changed the picture"
    b.close_message()
    # A file named as a picture is read as one, and one that is none says so and changes nothing.
    drop(b, FIXTURES / "scheme.tvc", "scheme.png")
    assert "«scheme.png»" in b.message() and "не открыт" not in b.message(), b.message()
    assert b.driver.current_url == chosen[0], "a file that is no picture changed the picture"


def run_axe(b, axe, what):
    b.driver.execute_script(axe)
    result = b.driver.execute_async_script(
        "const done = arguments[0];"
        "axe.run(document, {resultTypes: ['violations']}).then(r => done(r.violations.map(v =>"
        " ({id: v.id, impact: v.impact, nodes: v.nodes.map(n => n.target.join(' '))}))))")
    print(f"    axe-core, {what}: {len(result)} violations")
    return result


def case_axe(b, url, screens, axe):
    violations = []
    for name, width, height, touch in SCREENS:
        emulate(b, width, height, touch)
        b.open(url + "#month=2025-02&phone=sony-ericsson-t610")
        violations += run_axe(b, axe, f"{name}, as opened")
        b.click("preview")
        b.click("help")
        if screens:
            b.driver.save_screenshot(str(Path(screens) / f"help-{name}.png"))
        violations += run_axe(b, axe, f"{name}, the phone's view and the help open")
        b.close_message()
        b.select_phone("")
        violations += run_axe(b, axe, f"{name}, a size typed by hand")
        # A link made with a picture, opened without it (the page says so), then the picture chosen.
        b.open(url + "#month=2025-02&phone=sony-ericsson-t610&picture=yes&at=top")
        violations += run_axe(b, axe, f"{name}, a link's picture missing")
        b.close_message()
        b.choose_file("pictureFile", FIXTURES / "cat.jpg")
        violations += run_axe(b, axe, f"{name}, a picture behind the calendar")
    assert not violations, violations


CASES = [case_layout, case_keyboard, case_long_and_hostile_links, case_dropped_files, case_axe]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("axe", help="axe.min.js of npm's axe-core")
    parser.add_argument("--screenshots", help="a folder for PNGs of the page at each size")
    parser.add_argument("-k", default="", help="run the cases whose name contains this")
    args = parser.parse_args()
    axe = Path(args.axe).read_text(encoding="utf-8")
    if args.screenshots:
        Path(args.screenshots).mkdir(parents=True, exist_ok=True)
    work = Path(tempfile.mkdtemp(prefix="tarvin-phone-"))
    server = Server(args.site)
    (work / "downloads").mkdir()
    browser = Browser(work / "downloads", work / "profile")
    failed = 0
    try:
        for case in CASES:
            if args.k not in case.__name__:
                continue
            extra = (axe,) if case is case_axe else ()
            failed += run_case(case, lambda: case(browser, server.url, args.screenshots, *extra))
    finally:
        browser.quit()
        server.stop()
        shutil.rmtree(work, ignore_errors=True)
    print("phone cases: " + ("all passed" if not failed else f"{failed} failed"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
