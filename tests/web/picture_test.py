#!/usr/bin/env python3
"""The picture behind the calendar in the web page, in Debian's Chromium, headless: a photo chosen
in the page (or dropped on it) with the calendar's place, size and roles gives the GIF and the PNG
tarvin-cli writes for the same settings; a drag on the picture (mouse or touch) moves the part kept
in view, and "целиком" shows it whole, each the bytes of tarvin-cli with the focus or the fit the
link then carries, each taken back by "Отменить"; a link made with a picture, opened without it,
says so until the picture is chosen; a file that is no picture says why and changes nothing.

usage: picture_test.py SITE-DIR TARVIN-CLI [-k NAME]
"""
import shutil
import sys
import tempfile
import time
import urllib.parse
from pathlib import Path

from selenium.webdriver.common.action_chains import ActionChains

from page_test import FIXTURES, Browser, Cli, Server, case_arguments, expect_equal, run_case, wait_until_read
from phone_test import drop

PHOTO = FIXTURES / "cat.jpg"
# The month on a tall screen, so that a wide photo has room to move sideways under a cover fit.
START = "#month=2025-02&phone=sony-ericsson-t610"
CLI_MONTH = ("2025-02", "--phone", "t610")


def choose(b, control, value):
    b.driver.execute_script(
        "const s = arguments[0]; s.value = arguments[1]; s.dispatchEvent(new Event('change'))", b.el(control), value)


def link(b):
    """The address's fragment as key -> value."""
    fragment = urllib.parse.unquote(b.driver.execute_script("return location.hash"))[1:]
    return dict(pair.split("=", 1) for pair in fragment.split("&"))


def saved(b):
    return b.download("saveGif")[1], b.download("savePng")[1]


def cli_saved(cli, *args):
    return cli.month(*CLI_MONTH, *args), cli.month(*CLI_MONTH, "--format", "png", *args)


def expect_files(what, got, wanted):
    expect_equal(what + ", GIF", got[0], wanted[0])
    expect_equal(what + ", PNG", got[1], wanted[1])


def photo_placed(b):
    """The photo chosen, the calendar at the bottom right at glyph factor 1, the weekdays' row's
    background showing the picture as well as the calendar's background."""
    b.choose_file("pictureFile", PHOTO)
    assert b.message() == "", b.message()
    assert b.el("pictureName").text == PHOTO.name, b.el("pictureName").text
    choose(b, "calendarAt", "bottom-right")
    choose(b, "calendarScale", "1")
    b.click("pictureRole5")


PLACED = ("--background", str(PHOTO), "--calendar-at", "bottom-right", "--calendar-scale", "1",
          "--picture-roles", "background,weekdays-back")


def case_a_photo_chosen_with_its_place_size_and_roles(b, cli, url):
    b.open(url + START)
    plain = saved(b)
    photo_placed(b)
    expect_files("the photo at the bottom right, 1×", saved(b), cli_saved(cli, *PLACED))
    # The size offered runs from 1× to the largest the screen holds, and "the largest".
    scales = b.driver.execute_script("return [...document.getElementById('calendarScale').options].map(o => o.value)")
    assert scales[0] == "0" and scales[1:] == [str(n) for n in range(1, len(scales))] and len(scales) > 2, scales
    places = b.driver.execute_script("return [...document.getElementById('calendarAt').options].map(o => o.text)")
    assert places[0] == "Где спокойнее" and len(places) == 10, places
    # Each step taken back, the photo's last: the calendar of flat colours again.
    for _ in range(4):
        b.click("undo")
    assert b.el("pictureName").text == "" and not b.el("pictureRemove").is_displayed()
    expect_files("every step taken back", saved(b), plain)


def drag(b, dx, dy):
    canvas = b.el("picture")
    ActionChains(b.driver).move_to_element(canvas).click_and_hold().move_by_offset(dx // 2, dy // 2) \
        .move_by_offset(dx - dx // 2, dy - dy // 2).release().perform()
    time.sleep(0.2)


def touch_drag(b, dx, dy):
    box = b.driver.execute_script("const r = document.getElementById('picture').getBoundingClientRect();"
                                  "return [r.left + r.width / 2, r.top + r.height / 2]")
    send = lambda kind, points: b.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                                         {"type": kind, "touchPoints": points})
    b.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    try:
        send("touchStart", [{"x": box[0], "y": box[1]}])
        for step in range(1, 5):
            send("touchMove", [{"x": box[0] + dx * step / 4, "y": box[1] + dy * step / 4}])
        send("touchEnd", [])
        time.sleep(0.2)
    finally:
        b.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})


def case_a_drag_moves_the_focus_and_whole_shows_all(b, cli, url):
    b.open(url + START)
    photo_placed(b)
    placed = saved(b)
    for what, move in (("a mouse's drag", lambda: drag(b, -90, 0)), ("a finger's drag", lambda: touch_drag(b, 60, 0))):
        before = link(b).get("focus", "50,50")
        move()
        focus = link(b).get("focus", "50,50")
        assert focus != before, f"{what} left the focus at {focus}"
        assert b.el("undo").get_attribute("title") == "сдвиг картинки", b.el("undo").get_attribute("title")
        assert [b.el("focusX").get_attribute("value"), b.el("focusY").get_attribute("value")] == focus.split(","), focus
        expect_files(f"{what} to {focus}", saved(b), cli_saved(cli, *PLACED, "--background-focus", focus))
    b.click("pictureWhole")
    assert link(b).get("fit") == "contain", link(b)
    expect_files("целиком", saved(b), cli_saved(cli, *PLACED, "--background-focus", focus, "--background-fit", "contain"))
    # The fit and each drag are one step each.
    for _ in range(3):
        b.click("undo")
    assert "focus" not in link(b) and "fit" not in link(b), link(b)
    expect_files("the drags and the fit taken back", saved(b), placed)
    # The focus typed in its fields, for the keyboard.
    b.el("focusX").clear()
    b.el("focusX").send_keys("10\n")
    time.sleep(0.2)
    assert link(b).get("focus") == "10,50", link(b)
    expect_files("the focus typed", saved(b), cli_saved(cli, *PLACED, "--background-focus", "10,50"))


def case_a_link_without_its_picture_says_so(b, cli, url):
    b.open(url + START)
    photo_placed(b)
    drag(b, -90, 0)
    made = b.driver.execute_script("return location.hash")
    focus = link(b)["focus"]
    b.open(url + made)
    missing = b.el("pictureMissing")
    assert missing.is_displayed() and "картинк" in missing.text, missing.text
    assert b.message() == missing.text, (b.message(), missing.text)
    b.close_message()
    print(f"    «{missing.text}»")
    # Everything but the picture came with the link; the calendar shows without it meanwhile.
    assert b.el("calendarAt").get_attribute("value") == "bottom-right"
    assert b.el("calendarScale").get_attribute("value") == "1"
    assert b.el("pictureRole5").is_selected()
    b.choose_file("pictureFile", PHOTO)
    assert not b.el("pictureMissing").is_displayed()
    expect_files("the picture chosen again", saved(b), cli_saved(cli, *PLACED, "--background-focus", focus))


def case_a_dropped_photo_opens_as_chosen(b, cli, url):
    b.open(url + START)
    drop(b, PHOTO, "CAT.JPG")
    assert b.message() == "", b.message()
    assert b.el("pictureName").text == "CAT.JPG", b.el("pictureName").text
    expect_files("a dropped photo", saved(b), cli_saved(cli, "--background", str(PHOTO)))


def case_a_file_that_is_no_picture(b, cli, url):
    work = Path(tempfile.mkdtemp(prefix="tarvin-picture-"))
    try:
        bad = work / "отпуск.jpg"
        bad.write_text("это не картинка, а текст\n", encoding="utf-8")
        b.open(url + START)
        photo_placed(b)
        before = (b.picture(), b.undo_title(), b.driver.execute_script("return location.hash"), saved(b))
        b.choose_file("pictureFile", bad)
        text = b.message()
        assert "«отпуск.jpg»" in text and "undefined" not in text, text
        print(f"    «{text}»")
        b.close_message()
        after = (b.picture(), b.undo_title(), b.driver.execute_script("return location.hash"), saved(b))
        assert after == before, "a file that is no picture changed the picture, the link or the undo history"
        assert b.el("pictureName").text == PHOTO.name
    finally:
        shutil.rmtree(work, ignore_errors=True)


CASES = [case_a_photo_chosen_with_its_place_size_and_roles, case_a_drag_moves_the_focus_and_whole_shows_all,
         case_a_link_without_its_picture_says_so, case_a_dropped_photo_opens_as_chosen, case_a_file_that_is_no_picture]


def main():
    args = case_arguments().parse_args()
    work = Path(tempfile.mkdtemp(prefix="tarvin-web-picture-"))
    server = Server(args.site)
    (work / "downloads").mkdir()
    browser = Browser(work / "downloads", work / "profile")
    cli = Cli(args.cli, work)
    failed = 0
    try:
        for case in CASES:
            if args.k in case.__name__:
                failed += run_case(case, lambda: case(browser, cli, server.url))
        # The photo never left the browser: the server was asked for nothing but the page's files.
        sent = [path for path in server.requests if "cat" in path.lower() or "jpg" in path.lower()]
        if sent:
            failed += 1
            print(f"FAIL the page sent the picture to its server: {sent}")
    finally:
        browser.quit()
        server.stop()
        shutil.rmtree(work, ignore_errors=True)
    print("picture cases: " + ("all passed" if not failed else f"{failed} failed"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
