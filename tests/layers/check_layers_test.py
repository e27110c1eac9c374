#!/usr/bin/env python3
"""tools/check-layers.py on scratch copies: a folder of the tree with one include added, and the
build's link graph with one library added. A use upward must fail the check and be named (the
file and line, or the target and the library); a use the layers allow must pass, as the
untouched copies must.

usage: check_layers_test.py CHECK_LAYERS SOURCE_ROOT LINK_GRAPH
"""
import os
import shutil
import subprocess
import sys
import tempfile

# name, the folder copied, the include added to its first header, whether the check passes, and
# what it prints.
INCLUDE_CASES = [
    ("untouched", "picture", None, True, ""),
    ("picture includes a date source's reader", "picture", "dates/ics_calendar.h", False,
     'includes "dates/ics_calendar.h" of dates/; picture/ may include only gif, model, picture, platform, resources'),
    ("gif includes the model beside it", "gif", "model/calendar_model.h", False, 'includes "model/calendar_model.h" of model/'),
    ("the session includes the page", "session", "web/page_session.h", False, 'includes "web/page_session.h" of web/'),
    ("the window includes tarvin-cli", "app", "cli/render.h", False, 'includes "cli/render.h" of cli/'),
    ("settings names a header without its folder", "settings", "calendar_model.h", False,
     'includes "calendar_model.h", a header of no layer'),
    ("gif names a header beside it without its folder", "gif", "gif_image.h", True, ""),
    ("dates includes the version header", "dates", "tarvin_version.h", False, 'includes "tarvin_version.h" of version/'),
    ("the model includes the version header", "model", "tarvin_version.h", True, ""),
    ("the page includes the session", "web", "session/editing_session.h", True, ""),
]

# name, the target given one more library, that library, whether the check passes, what it prints.
LINK_CASES = [
    ("untouched", None, None, True, ""),
    ("picture links the date sources", "tarvin_picture", "tarvin_dates", False,
     "tarvin_picture (picture/) links tarvin_dates (dates/); picture/ may link only"),
    ("the core links the window", "tarvin_core", "tarvin_app_lib", False, "tarvin_cli_lib (cli/) links tarvin_core (app/)"),
    ("the model links Qt", "tarvin_model", "Qt6::Widgets", False, "tarvin_model (model/) links Qt6::Widgets, which model/ may not link"),
    ("settings links libical", "tarvin_settings", "ical", False, "tarvin_settings (settings/) links ical"),
    ("the session links the GIF module", "tarvin_session", "tarvin_gif", True, ""),
]


def Run(checker, arguments):
    done = subprocess.run([sys.executable, checker] + arguments, capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def Expect(name, status, output, passes, printed):
    if passes and (status != 0 or output):
        return [f"{name}: expected a pass, got status {status}:\n{output}"]
    if not passes and (status != 1 or printed not in output):
        return [f"{name}: expected status 1 and \"{printed}\", got status {status}:\n{output}"]
    return []


def IncludeFailures(checker, root, scratch):
    failures = []
    for name, folder, include, passes, printed in INCLUDE_CASES:
        tree = os.path.join(scratch, name.replace(" ", "_"))
        shutil.copytree(os.path.join(root, folder), os.path.join(tree, folder))
        header = min(f for f in os.listdir(os.path.join(tree, folder)) if f.endswith(".h"))
        if include:
            with open(os.path.join(tree, folder, header), encoding="utf-8") as source:
                line = len(source.readlines()) + 1
            with open(os.path.join(tree, folder, header), "a", encoding="utf-8") as source:
                source.write(f'#include "{include}"\n')
            printed = f"{folder}/{header}:{line}: {printed}" if not passes else printed
        status, output = Run(checker, ["--root", tree])
        failures += Expect(f"includes, {name}", status, output, passes, printed)
    return failures


def LinkFailures(checker, graph, scratch):
    failures = []
    with open(graph, encoding="utf-8") as lines:
        real = lines.read().splitlines()
    empty = os.path.join(scratch, "empty")
    os.makedirs(empty)
    for name, target, library, passes, printed in LINK_CASES:
        changed = [line + "\t" + library if target and line.split("\t")[0] == target else line for line in real]
        if target and changed == real:
            failures.append(f"links, {name}: the link graph has no {target}")
            continue
        links = os.path.join(scratch, name.replace(" ", "_") + ".txt")
        with open(links, "w", encoding="utf-8") as out:
            out.write("\n".join(changed) + "\n")
        status, output = Run(checker, ["--root", empty, "--links", links])
        failures += Expect(f"links, {name}", status, output, passes, printed)
    return failures


def main():
    checker, root, graph = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as scratch:
        failures = IncludeFailures(checker, root, scratch) + LinkFailures(checker, graph, scratch)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
