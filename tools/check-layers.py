#!/usr/bin/env python3
"""The layers of the code, and the check that nothing reaches upward. Each library of the core sees
only its own folder and those below it (platform -> model, gif -> settings, picture, dates ->
session -> front ends): a header of a folder may be included, and its library linked, only where
LAYERS below allows it. tests/ and bench/ may use anything.

The includes are read from the sources under ROOT; the libraries from the link graph CMake writes
at configure time (tarvin_write_link_graph). Every use upward is printed as file:line or as the
target and the library, and the status is then 1.

usage: check-layers.py [--root ROOT] [--links LINK_GRAPH]
"""
import argparse
import fnmatch
import os
import re
import sys

CORE = {"platform", "gif", "model", "settings", "picture", "dates", "session", "resources", "version"}

# Each folder of a layer: the layers whose headers it includes and whose libraries it links.
LAYERS = {
    "platform": {"platform"},
    "resources": {"resources"},
    "gif": {"gif", "platform"},
    "model": {"model", "platform", "version"},
    "settings": {"settings", "model", "platform"},
    "picture": {"picture", "gif", "model", "platform", "resources"},
    "dates": {"dates", "model", "platform"},
    "session": CORE,
    "web": CORE | {"web"},
    "cli": CORE | {"cli"},
    "app": CORE | {"app"},
}
# Folders that may use anything; the project's top folder holds only the build's own targets.
FREE = {"tests", "bench", "."}

# Headers the build generates, by the layer they stand in.
GENERATED_HEADERS = {"tarvin_version.h": "version"}

# Libraries of the layers; a target of FREE (tarvin_core) stands for what it links.
LIBRARIES = {
    "tarvin_platform": "platform",
    "tarvin_gif": "gif",
    "tarvin_model": "model",
    "tarvin_settings": "settings",
    "tarvin_picture": "picture",
    "tarvin_picture_files": "picture",
    "tarvin_dates": "dates",
    "tarvin_session": "session",
    "tarvin_resources": "resources",
    "tarvin_version": "version",
    "tarvin_page": "web",
    "tarvin_cli_lib": "cli",
    "tarvin_app_lib": "app",
}

# The libraries from outside each folder links (fnmatch patterns); none elsewhere, so Qt stays
# out of the core and libical in dates/. picture/ writes PNG and JPEG, and its files/ reads the
# person's pictures with libjpeg-turbo, libpng, giflib and libwebp.
OUTSIDE_LIBRARIES = {
    "picture": ["PNG::PNG", "JPEG::JPEG", "GIF::GIF", "PkgConfig::WEBP"],
    "dates": ["ical"],
    "app": ["Qt6::*"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')
SOURCE_SUFFIXES = (".h", ".cpp")


def Allowed(folder):
    return ", ".join(sorted(LAYERS[folder]))


def LayerOfInclude(root, path, name, quoted):
    """The layer of a header that the source `path` (under `root`) includes, None for a header
    from outside, or "" for a quoted header that is no header of a layer."""
    first, slash, _ = name.partition("/")
    if slash and first in LAYERS:
        return first
    if not quoted:
        return None
    if not slash and os.path.isfile(os.path.join(root, os.path.dirname(path), name)):
        return LayerOfFile(path)
    return GENERATED_HEADERS.get(name, "")


def LayerOfFile(path):
    return path.split(os.sep)[0]


def IncludeFaults(root):
    faults = []
    for folder in sorted(LAYERS):
        for directory, subfolders, files in os.walk(os.path.join(root, folder)):
            subfolders.sort()
            for file in sorted(f for f in files if f.endswith(SOURCE_SUFFIXES)):
                path = os.path.join(directory, file)
                faults += FaultsOfSource(root, os.path.relpath(path, root))
    return faults


def FaultsOfSource(root, path):
    faults = []
    folder = LayerOfFile(path)
    with open(os.path.join(root, path), encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            found = INCLUDE.match(line)
            if not found:
                continue
            name = found.group(2)
            layer = LayerOfInclude(root, path, name, found.group(1) == '"')
            if layer == "":
                faults.append(f'{path}:{number}: includes "{name}", a header of no layer: name its folder')
            elif layer is not None and layer not in LAYERS[folder]:
                faults.append(f'{path}:{number}: includes "{name}" of {layer}/; {folder}/ may include '
                              f"only {Allowed(folder)}")
    return faults


def UnknownFolders(root):
    """Folders of sources built by CMake that no layer names: each new folder takes its place."""
    faults = []
    for entry in sorted(os.listdir(root)):
        folder = os.path.join(root, entry)
        if entry in LAYERS or entry in FREE or not os.path.isfile(os.path.join(folder, "CMakeLists.txt")):
            continue
        for _, _, files in os.walk(folder):
            if any(f.endswith(SOURCE_SUFFIXES) for f in files):
                faults.append(f"{entry}/: a folder of sources in no layer: add it to LAYERS in tools/check-layers.py")
                break
    return faults


def ReadLinkGraph(path):
    """target -> (its folder, the libraries it links), from tarvin_write_link_graph's lines."""
    graph = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 2:
                graph[fields[0]] = (fields[1].split("/")[0], [f for f in fields[2:] if f])
    return graph


def LinkedNames(graph, entry):
    """The libraries one entry of a target's links names: itself, or in a generator expression
    ($<LINK_ONLY:x>, Qt's $<...:$<TARGET_OBJECTS:...>>) the targets of the build and the
    imported targets (a::b) it mentions, not the expression's own words."""
    if "$<" not in entry:
        return [entry]
    words = re.findall(r"[A-Za-z_][\w.+-]*(?:::[\w.+-]+)*", entry)
    return [word for word in words if word in graph or word in LIBRARIES or "::" in word]


def LinkedLayers(graph, library, seen):
    """The layers (and, as they are, the libraries from outside) that linking `library` brings."""
    if library in LIBRARIES:
        return {LIBRARIES[library]}
    if library not in graph:
        return {library}
    folder, linked = graph[library]
    if folder in LAYERS:
        return {folder}
    if library in seen:
        return set()
    seen.add(library)
    return set().union(*(LinkedLayers(graph, name, seen) for each in linked for name in LinkedNames(graph, each)))


def LinkFaults(graph):
    faults = []
    for target, (folder, linked) in sorted(graph.items()):
        if folder in FREE:
            continue
        if folder not in LAYERS:
            faults.append(f"{target} ({folder}/): a folder of targets in no layer: add it to LAYERS in tools/check-layers.py")
            continue
        for library in sorted({name for each in linked for name in LinkedNames(graph, each)}):
            for layer in sorted(LinkedLayers(graph, library, set())):
                if layer in LAYERS or layer in CORE:
                    if layer not in LAYERS[folder]:
                        faults.append(f"{target} ({folder}/) links {library} ({layer}/); {folder}/ "
                                      f"may link only {Allowed(folder)}")
                elif not any(fnmatch.fnmatchcase(layer, p) for p in OUTSIDE_LIBRARIES.get(folder, [])):
                    faults.append(f"{target} ({folder}/) links {layer}, which {folder}/ may not link")
    # A graph without the core's libraries (a wrong file) would pass without checking anything.
    for library, layer in sorted(LIBRARIES.items()):
        if layer in CORE and library not in graph:
            faults.append(f"the link graph has no {library}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--links", help="the link graph CMake writes (link_graph.txt of the build)")
    arguments = parser.parse_args()
    faults = IncludeFaults(arguments.root) + UnknownFolders(arguments.root)
    if arguments.links:
        faults += LinkFaults(ReadLinkGraph(arguments.links))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
