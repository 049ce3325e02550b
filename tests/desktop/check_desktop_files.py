#!/usr/bin/env python3
"""The desktop entry and the AppStream metainfo in the build's share/ folder, as desktops and software centres
read them.

desktop-file-validate (Debian desktop-file-utils) checks the desktop entry, and a warning of it fails the test
as an error does; appstreamcli validate --no-net and validate-tree (Debian appstream) check the metainfo, alone and
beside the desktop entry it launches, and any issue of theirs but a pedantic note fails the test (--strict). Every
note is shown. Then what no validator can know:
- the entry's English names, comment and keywords each have their Chinese beside them;
- the icon the entry names is in the hicolor theme at every size, each picture of the size its folder says, and
  as the scalable drawing;
- the newest release of the metainfo is the version the built program prints with --version;
- every screenshot's address names a picture in docs/screenshots, of the size the metainfo gives.

Usage: check_desktop_files.py --share DIR --program PATH --screenshots DIR
Exit status: 0 passed, 1 failed, 77 skipped (desktop-file-validate or appstreamcli is missing).
"""

import argparse
import configparser
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

SKIPPED = 77
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
TRANSLATED_KEYS = ["Name", "GenericName", "Comment", "Keywords"]
TOOLS = {"desktop-file-validate": "desktop-file-utils", "appstreamcli": "appstream"}


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG picture" % path)
    return struct.unpack(">II", head[16:24])


def run(command):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    print("$ %s (status %d)\n%s" % (" ".join(command), done.returncode, done.stdout.rstrip()))
    return done


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--share", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()

    missing = ["%s (Debian %s)" % (tool, package) for tool, package in TOOLS.items() if not shutil.which(tool)]
    if missing:
        print("SKIPPED: %s not installed; scripts/deps.sh test installs it" % ", ".join(missing))
        return SKIPPED

    failures = []
    applications = os.path.join(args.share, "applications")
    entries = sorted(os.listdir(applications))
    metainfos = sorted(os.listdir(os.path.join(args.share, "metainfo")))
    if len(entries) != 1 or len(metainfos) != 1:
        print("FAILED: one desktop entry and one metainfo file expected, found %s and %s" % (entries, metainfos))
        return 1
    entry_path = os.path.join(applications, entries[0])
    metainfo_path = os.path.join(args.share, "metainfo", metainfos[0])
    desktop_id = entries[0][: -len(".desktop")]

    # The validators. desktop-file-validate ends with 0 after warnings; they count here.
    done = run(["desktop-file-validate", entry_path])
    if done.returncode != 0 or "error:" in done.stdout or "warning:" in done.stdout:
        failures.append("desktop-file-validate found errors or warnings")
    if run(["appstreamcli", "validate", "--no-net", "--strict", "--pedantic", metainfo_path]).returncode != 0:
        failures.append("appstreamcli validate found errors or warnings")
    # validate-tree reads share/ as installed under a prefix, and checks that the launchable desktop entry is there.
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "usr"))
        os.symlink(os.path.abspath(args.share), os.path.join(root, "usr", "share"))
        if run(["appstreamcli", "validate-tree", "--no-net", "--strict", root]).returncode != 0:
            failures.append("appstreamcli validate-tree found errors or warnings")

    # The entry's texts in English and in Chinese.
    desktop = configparser.ConfigParser(interpolation=None, strict=True)
    desktop.optionxform = str
    desktop.read(entry_path, encoding="utf-8")
    entry = desktop["Desktop Entry"]
    for key in TRANSLATED_KEYS:
        if not entry.get(key) or not entry.get(key + "[zh_CN]"):
            failures.append("%s lacks %s or %s[zh_CN]" % (entries[0], key, key))

    # The icon it names, at every size of the theme and as a drawing.
    icon = entry.get("Icon")
    if icon != desktop_id:
        failures.append("the entry's icon is %r, not its id %r" % (icon, desktop_id))
    hicolor = os.path.join(args.share, "icons", "hicolor")
    for size in ICON_SIZES:
        picture = os.path.join(hicolor, "%dx%d" % (size, size), "apps", icon + ".png")
        if not os.path.isfile(picture):
            failures.append("no %s" % picture)
        elif png_size(picture) != (size, size):
            failures.append("%s is %dx%d" % ((picture,) + png_size(picture)))
    drawing = os.path.join(hicolor, "scalable", "apps", icon + ".svg")
    if not os.path.isfile(drawing) or ElementTree.parse(drawing).getroot().tag != "{http://www.w3.org/2000/svg}svg":
        failures.append("no SVG drawing at %s" % drawing)

    # The newest release is this build's version.
    component = ElementTree.parse(metainfo_path).getroot()
    if component.findtext("id") != desktop_id:
        failures.append("the metainfo's id is %r, not %r" % (component.findtext("id"), desktop_id))
    newest = component.find("releases/release").get("version")
    version = subprocess.run([args.program, "--version"], stdout=subprocess.PIPE, text=True,
                             env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    print("%s --version: %s" % (args.program, version.strip()))
    if version != "Ixoran %s\n" % newest:
        failures.append("the newest release is %s, the program says %r" % (newest, version))

    # Each screenshot is one of ours, of the size given.
    for image in component.iter("image"):
        address = image.text.strip()
        name = address.rsplit("/", 1)[-1]
        picture = os.path.join(args.screenshots, name)
        if not address.startswith("https://"):
            failures.append("screenshot address %s is not https" % address)
        if not os.path.isfile(picture):
            failures.append("screenshot %s is not in %s" % (name, args.screenshots))
        elif png_size(picture) != (int(image.get("width")), int(image.get("height"))):
            failures.append("screenshot %s is %dx%d, not as the metainfo says" % ((name,) + png_size(picture)))

    for failure in failures:
        print("FAILED: " + failure)
    if not failures:
        print("The desktop entry and the metainfo of %s are valid and agree with the program." % desktop_id)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
