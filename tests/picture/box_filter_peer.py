#!/usr/bin/env python3
"""Compares the program's shrinking of photo-like pictures (Pillow draws them) with two box
filters, over the same crop window (the screen's proportions round the focus point, as the
program places it) into the same screen:

- ImageMagick's `-scale`, which averages the source pixels under each screen pixel by the share
  of it each covers, as ours does: at most 1 step apart in a channel (its 16-bit quantum rounds
  otherwise), less than 0.01 apart on the mean.
- Pillow's Image.resize(..., Image.BOX) where the ratio is whole. Pillow rounds to 8 bits after
  its first pass, so at most 1 step apart and less than 0.2 on the mean. Where the ratio is not
  whole its box weighs each source pixel whole, by where the pixel's centre falls, not by its
  share: a hard edge then differs by up to 30 steps, and it is no measure of exact averaging.

usage: box_filter_peer.py FIT_PICTURE_PROGRAM CONVERT_PROGRAM
"""
import os
import random
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFilter

MAX_DIFFERENCE = 1
MAX_MEAN_DIFFERENCE = {"ImageMagick -scale": 0.01, "Pillow BOX": 0.2}


def photo_like(width, height, seed):
    """Smooth light, soft shapes with hard edges and fine grain: what a photo puts before a filter."""
    rng = random.Random(seed)
    red = Image.linear_gradient("L").resize((width, height))
    green = Image.radial_gradient("L").resize((width, height))
    blue = Image.effect_noise((width, height), 60).filter(ImageFilter.GaussianBlur(3))
    picture = Image.merge("RGB", (red, green, blue))
    draw = ImageDraw.Draw(picture)
    for _ in range(40):
        x, y = rng.randrange(width), rng.randrange(height)
        size = rng.randrange(5, max(6, width // 5))
        colour = tuple(rng.randrange(256) for _ in range(3))
        draw.ellipse((x, y, x + size, y + size), fill=colour)
    grain = Image.effect_noise((width, height), 25).convert("RGB")
    return Image.blend(picture, grain, 0.15)


def rounded_div(a, b):
    """a / b to the nearest, halves up, as the program rounds."""
    return (2 * a + b) // (2 * b)


def crop_window(width, height, screen_width, screen_height, focus_x, focus_y):
    """The part of the picture a cover fit reads: the program's own arithmetic."""
    if width * screen_height >= height * screen_width:
        window = min(max(rounded_div(height * screen_width, screen_height), 1), width)
        left = min(max(rounded_div(focus_x * width * 2 - 100 * window, 200), 0), width - window)
        return (left, 0, left + window, height)
    window = min(max(rounded_div(width * screen_height, screen_width), 1), height)
    top = min(max(rounded_div(focus_y * height * 2 - 100 * window, 200), 0), height - window)
    return (0, top, width, top + window)


# picture width, height, screen width, height, focus
CASES = [
    (1760, 2200, 176, 220, 50, 50),   # a whole ratio of 10
    (1000, 1250, 176, 220, 50, 50),   # 5.68 source pixels to one
    (1600, 1200, 176, 220, 30, 50),   # a landscape cropped round a focus left of the middle
    (997, 1499, 240, 320, 50, 80),    # odd sides, a portrait cropped down
    (640, 480, 101, 80, 100, 50),     # the T300's screen
]


def compare(name, ours, theirs):
    differences = [abs(a - b) for a, b in zip(ours, theirs)]
    largest = max(differences)
    mean = sum(differences) / len(differences)
    good = len(ours) == len(theirs) and largest <= MAX_DIFFERENCE and mean < MAX_MEAN_DIFFERENCE[name]
    print(f"  beside {name}: largest difference {largest}, mean {mean:.4f} per channel: {'ok' if good else 'FAILED'}")
    return good


def main():
    program, convert = sys.argv[1], sys.argv[2]
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        for number, (width, height, screen_width, screen_height, focus_x, focus_y) in enumerate(CASES):
            picture = photo_like(width, height, number)
            source = os.path.join(folder, "in.raw")
            fitted = os.path.join(folder, "out.raw")
            with open(source, "wb") as out:
                out.write(b"%d %d\n" % (width, height))
                out.write(picture.convert("RGBA").tobytes())
            subprocess.run([program, source, fitted, str(screen_width), str(screen_height), "cover", str(focus_x),
                            str(focus_y)], check=True)
            with open(fitted, "rb") as result:
                ours = result.read()
            box = crop_window(width, height, screen_width, screen_height, focus_x, focus_y)
            print(f"{width} x {height} -> {screen_width} x {screen_height}, focus {focus_x},{focus_y}:")
            cropped = os.path.join(folder, "cropped.ppm")
            scaled = os.path.join(folder, "scaled.ppm")
            picture.crop(box).save(cropped)
            subprocess.run([convert, cropped, "-scale", f"{screen_width}x{screen_height}!", scaled], check=True)
            with Image.open(scaled) as magick:
                failed |= not compare("ImageMagick -scale", ours, magick.convert("RGB").tobytes())
            if (box[2] - box[0]) % screen_width == 0 and (box[3] - box[1]) % screen_height == 0:
                theirs = picture.resize((screen_width, screen_height), Image.BOX, box=box).tobytes()
                failed |= not compare("Pillow BOX", ours, theirs)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
