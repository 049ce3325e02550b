#!/usr/bin/env python3
"""The program's windows in a real X server carry its icon, and the window class by which X11 desktops match them
to the desktop entry.

The run starts a copy of the built program folder under an Xvfb of its own (whole_run.py's Session: nothing but
the executable and its pools, so the icon can only come from inside the program) and reads with xprop, from the
main window, a dialog (About), a message box and a test screen (the directions after START):
- _NET_WM_ICON, the pictures the window hands the window manager for its title bar, panel and task switcher: one
  at each size of the desktop's icon theme;
- WM_CLASS: the instance "ixoran" and the class that the desktop entry names as its StartupWMClass.
Screenshots go to OUT/window-icon/.

Usage: window_icon.py --program-dir DIR --desktop-entry FILE --out DIR
Exit status: 0 passed, 1 failed, 77 skipped (Xvfb, xdotool, ImageMagick's import or xprop is missing).
"""

import argparse
import configparser
import os
import re
import shutil
import signal
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "whole_run"))
import whole_run as wr  # noqa: E402

ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


def check_window(s, window, what, window_class):
    code, out = s.x("xprop", "-len", "1000000", "-id", window.id, "WM_CLASS", "_NET_WM_ICON")
    wr.check(code == 0, "xprop could not read the %s" % what)
    classes = re.search(r'^WM_CLASS\(STRING\) = "([^"]*)", "([^"]*)"$', out, re.M)
    wr.check(classes is not None, "the %s has no WM_CLASS" % what)
    wr.check(classes.groups() == ("ixoran", window_class),
             "the %s's WM_CLASS is %s, not ixoran, %s" % (what, classes.groups(), window_class))
    sizes = sorted({int(width) for width, height in re.findall(r"Icon \((\d+) x (\d+)\)", out) if width == height})
    wr.check(sizes == ICON_SIZES, "the %s's _NET_WM_ICON holds pictures of %s pixels, not %s"
             % (what, sizes or "no", ICON_SIZES))
    s.say("the %s: WM_CLASS %s, icon at %s pixels" % (what, ", ".join(classes.groups()), sizes))


def run(s, window_class):
    if not shutil.which("xprop"):
        raise wr.RunSkipped("xprop is missing (Debian x11-utils; scripts/deps.sh test installs it)")
    s.start_xvfb()
    s.copy_program()
    s.start_program()

    form1, client = wr.main_window(s)
    s.shot("main-window")
    check_window(s, form1, "main window", window_class)

    s.activate(form1, (4, client[1] + wr.FORM1_CLIENT_HEIGHT - 6))
    s.key("alt+h", "a")  # Help > About
    about = s.wait_window("About IXO")
    s.shot("about")
    check_window(s, about, "About box", window_class)
    s.activate(about)  # a click closes it
    s.wait_gone(about, "About IXO")

    s.click(form1, wr.FORM1["start"], client)  # without topic numbers: a message box
    message = s.wait_window("Error")
    s.shot("message-box")
    check_window(s, message, "message box", window_class)
    s.activate(message)
    s.key("Return")
    s.wait_gone(message, "Error")

    s.click(form1, wr.FORM1["seti2"], client)  # Issue topics at random
    s.click(form1, wr.FORM1["arg"], client)
    s.type_text("17")
    s.click(form1, wr.FORM1["start"], client)
    screen = s.wait_screen()
    s.shot("directions")
    check_window(s, screen, "test screen", window_class)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program-dir", required=True)
    parser.add_argument("--desktop-entry", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended from outside"))

    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(args.desktop_entry, encoding="utf-8")
    window_class = entry["Desktop Entry"]["StartupWMClass"]

    s = wr.Session("window-icon", args)
    try:
        run(s, window_class)
        s.say("passed; screenshots in %s" % s.out)
        return 0
    except wr.RunSkipped as skip:
        print("SKIPPED: %s" % skip, flush=True)
        return wr.SKIPPED
    except wr.RunFailed as failure:
        s.keep_evidence()
        print("FAILED: %s" % failure, flush=True)
        print("Screenshots and the program's output are in %s" % s.out, flush=True)
        return 1
    finally:
        s.close()


if __name__ == "__main__":
    sys.exit(main())
