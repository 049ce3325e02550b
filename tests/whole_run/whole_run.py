#!/usr/bin/env python3
"""Whole practice tests in a real X window, driven from outside like a candidate.

Each run starts its own X server (Xvfb, or Xorg with the dummy video driver for the full-screen run), copies
the built program folder (ixoran, data/, manual.html) into a fresh temporary folder, so that the run has its
own conf.dat and review/, starts ixoran there and drives it with xdotool: the pointer moves to the place a
control has in its window and clicks, the keyboard types. There is no window manager, so every window stands
where the program placed it and a control lies at the window's origin plus its own place (twips / 15).
Afterwards the run checks the files the program wrote, byte by byte.

Screenshots of the main steps go to OUT/<run>/NN-step.png; a failing run also leaves failure.png, the
program's output and a copy of its conf.dat and review folder there, and says where they are.

Usage: whole_run.py RUN --program-dir DIR --pool-tool IXO_POOL --out DIR [--xorg-conf FILE] [--drag-source FILE]
Runs: no-data-folder, full-road, time-out, full-screen, chinese, two-tests, progress, today, from-2011, backdrop (needs
--backdrop-driver), sweep (every control and clipboard path; sweep.py), installed (needs --build-dir and root)
and single-copy (installed.py).
Exit status: 0 passed, 1 failed, 77 skipped (a tool or server the run needs is missing).
"""

import argparse
import datetime
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

import installed
import sweep

SKIPPED = 77
WAIT = 20.0  # seconds for a window, a file or a mode to appear
FORM1_CLIENT_HEIGHT = 239  # the main window's client area under its menu bar, in pixels


class RunFailed(Exception):
    pass


class RunSkipped(Exception):
    pass


def check(condition, message):
    if not condition:
        raise RunFailed(message)


def px(twips):
    """Twips to pixels, rounded as the program rounds them."""
    return (twips + 7) // 15 if twips >= 0 else (twips - 7) // 15


class Spot:
    """A control's rectangle in pixels within its window; `at` is where a click lands."""

    def __init__(self, left, top, width, height, at=None):
        self.left, self.top, self.width, self.height = left, top, width, height
        self.at = at or (left + width // 2, top + height // 2)


def twips(left, top, width, height, parent=(0, 0)):
    """A control placed in twips, inside a parent placed at `parent` (twips)."""
    return Spot(px(parent[0] + left), px(parent[1] + top), px(width), px(height))


def face(left, top, size, parent=(0, 0)):
    """An image button or picture placed in twips, as large as its face (pixels)."""
    return Spot(px(parent[0] + left), px(parent[1] + top), size[0], size[1])


def box(left, top, width, height, parent):
    """A check box or option button: the click goes to its indicator at the left."""
    s = twips(left, top, width, height, parent)
    s.at = (s.left + 8, s.top + s.height // 2)
    return s


ICON = (45, 40)  # toolbar faces
WIDE = (162, 30)  # the wide buttons of the panels
DISMISS = (67, 43)

# The main window (client area under the menu bar; the frames are at their places in it).
FRAMEI, FRAMEA, FRAME1 = (120, 120), (2880, 120), (120, 2160)
FORM1 = {
    "seti2": box(650, 720, 1095, 255, FRAMEI),
    "iss": twips(1800, 360, 495, 285, FRAMEI),
    "iskip": box(650, 1080, 1215, 255, FRAMEI),
    "its": twips(720, 1560, 495, 285, FRAMEI),
    "arg": twips(1800, 360, 495, 285, FRAMEA),
    "askip": box(650, 1080, 1455, 255, FRAMEA),
    "op_quick": box(2160, 360, 1215, 255, FRAME1),
    "op_full": box(3960, 360, 1335, 255, FRAME1),
    "start": twips(2040, 3120, 1575, 375),
}

# pro1: the scroll bar's lower arrow is the last 16 pixels of the bar.
_scroll1 = twips(8010, 800, 270, 5680)
PRO1 = {
    "scroll_down": Spot(_scroll1.left, _scroll1.top + _scroll1.height - 16, _scroll1.width, 16),
    "dismiss": face(8410, 1930, DISMISS),
    "retdir": face(1850, 2490, WIDE, parent=(1500, 1440)),
    "proceed": face(3360, 5430, WIDE, parent=(180, 480)),  # in the finish panel
}
PRO2 = {"proceed": face(3540, 5930, WIDE)}
PRO3 = {
    "st1": twips(2160, 6320, 1120, 360),
    "yes": twips(2160, 5280, 1120, 340, parent=(15, 300)),  # in the confirmation panel
}
PRO6 = {
    "dismiss": face(8410, 1940, DISMISS),
    "retdir": face(1850, 2490, WIDE, parent=(1550, 1440)),
    "tquit": face(160, 6590, ICON),
    "Image3": face(5325, 5445, WIDE, parent=(165, 480)),
}
_panel = (165, 480)
WRITING = {
    "tquit": face(170, 6590, ICON),
    "squit": face(870, 6590, ICON),
    "Image1": face(1425, 5445, WIDE, parent=_panel),
    "Image2": face(5325, 5445, WIDE, parent=_panel),  # Exit Section
    "Image3": face(5325, 5445, WIDE, parent=_panel),  # Quit Test
    "Image4": face(3375, 5445, WIDE, parent=_panel),  # Proceed
}
PRO4_TIN = twips(340, 2600, 7920, 3840)
PRO4_PASTE = face(8310, 3390, (67, 43))
PRO7_TIN = twips(340, 4310, 7920, 2160)
# The Issue essay box of the formats that show a topic's task instruction: 45 pixels lower and shorter.
PRO4_TASK_TIN = twips(340, 3275, 7920, 3165)
OVER = {"save": twips(1800, 5400, 1575, 375), "feedback": twips(3480, 5400, 1575, 375),
        "quit": twips(5280, 5400, 1215, 375), "back": twips(6600, 5400, 1215, 375)}
ADV = {"ok": twips(360, 2400, 975, 375)}


def count_words(text):
    """Words as the writing screens count them: runs of characters other than space, CR and LF."""
    return len([w for w in re.split(r"[ \r\n]+", text) if w])


def crlf(text):
    return text.replace("\n", "\r\n")


def settings_bytes(fields):
    """The 30-byte settings record: 15 little-endian 16-bit fields."""
    assert len(fields) == 15
    return struct.pack("<15h", *fields)


def describe_settings(data):
    names = ["Language", "Spare", "IssueRandom", "ArgumentRandom", "IssueMinutes", "ArgumentMinutes", "IssueSort",
             "SkipSection", "WordCount", "QuickStart", "FullScreen", "RightClickMenu", "HotKeys", "SafeMode",
             "ShowWordsAuto"]
    if len(data) < 30:
        return "%d bytes: %s" % (len(data), data.hex(" "))
    values = struct.unpack("<15h", data[:30])
    return ", ".join("%s %d" % nv for nv in zip(names, values)) + ("" if len(data) == 30 else
                                                                    " (+%d bytes)" % (len(data) - 30))


class Window:
    def __init__(self, wid, x, y, width, height):
        self.id, self.x, self.y, self.width, self.height = wid, x, y, width, height

    def __repr__(self):
        return "window %s at %d,%d %dx%d" % (self.id, self.x, self.y, self.width, self.height)


class Session:
    """One X server, one copy of the program folder, one program process."""

    def __init__(self, run, args):
        self.run = run
        self.args = args
        self.last_click = None  # (x, y, time) of the last click
        shard = getattr(args, "shard", None)
        self.out = os.path.join(args.out, run + ("-" + shard.replace("/", "-of-") if shard else ""))
        shutil.rmtree(self.out, ignore_errors=True)
        os.makedirs(self.out)
        self.tmp = tempfile.TemporaryDirectory(prefix="ixo-whole-run-")
        self.folder = os.path.join(self.tmp.name, "program")
        self.server = None
        self.weston = None
        self.input_env = None  # where input is sent, when not to the program's display (a nested Weston)
        self.program = None
        self.program_log = None
        self.env = None
        self.step = 0
        self.started = time.monotonic()

    # --- reporting ---------------------------------------------------------------------------------------

    def say(self, text):
        print("[%s %5.1fs] %s" % (self.run, time.monotonic() - self.started, text), flush=True)

    def shot(self, name):
        """A screenshot of the whole screen into the run's output folder."""
        self.step += 1
        path = os.path.join(self.out, "%02d-%s.png" % (self.step, name))
        subprocess.run(["import", "-window", "root", path], env=self.input_env or self.env, timeout=WAIT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.say("screenshot %s" % os.path.basename(path))

    # --- X server ----------------------------------------------------------------------------------------

    def start_xvfb(self, size="1024x768"):
        if not shutil.which("Xvfb"):
            raise RunSkipped("Xvfb is missing (scripts/deps.sh test installs it)")
        self._start_server(["Xvfb", "-screen", "0", size + "x24", "-nolisten", "tcp", "-noreset"])

    def start_nested_weston(self):
        """Weston on its X11 backend, in a 1024x768 window at the top left of the run's own Xvfb, with Xwayland in
        it.

        The program then runs in Weston: under Xwayland (DISPLAY is Xwayland's, as on a GNOME or KDE session) or
        natively (WAYLAND_DISPLAY). Input is real: xdotool sends it to Weston's window on the Xvfb (input_env),
        and Weston passes it on to its clients. Xwayland itself is never sent XTEST input (it crashes on it), and
        a Weston without a window of its own (headless) crashes when an Xwayland client empties the clipboard."""
        weston = shutil.which("weston")
        backend = "/usr/lib/x86_64-linux-gnu/libweston-10/x11-backend.so"
        if not weston or not shutil.which("Xwayland") or not os.path.exists(backend):
            raise RunSkipped("weston with its X11 backend, or Xwayland, is missing (scripts/deps.sh test installs "
                             "weston and xwayland)")
        self.start_xvfb("1280x1024")  # room beside Weston's window, for the pointer to come from
        self.input_env = dict(self.env)
        socket = "ixo-whole-run-%d" % os.getpid()
        log = os.path.join(self.out, "weston.log")
        # No on-screen keyboard: it would answer the text boxes of native clients and cover the test screens.
        config = os.path.join(self.tmp.name, "weston.ini")
        with open(config, "w") as f:
            f.write("[core]\nidle-time=0\n[input-method]\npath=\n")
        self.weston = subprocess.Popen(
            [weston, "--config=" + config, "--backend=x11-backend.so", "--xwayland", "--socket=" + socket,
             "--width=1024", "--height=768", "--log=" + log], env=self.input_env, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
        # Weston picks Xwayland's display itself (the first free one) and says which.
        deadline = time.monotonic() + WAIT
        display = None
        while display is None:
            check(self.weston.poll() is None, "weston ended at its start; its log is %s" % log)
            check(time.monotonic() < deadline, "weston started no Xwayland within %.0f s; its log is %s" % (WAIT, log))
            if os.path.exists(log):
                with open(log, errors="replace") as f:
                    found = re.search(r"xserver listening on display (:\d+)", f.read())
                display = found.group(1) if found else None
            time.sleep(0.1)
        # Its window on the Xvfb: the Weston output, at the top left, where input goes.
        while not self.x("xdotool", "search", "--onlyvisible", "--class", "Weston Compositor",
                         env=self.input_env)[1].strip():
            check(time.monotonic() < deadline, "weston's window did not appear on the X server")
            time.sleep(0.1)
        # The pointer enters Weston's window from outside, as a hand brings it: a pointer that was over the window
        # before Weston was ready now and then moves and clicks there without Weston ever seeing it.
        self.x("xdotool", "mousemove", "1200", "1000", env=self.input_env)
        self.x("xdotool", "mousemove", "512", "384", env=self.input_env)
        self.env = dict(self.env, DISPLAY=display, WAYLAND_DISPLAY=socket)
        self.say("weston in the X server, its Xwayland on display %s, its socket %s" % (display, socket))

    def start_xorg(self, conf):
        xorg = shutil.which("Xorg")
        if not xorg or not os.path.exists("/usr/lib/xorg/modules/drivers/dummy_drv.so"):
            raise RunSkipped("Xorg with the dummy video driver is missing (scripts/deps.sh test installs it)")
        confdir = os.path.join(self.tmp.name, "conf.d")  # no configuration snippets of the machine
        os.makedirs(confdir)
        # Most machines start Xorg only for root; a run as another user whose Xorg does not start skips.
        self._start_server([xorg, "-sharevts", "-novtswitch", "-noreset", "-nolisten", "tcp", "-config", conf,
                            "-configdir", confdir, "-logfile", os.path.join(self.out, "xorg.log")],
                           hint=" (Xorg needs root)", skip_unless_root=True)

    def _start_server(self, command, hint="", skip_unless_root=False):
        for tool in ("xdotool", "import", "xrandr"):
            if not shutil.which(tool):
                raise RunSkipped("%s is missing (scripts/deps.sh test installs it)" % tool)
        # -displayfd: the server picks a free display itself and writes its number once it accepts clients.
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.out, "server.log"), "wb")
        self.server = subprocess.Popen(command + ["-displayfd", str(write_end)], pass_fds=(write_end,),
                                       stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + WAIT
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.2)
            if ready:
                chunk = os.read(read_end, 64)
                if not chunk:
                    break
                number += chunk
        os.close(read_end)
        if not number.endswith(b"\n") and skip_unless_root and os.geteuid() != 0:
            raise RunSkipped("%s did not start as a user other than root (it needs root on most machines); "
                             "its output is in %s" % (command[0], self.out))
        check(number.endswith(b"\n"), "%s did not start%s; its output is in %s" % (command[0], hint, self.out))
        runtime = os.path.join(self.tmp.name, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("QT_") and k not in ("WAYLAND_DISPLAY", "XAUTHORITY", "DISPLAY")}
        env.update({"DISPLAY": ":" + number.decode().strip(), "QT_QPA_PLATFORM": "xcb", "LC_ALL": "C.UTF-8",
                    "LANG": "C.UTF-8", "XDG_RUNTIME_DIR": runtime})
        self.env = env
        self.say("X server on display %s" % env["DISPLAY"])

    # --- the program -------------------------------------------------------------------------------------

    def copy_program(self, conf=None):
        """A fresh program folder: the executable, the manual, the two pools, an empty review folder."""
        source = self.args.program_dir
        os.makedirs(os.path.join(self.folder, "data"))
        os.makedirs(os.path.join(self.folder, "review"))
        shutil.copy2(os.path.join(source, "ixoran"), self.folder)
        if os.path.exists(os.path.join(source, "manual.html")):
            shutil.copy2(os.path.join(source, "manual.html"), self.folder)
        for pool in ("issue.dat", "argue.dat"):
            shutil.copy2(os.path.join(source, "data", pool), os.path.join(self.folder, "data"))
        if conf is not None:
            with open(self.conf_path(), "wb") as f:
                f.write(conf)

    def start_program(self):
        self.program_log = open(os.path.join(self.out, "program.log"), "wb")
        self.program = subprocess.Popen([os.path.join(self.folder, "ixoran")], cwd=self.tmp.name, env=self.env,
                                        stdout=self.program_log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        self.say("ixoran started in %s" % self.folder)

    def wait_program_end(self):
        try:
            code = self.program.wait(WAIT)
        except subprocess.TimeoutExpired:
            raise RunFailed("the program did not end")
        check(code == 0, "the program ended with status %d" % code)
        self.say("ixoran ended with status 0")

    def conf_path(self):
        return os.path.join(self.folder, "data", "conf.dat")

    def review_path(self, name=""):
        return os.path.join(self.folder, "review", name)

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def wait_file(self, path, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while not os.path.exists(path):
            self.check_alive()
            check(time.monotonic() < deadline, "no file %s after %.0f s" % (path, timeout))
            time.sleep(0.2)

    def check_alive(self):
        if self.program is not None and self.program.poll() is not None:
            raise RunFailed("the program ended by itself with status %d" % self.program.returncode)

    # --- X tools -----------------------------------------------------------------------------------------

    def x(self, *args, timeout=WAIT, env=None):
        result = subprocess.run(list(args), env=env or self.env, timeout=timeout, capture_output=True)
        return result.returncode, result.stdout.decode("utf-8", "replace")

    INPUT_COMMANDS = ("mousemove", "click", "key", "keydown", "keyup", "type", "mousedown", "mouseup")

    def xdotool(self, *args):
        # Input goes to the X server that takes it (Weston's window when Weston is nested); windows are looked up
        # on the program's own display.
        env = self.input_env if self.input_env and args and args[0] in self.INPUT_COMMANDS else None
        code, out = self.x("xdotool", *[str(a) for a in args], env=env)
        check(code == 0, "xdotool %s failed" % " ".join(str(a) for a in args))
        return out

    def visible(self, title):
        """Ids of the visible windows whose title is exactly `title`."""
        code, out = self.x("xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title))
        return [line for line in out.split() if line] if code == 0 else []

    def geometry(self, wid):
        out = self.xdotool("getwindowgeometry", "--shell", wid)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return Window(wid, int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))

    def wait_window(self, title, not_this=None, timeout=WAIT):
        """Waits until exactly one window titled `title` is visible, other than `not_this`."""
        deadline = time.monotonic() + timeout
        while True:
            ids = self.visible(title)
            if len(ids) == 1 and (not_this is None or ids[0] != not_this.id):
                window = self.geometry(ids[0])
                self.say("%r: %r" % (title, window))
                return window
            self.check_alive()
            if time.monotonic() > deadline:
                self.shot("no-window")
                raise RunFailed("no new window %r after %.0f s (visible: %s)" % (title, timeout, ids))
            time.sleep(0.1)

    def wait_gone(self, window, title, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while window.id in self.visible(title):
            check(time.monotonic() < deadline, "window %r still shown after %.0f s" % (title, timeout))
            time.sleep(0.1)

    def wait_screen(self, previous=None):
        """Waits for the next test screen: a new borderless 640x480 window titled IXO."""
        window = self.wait_window("IXO", previous)
        check((window.width, window.height) == (640, 480), "a test screen of %dx%d" % (window.width, window.height))
        return window

    def click(self, window, spot, offset=(0, 0), button=1):
        self.click_at(window.x + offset[0] + spot.at[0], window.y + offset[1] + spot.at[1], button)

    def activate(self, window, spot=(4, 4)):
        """Clicks an empty spot of the window, so that it takes the keyboard: with no window manager, a
        window becomes the active one when it is clicked, and keys go to the window under the pointer."""
        self.click_at(window.x + spot[0], window.y + spot[1])

    def click_at(self, x, y, button=1):
        """One click. A second press within the double-click time and a few pixels of the last one is the
        second press of a double-click, which the program takes as no new Click (also when the screen under it
        changed, as Proceed on pro1 and on pro2, 1 pixel apart): such a click waits until a person's would come."""
        last = self.last_click
        if last and last[3] == button and abs(last[0] - x) <= 6 and abs(last[1] - y) <= 6:
            wait = 0.5 - (time.monotonic() - last[2])
            if wait > 0:
                time.sleep(wait)
        self.xdotool("mousemove", x, y, "click", button)
        self.last_click = (x, y, time.monotonic(), button)

    def type_text(self, text):
        """Types line by line; a line break is a press of Return."""
        for i, line in enumerate(text.split("\n")):
            if i:
                self.xdotool("key", "Return")
            if line:
                self.xdotool("type", "--delay", 8, "--", line)

    def key(self, *keys):
        self.xdotool("key", "--delay", 60, *keys)

    def screen_mode(self):
        """(width, height, current mode name, rate) as xrandr shows the screen and its output."""
        code, out = self.x("xrandr", "--current")
        check(code == 0, "xrandr --current failed")
        size = re.search(r"current (\d+) x (\d+)", out)
        current = re.search(r"^\s+(\S+)\s.*?([\d.]+)\*", out, re.M)
        return (int(size.group(1)), int(size.group(2)), current.group(1) if current else "",
                current.group(2) if current else "")

    def wait_screen_size(self, width, height):
        deadline = time.monotonic() + WAIT
        while True:
            mode = self.screen_mode()
            if mode[:2] == (width, height):
                self.say("display mode %s at %s Hz, screen %dx%d" % (mode[2], mode[3], width, height))
                return mode
            check(time.monotonic() < deadline, "the screen is %dx%d, not %dx%d" % (mode[0], mode[1], width, height))
            time.sleep(0.1)

    # --- the end -----------------------------------------------------------------------------------------

    def keep_evidence(self):
        if self.env and self.server and self.server.poll() is None:
            try:
                self.shot("failure")
            except Exception:
                pass
        files = os.path.join(self.out, "files")
        for part in ("data/conf.dat", "review"):
            source = os.path.join(self.folder, part)
            target = os.path.join(files, part)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if os.path.isdir(source):
                shutil.copytree(source, target)
            elif os.path.exists(source):
                shutil.copy2(source, target)

    def close(self):
        for process in (self.program, self.weston, self.server):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(10)
        if self.program_log:
            self.program_log.close()
        self.tmp.cleanup()


# --- the topic pools ---------------------------------------------------------------------------------------

def pool_topics(args, kind, path):
    """Topic texts by number, as ixo-pool exports them; in the pool a topic's lines are joined by CR LF."""
    result = subprocess.run([args.pool_tool, "export", kind, path], capture_output=True, timeout=WAIT)
    check(result.returncode == 0, "ixo-pool export %s failed: %s" % (kind, result.stderr.decode()))
    topics, number, lines = {}, None, []

    def finish():
        if number is not None:
            while lines and not lines[-1]:
                lines.pop()
            topics[number] = "\r\n".join(lines)

    for line in result.stdout.decode("utf-8").split("\n"):
        header = re.fullmatch(r"== (\d+)(?: sort -?\d+)?", line)
        if header:
            finish()
            number, lines = int(header.group(1)), []
        elif number is not None:
            lines.append(line)
    finish()
    return topics


def match_file(data, pieces, what):
    """Checks bytes against literal pieces (str) and patterns (re.Pattern); returns the captured groups."""
    check(b"\r" not in data.replace(b"\r\n", b"") and b"\n" not in data.replace(b"\r\n", b""),
          "%s has a line break other than CR LF" % what)
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        raise RunFailed("%s is not UTF-8" % what)
    pattern = "".join(p.pattern if isinstance(p, re.Pattern) else re.escape(p) for p in pieces)
    found = re.fullmatch(pattern, text, re.S)
    if not found:
        # Say where the file parts from what was expected.
        expected = "".join(p if isinstance(p, str) else "<%s>" % p.pattern for p in pieces)
        at = next((i for i, (a, b) in enumerate(zip(text, expected)) if a != b), min(len(text), len(expected)))
        raise RunFailed("%s differs from what was expected at character %d:\n  file:     %r\n  expected: %r" %
                        (what, at, text[max(0, at - 40):at + 60], expected[max(0, at - 40):at + 60]))
    return found.groups()


TIME = re.compile(r"(\d\d:\d\d:\d\d)")
DATE = re.compile(r"([^\r\n]+)")
SEP = " " * 10


def seconds(hhmmss):
    h, m, s = (int(v) for v in hhmmss.split(":"))
    return h * 3600 + m * 60 + s


def check_date(text, what):
    years = {str(datetime.date.today().year), str((datetime.date.today() - datetime.timedelta(days=1)).year)}
    check(any(y in text for y in years), "%s: the date and time %r does not hold this year" % (what, text))


def report_name_date(name):
    today = datetime.date.today()
    allowed = {today.isoformat(), (today - datetime.timedelta(days=1)).isoformat()}  # a run over midnight
    date = name[:10]
    check(date in allowed, "report %r is not named after today's date" % name)
    return date


def draft_pieces(word, number, topic, essay):
    return ["%s%d - %s\r\n\r\n%s\r\n\r\n(" % (word, number, topic, crlf(essay)), DATE, ")\r\n"]


def section_pieces(word, number, topic, essay, time_pattern=TIME):
    return ["TOPIC: %s%d - %s\r\nWORDS: %d%sTIME: " % (word, number, topic, count_words(essay), SEP),
            time_pattern, "%sDATE: " % SEP, DATE, "\r\n\r\n%s" % crlf(essay)]


# --- the runs ----------------------------------------------------------------------------------------------

ISSUE_ESSAY = ("Whether engineers answer for the misuse of what they design is an old question.  It is not "
               "a simple one: a bridge can carry soldiers as well as farmers.\n"
               "Still, a designer who can foresee harm (and 9 times in 10 she can) should say so, "
               "in writing, before the work is built.\n"
               "In short: responsibility is shared; it is never zero.")
ARGUMENT_ESSAY = ("The memo's conclusion rests on a comparison of two periods that may differ in many ways.\n"
                  "Four complaints against eleven proves little without the number of loaves sold; "
                  "\"at least as good\" needs evidence from more than one store.")
TIME_OUT_ESSAY = "A short essay that the clock cuts off.\nIt still counts in the report."


def main_window(s):
    form1 = s.wait_window("Ixoran")
    menu = form1.height - FORM1_CLIENT_HEIGHT
    check(menu > 0, "the main window is %d pixels high, lower than its client area" % form1.height)
    return form1, (0, menu)


def save_report(s, over):
    s.click(over, OVER["save"])
    box = s.wait_window("IXO")
    s.shot("file-saved-message")
    s.activate(box)
    s.key("Return")
    s.wait_gone(box, "IXO")
    reports = [n for n in os.listdir(s.review_path()) if not n.startswith("autosave") and n != "history"]
    check(len(reports) == 1, "the review folder holds %s" % sorted(os.listdir(s.review_path())))
    return reports[0]


def quit_from_review(s, over):
    s.click(over, OVER["quit"])
    s.wait_program_end()


def run_full_road(s):
    """Both sections with every directions screen, random Issue topics, Argument topic 17."""
    s.start_xvfb()
    s.copy_program()
    issue_topics = pool_topics(s.args, "issue", os.path.join(s.folder, "data", "issue.dat"))
    argument_topics = pool_topics(s.args, "argument", os.path.join(s.folder, "data", "argue.dat"))
    s.start_program()

    form1, client = main_window(s)
    s.click(form1, FORM1["seti2"], client)  # Issue topics at random
    s.click(form1, FORM1["arg"], client)
    s.type_text("17")
    s.shot("main-window")
    s.click(form1, FORM1["start"], client)
    started = time.monotonic()

    # General directions: page to the end with the scroll bar's arrow, then Dismiss Directions.
    pro1 = s.wait_screen()
    s.shot("pro1-general-directions")
    for _ in range(8):
        s.click(pro1, PRO1["scroll_down"])
    s.shot("pro1-at-end")
    s.click(pro1, PRO1["dismiss"])
    s.shot("pro1-finish-panel")
    s.click(pro1, PRO1["proceed"])

    pro2 = s.wait_screen(pro1)
    s.shot("pro2-issue-directions")
    s.click(pro2, PRO2["proceed"])

    pro3 = s.wait_screen(pro2)
    s.shot("pro3-topic-selection")
    s.click(pro3, PRO3["st1"])
    s.shot("pro3-confirmation")
    s.click(pro3, PRO3["yes"])

    pro4 = s.wait_screen(pro3)
    s.click(pro4, PRO4_TIN)
    s.type_text(ISSUE_ESSAY)
    s.shot("pro4-essay")
    s.click(pro4, WRITING["squit"])
    s.shot("pro4-exit-section")
    s.click(pro4, WRITING["Image2"])
    s.shot("pro4-end-of-section")
    s.click(pro4, WRITING["Image4"])

    # Section 2 directions: the More Directions box first, then Dismiss Directions leaves.
    pro6 = s.wait_screen(pro4)
    s.shot("pro6-section2-directions")
    s.click(pro6, PRO6["dismiss"])
    s.shot("pro6-more-directions")
    s.click(pro6, PRO6["retdir"])
    s.click(pro6, PRO6["dismiss"])

    pro7 = s.wait_screen(pro6)
    s.click(pro7, PRO7_TIN)
    s.type_text(ARGUMENT_ESSAY)
    s.shot("pro7-essay")
    s.click(pro7, WRITING["squit"])
    s.click(pro7, WRITING["Image2"])
    s.shot("pro7-end-of-section")
    s.click(pro7, WRITING["Image4"])
    s.shot("pro7-test-complete")
    s.click(pro7, WRITING["Image4"])

    over = s.wait_window("Test Review")
    test_seconds = time.monotonic() - started
    check(not s.visible("IXO"), "a test screen is still shown beside the Test Review")
    s.shot("test-review")
    name = save_report(s, over)

    found = re.fullmatch(r"\d{4}-\d\d-\d\d Issue(\d+) Argument17\.txt", name)
    check(found, "report file named %r" % name)
    report_name_date(name)
    issue_no = int(found.group(1))
    check(1 <= issue_no <= 244, "Issue topic %d" % issue_no)
    s.say("report %r" % name)

    issue_time, issue_date, argument_time, argument_date = match_file(
        s.read(s.review_path(name)),
        section_pieces("ISSUE", issue_no, issue_topics[issue_no], ISSUE_ESSAY) + ["\r\n\r\n\r\n"] +
        section_pieces("ARGUMENT", 17, argument_topics[17], ARGUMENT_ESSAY) + ["\r\n"],
        "the saved report")
    for label, value in (("Issue", issue_time), ("Argument", argument_time)):
        check(1 <= seconds(value) <= test_seconds + 1, "%s TIME %s; the whole test took %.0f s" %
              (label, value, test_seconds))
    check_date(issue_date, "the report's Issue DATE")
    check_date(argument_date, "the report's Argument DATE")
    check_date(match_file(s.read(s.review_path("autosave1.txt")),
                          draft_pieces("ISSUE", issue_no, issue_topics[issue_no], ISSUE_ESSAY), "autosave1.txt")[0],
               "autosave1.txt")
    check_date(match_file(s.read(s.review_path("autosave2.txt")),
                          draft_pieces("ARGUMENT", 17, argument_topics[17], ARGUMENT_ESSAY), "autosave2.txt")[0],
               "autosave2.txt")
    quit_from_review(s, over)


def run_time_out(s):
    """Quick Start with topics by number and a one-minute Issue section that runs out of time."""
    s.start_xvfb()
    s.copy_program()
    issue_topics = pool_topics(s.args, "issue", os.path.join(s.folder, "data", "issue.dat"))
    argument_topics = pool_topics(s.args, "argument", os.path.join(s.folder, "data", "argue.dat"))
    s.start_program()

    form1, client = main_window(s)
    s.click(form1, FORM1["iss"], client)
    s.type_text("12")
    s.click(form1, FORM1["arg"], client)
    s.type_text("34")
    s.click(form1, FORM1["its"], client)
    s.key("ctrl+a")
    s.type_text("1")
    s.click(form1, FORM1["op_quick"], client)
    s.shot("main-window")
    s.click(form1, FORM1["start"], client)

    # Quick Start with the Issue topic by number: straight to the Issue writing screen.
    pro4 = s.wait_screen()
    loaded = time.monotonic()
    s.wait_gone(form1, "Ixoran")
    check(s.read(s.conf_path()) == settings_bytes([0, 0, 0, 0, 1, 30, 0, 0, 0, -1, 0, 0, 0, 0, 0]),
          "conf.dat after START: %s" % describe_settings(s.read(s.conf_path())))
    s.click(pro4, PRO4_TIN)
    s.type_text(TIME_OUT_ESSAY)
    s.shot("pro4-essay")

    # Safe Mode is off: the first autosave is the one the time-out writes, one minute after the load.
    s.say("waiting for the section's minute to run out")
    s.wait_file(s.review_path("autosave1.txt"), timeout=90)
    waited = time.monotonic() - loaded
    check(55 <= waited <= 80, "the section ran out %.0f s after the screen opened" % waited)
    s.shot("pro4-time-has-expired")
    s.click(pro4, WRITING["Image4"])
    s.shot("pro4-end-of-section")
    s.click(pro4, WRITING["Image4"])

    pro7 = s.wait_screen(pro4)
    s.shot("pro7-argument")
    s.click(pro7, WRITING["tquit"])
    s.shot("pro7-quit-test")
    s.click(pro7, WRITING["Image3"])

    over = s.wait_window("Test Review")
    s.shot("test-review")
    name = save_report(s, over)
    check(re.fullmatch(r"\d{4}-\d\d-\d\d Issue12\.txt", name), "report file named %r" % name)
    report_name_date(name)
    # The Argument section has no words: it stays out of the report and its name.
    check_date(match_file(s.read(s.review_path(name)),
                          section_pieces("ISSUE", 12, issue_topics[12], TIME_OUT_ESSAY, re.compile("(00:01:00)")) +
                          ["\r\n"], "the saved report")[1], "the report's DATE")
    check_date(match_file(s.read(s.review_path("autosave1.txt")),
                          draft_pieces("ISSUE", 12, issue_topics[12], TIME_OUT_ESSAY), "autosave1.txt")[0],
               "autosave1.txt")
    # Quit Test saves the Argument essay too, empty as it is: the header, four line breaks, the date.
    check_date(match_file(s.read(s.review_path("autosave2.txt")),
                          draft_pieces("ARGUMENT", 34, argument_topics[34], ""), "autosave2.txt")[0],
               "autosave2.txt")
    quit_from_review(s, over)


def run_full_screen(s):
    """Skip Issue with Full Screen: the display is 640x480 during the test and back afterwards."""
    s.start_xorg(s.args.xorg_conf)
    first = s.wait_screen_size(1024, 768)
    s.copy_program()
    s.start_program()

    form1, client = main_window(s)
    check((form1.x, form1.y) == ((1024 - form1.width) // 2, (768 - form1.height) // 2),
          "the main window is not centred on 1024x768: %r" % form1)
    s.click(form1, FORM1["iskip"], client)
    s.click(form1, FORM1["arg"], client)
    s.type_text("5")
    s.click(form1, FORM1["op_full"], client)
    s.shot("main-window")
    s.click(form1, FORM1["start"], client)

    # Without Quick Start, skipping Issue opens the Section 2 directions, filling the 640x480 display.
    pro6 = s.wait_screen()
    s.wait_screen_size(640, 480)
    check((pro6.x, pro6.y) == (0, 0), "the test screen does not fill the display: %r" % pro6)
    s.shot("pro6-full-screen")
    s.click(pro6, PRO6["tquit"])
    s.shot("pro6-quit-test")
    s.click(pro6, PRO6["Image3"])

    over = s.wait_window("Test Review")
    back = s.wait_screen_size(1024, 768)
    check(back == first, "the display came back as %s, not %s" % (back, first))
    over = s.geometry(over.id)
    check(abs(over.x - (1024 - over.width) // 2) <= 1 and abs(over.y - (768 - over.height) // 2) <= 1,
          "the Test Review is not centred on 1024x768: %r" % over)
    s.shot("test-review")
    check(s.read(s.conf_path()) == settings_bytes([0, 0, 0, 0, 0, 30, 0, 1, 0, 0, -1, 0, 0, 0, 0]),
          "conf.dat after START: %s" % describe_settings(s.read(s.conf_path())))
    quit_from_review(s, over)
    check(s.screen_mode() == first, "after Quit the display is %s" % (s.screen_mode(),))


def run_chinese(s):
    """Chinese, Default and Advanced Options OK from the menus, then Quit: conf.dat holds the 30 bytes."""
    s.start_xvfb()
    # A settings file that differs from the defaults everywhere; Spare and ShowWordsAuto must survive.
    seed = settings_bytes([0, 7, -1, -1, 90, 60, -1, 1, -1, -1, 0, -1, -1, 0, -1])
    s.copy_program(conf=seed)
    s.start_program()

    form1, client = main_window(s)
    s.shot("main-window-english")
    form1_empty = (4, client[1] + FORM1_CLIENT_HEIGHT - 6)  # below the Options frame, left of START
    s.activate(form1, form1_empty)
    s.key("alt+s", "l", "c")  # Settings > Language > Chinese
    s.key("alt+s", "d")  # Settings > Default
    question = s.wait_window("设置")
    s.shot("default-question")
    s.activate(question)
    s.key("Return")  # Yes
    s.wait_gone(question, "设置")
    check(s.read(s.conf_path()) == seed, "Default wrote conf.dat: %s" % describe_settings(s.read(s.conf_path())))
    s.shot("main-window-chinese-default")

    s.activate(form1, form1_empty)
    s.key("alt+s", "a")  # Settings > Advanced
    adv = s.wait_window("高级选项")
    s.shot("advanced-options")
    s.click(adv, ADV["ok"])
    s.wait_gone(adv, "高级选项")

    expected = settings_bytes([1, 7, 0, 0, 45, 30, 0, 0, 0, 0, 0, 0, 0, -1, -1])
    got = s.read(s.conf_path())
    check(got == expected, "conf.dat after Advanced Options OK: %s" % describe_settings(got))
    s.activate(form1, form1_empty)
    s.key("alt+a", "q")  # IXO > Quit
    s.wait_program_end()
    got = s.read(s.conf_path())
    check(got == expected, "conf.dat after Quit: %s\n  expected: %s" % (describe_settings(got),
                                                                          describe_settings(expected)))


TASKS_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "topics",
                            "issue-tasks.txt")
LABELS = {"en": ("TOPIC: ", "TASK: ", "WORDS: ", "TIME: ", "DATE: "),
          "zh": ("题目：", "写作要求：", "字数：", "用时：", "日期：")}


def task_instructions():
    """The task instruction of each Issue topic by number, read from the source the program compiles in."""
    wordings, topics, key = {}, {}, None
    with open(TASKS_SOURCE, encoding="ascii") as f:
        for line in f.read().splitlines():
            if key is not None:
                wordings[key], key = line, None
            elif line.startswith("== "):
                key = line[3:]
            elif re.fullmatch(r"\d+ [a-z]+", line):
                number, name = line.split()
                topics[int(number)] = wordings[name]
    return topics


def task_section_pieces(language, number, topic, task, essay):
    """An Issue section of the later formats in the report: the task instruction on the line under the topic."""
    topic_label, task_label, words, time_label, date = LABELS[language]
    return ["%sISSUE%d - %s\r\n%s%s\r\n%s%d%s%s" % (topic_label, number, topic, task_label, task, words,
                                                   count_words(essay), SEP, time_label),
            TIME, "%s%s" % (SEP, date), DATE, "\r\n\r\n%s" % crlf(essay)]


def choose_format(s, form1, client, item):
    """Settings > Test Format, then the item's access key: t today's test, 2 the 2011-2023 test, c Classic."""
    s.activate(form1, (4, client[1] + FORM1_CLIENT_HEIGHT - 6))
    s.key("alt+s", "f", item)


def through_directions(s, language_note=""):
    """The general directions paged to the end and left, then Proceed on the Issue directions; screenshots of
    both. Returns the screen that Proceed opened."""
    pro1 = s.wait_screen()
    s.shot("pro1-general-directions" + language_note)
    for _ in range(8):
        s.click(pro1, PRO1["scroll_down"])
    s.shot("pro1-at-end" + language_note)
    s.click(pro1, PRO1["dismiss"])
    s.click(pro1, PRO1["proceed"])
    pro2 = s.wait_screen(pro1)
    s.shot("pro2-issue-directions" + language_note)
    s.click(pro2, PRO2["proceed"])
    return s.wait_screen(pro2)


def run_today(s):
    """Today's test from the menu, with Random and the directions: no choice of topics, the topic with its task
    instruction, 30 minutes, and a Test Review of the one section."""
    s.start_xvfb()
    s.copy_program()
    issue_topics = pool_topics(s.args, "issue", os.path.join(s.folder, "data", "issue.dat"))
    tasks = task_instructions()
    s.start_program()

    form1, client = main_window(s)
    # The Test Format menu in both languages, then today's test chosen in English.
    s.activate(form1, (4, client[1] + FORM1_CLIENT_HEIGHT - 6))
    s.key("alt+s", "f")
    s.shot("menu-test-format-en")
    s.key("Escape", "Escape")
    s.key("alt+s", "l", "c")
    s.key("alt+s", "f")
    s.shot("menu-test-format-zh")
    s.key("Escape", "Escape")
    s.key("alt+s", "l", "e")
    choose_format(s, form1, client, "t")
    s.click(form1, FORM1["seti2"], client)  # Issue topic at random
    s.shot("main-window-today")
    s.key("alt+s", "l", "c")
    s.shot("main-window-today-zh")
    s.key("alt+s", "l", "e")
    s.click(form1, FORM1["start"], client)
    started = time.monotonic()

    # Straight from the Issue directions to the writing screen: no topic selection.
    pro4 = through_directions(s)
    s.wait_gone(form1, "Ixoran")
    conf = s.read(s.conf_path())
    check(struct.unpack("<15h", conf)[4] == 30, "conf.dat after START: %s" % describe_settings(conf))
    check(s.read(os.path.join(s.folder, "data", "format.txt")) == b"today\n", "format.txt after START")
    s.click(pro4, PRO4_TASK_TIN)
    s.type_text(ISSUE_ESSAY)
    s.shot("pro4-topic-with-instruction")
    s.click(pro4, WRITING["squit"])
    s.click(pro4, WRITING["Image2"])
    s.shot("pro4-end-of-section")
    s.click(pro4, WRITING["Image4"])
    s.shot("pro4-test-complete")
    s.click(pro4, WRITING["Image4"])

    over = s.wait_window("Test Review")
    test_seconds = time.monotonic() - started
    s.shot("test-review")
    name = save_report(s, over)
    found = re.fullmatch(r"\d{4}-\d\d-\d\d Issue(\d+)\.txt", name)
    check(found, "report file named %r" % name)
    issue_no = int(found.group(1))
    check(1 <= issue_no <= 244, "Issue topic %d" % issue_no)
    issue_time = match_file(s.read(s.review_path(name)),
                            task_section_pieces("en", issue_no, issue_topics[issue_no], tasks[issue_no], ISSUE_ESSAY) +
                            ["\r\n"], "the saved report")[0]
    check(1 <= seconds(issue_time) <= test_seconds + 1, "Issue TIME %s" % issue_time)
    quit_from_review(s, over)


def run_from_2011(s):
    """The 2011-2023 test in Chinese captions: one Issue topic by number with its instruction in 30 minutes,
    then the Section 2 directions and the Argument section, and a Test Review of both."""
    s.start_xvfb()
    s.copy_program()
    issue_topics = pool_topics(s.args, "issue", os.path.join(s.folder, "data", "issue.dat"))
    argument_topics = pool_topics(s.args, "argument", os.path.join(s.folder, "data", "argue.dat"))
    tasks = task_instructions()
    s.start_program()

    form1, client = main_window(s)
    s.activate(form1, (4, client[1] + FORM1_CLIENT_HEIGHT - 6))
    s.key("alt+s", "l", "c")
    # Every item of the menu once: today's test, back to Classic, then the 2011-2023 test.
    for item in ("t", "c", "2"):
        choose_format(s, form1, client, item)
    s.click(form1, FORM1["iss"], client)
    s.type_text("12")
    s.click(form1, FORM1["arg"], client)
    s.type_text("17")
    s.shot("main-window-2011-zh")
    s.click(form1, FORM1["start"], client)

    pro4 = through_directions(s)
    s.wait_gone(form1, "Ixoran")
    conf = s.read(s.conf_path())
    check(struct.unpack("<15h", conf)[4:6] == (30, 30), "conf.dat after START: %s" % describe_settings(conf))
    check(s.read(os.path.join(s.folder, "data", "format.txt")) == b"2011-2023\n", "format.txt after START")
    s.click(pro4, PRO4_TASK_TIN)
    s.type_text(ISSUE_ESSAY)
    s.shot("pro4-topic-with-instruction")
    s.click(pro4, WRITING["squit"])
    s.click(pro4, WRITING["Image2"])
    s.click(pro4, WRITING["Image4"])

    pro6 = s.wait_screen(pro4)
    s.shot("pro6-section2-directions")
    s.click(pro6, PRO6["dismiss"])
    s.click(pro6, PRO6["retdir"])
    s.click(pro6, PRO6["dismiss"])
    pro7 = s.wait_screen(pro6)
    s.click(pro7, PRO7_TIN)
    s.type_text(ARGUMENT_ESSAY)
    s.click(pro7, WRITING["squit"])
    s.click(pro7, WRITING["Image2"])
    s.click(pro7, WRITING["Image4"])
    s.click(pro7, WRITING["Image4"])

    over = s.wait_window("练习结果")
    s.shot("test-review-zh")
    topic_label, _, words, time_label, date = LABELS["zh"]
    name = save_report(s, over)
    check(re.fullmatch(r"\d{4}-\d\d-\d\d Issue12 Argument17\.txt", name), "report file named %r" % name)
    match_file(s.read(s.review_path(name)),
               task_section_pieces("zh", 12, issue_topics[12], tasks[12], ISSUE_ESSAY) + ["\r\n\r\n\r\n"] +
               ["%sARGUMENT17 - %s\r\n%s%d%s%s" % (topic_label, argument_topics[17], words,
                                                 count_words(ARGUMENT_ESSAY), SEP, time_label),
                TIME, SEP + date, DATE, "\r\n\r\n%s\r\n" % crlf(ARGUMENT_ESSAY)],
               "the saved report")
    quit_from_review(s, over)


FIRST_ESSAY = "The first practice of the day.\nIt is kept without Save to File."
SECOND_ESSAY = "A second practice, an hour later in the candidate's week.\nKept as well."


def history_files(s):
    """The kept tests: every file of the history folder but the hidden index of the list."""
    folder = s.review_path("history")
    return sorted(n for n in os.listdir(folder) if not n.startswith(".")) if os.path.isdir(folder) else []


def wait_kept(s, done, what):
    """Waits until `done(history_files(s))` holds: the Test Review shows while its test is being kept."""
    deadline = time.monotonic() + WAIT
    while not done(history_files(s)):
        s.check_alive()
        check(time.monotonic() < deadline, "%s: the history holds %s" % (what, history_files(s)))
        time.sleep(0.05)
    return history_files(s)


def close_window(s, window, title):
    """Closes a window as a window manager's close box does: it asks the window to close."""
    xlib = sweep.Xlib(s.env["DISPLAY"])
    try:
        xlib.ask_to_close(window.id)
    finally:
        xlib.close()
    s.wait_gone(window, title)


def exit_section(s, screen):
    """Exit Section, Yes in its panel, then Proceed in the End of Section panel that follows."""
    s.click(screen, WRITING["squit"])
    s.click(screen, WRITING["Image2"])
    time.sleep(0.5)
    s.click(screen, WRITING["Image4"])


def quick_issue_test(s, essay):
    """Issue topic 12 with Quick Start and the Argument skipped, the essay typed, ended by Exit Section: the Test
    Review."""
    form1, client = main_window(s)
    s.click(form1, FORM1["iss"], client)
    s.type_text("12")
    s.click(form1, FORM1["askip"], client)
    s.click(form1, FORM1["op_quick"], client)
    s.click(form1, FORM1["start"], client)
    pro4 = s.wait_screen()
    s.click(pro4, PRO4_TIN)
    s.type_text(essay)
    exit_section(s, pro4)
    return s.wait_window("Test Review")


def run_two_tests(s):
    """Two practice tests in a row without Save to File: the practice history keeps both, and Tools > Practice
    History lists them, in English and in Chinese."""
    s.start_xvfb()
    s.copy_program()
    s.start_program()

    # The first test: Issue topic 12 with Quick Start, Argument skipped; Exit Section leads to the review.
    over = quick_issue_test(s, FIRST_ESSAY)
    wait_kept(s, lambda kept: len(kept) == 1, "after the first test")
    s.click(over, OVER["back"])

    # The second test: Argument topic 34 with Quick Start, Issue skipped (which clears Skip Argument).
    form1, client = main_window(s)
    s.click(form1, FORM1["iskip"], client)
    s.click(form1, FORM1["arg"], client)
    s.key("ctrl+a")
    s.type_text("34")
    s.click(form1, FORM1["start"], client)
    pro7 = s.wait_screen()
    s.click(pro7, PRO7_TIN)
    s.type_text(SECOND_ESSAY)
    s.click(pro7, WRITING["squit"])
    s.click(pro7, WRITING["Image2"])
    time.sleep(0.5)
    s.click(pro7, WRITING["Image4"])  # End of Section -> You have completed this test.
    s.click(pro7, WRITING["Image4"])
    over = s.wait_window("Test Review")
    s.click(over, OVER["back"])

    # Two files, the older with the first essay, the newer with the second; no report was saved.
    kept = wait_kept(s, lambda kept: len(kept) >= 2, "after the second test")
    check(len(kept) == 2, "the history holds %s, not two tests" % kept)
    check(not [n for n in os.listdir(s.review_path()) if n.endswith(".txt") and not n.startswith("autosave")],
          "a report was saved: %s" % os.listdir(s.review_path()))
    first, second = (s.read(os.path.join(s.review_path("history"), name)).decode() for name in kept)
    check("\r\nissue topic 12 words %d " % count_words(FIRST_ESSAY) in first and "\r\nargument none\r\n" in first,
          "the first kept test's header:\n%s" % first[:200])
    check(crlf(FIRST_ESSAY) in first, "the first kept test lacks its essay:\n%s" % first)
    check("\r\nissue none\r\n" in second and "\r\nargument topic 34 words %d " % count_words(SECOND_ESSAY) in second,
          "the second kept test's header:\n%s" % second[:200])
    check(crlf(SECOND_ESSAY) in second, "the second kept test lacks its essay:\n%s" % second)

    # Tools > Practice History, in English, then in Chinese.
    form1, client = main_window(s)
    form1_empty = (4, client[1] + FORM1_CLIENT_HEIGHT - 6)
    s.activate(form1, form1_empty)
    s.key("alt+t", "h")
    history = s.wait_window("Practice History")
    s.shot("practice-history-en")
    close_window(s, history, "Practice History")
    s.activate(form1, form1_empty)
    s.key("alt+s", "l", "c")  # Settings > Language > Chinese
    s.key("alt+t", "h")
    history = s.wait_window("练习记录")
    s.shot("practice-history-zh")
    close_window(s, history, "练习记录")
    s.activate(form1, form1_empty)
    s.key("alt+a", "q")  # IXO > Quit
    s.wait_program_end()


# Three paragraphs, four sentences (the full stops of "Dr.", "e.g." and "U.S." end none), two misspellings.
FEEDBACK_ESSAY_START = ("Teh first paragraph states a view. Dr. Smith agrees, e.g. in her book.\n"
                        "The second paragraph gives a reason: schools ")
FEEDBACK_ESSAY_END = ("recieve less money than they need.\n"
                      "In the U.S. the third paragraph ends it.")


def feedback_text(s, window):
    """The section the Feedback window shows, as its Ctrl+C copies it."""
    s.activate(window)
    s.key("ctrl+c")
    deadline = time.monotonic() + WAIT
    while True:
        code, text = s.x("xclip", "-o", "-selection", "clipboard")
        if code == 0 and text:
            return text
        check(time.monotonic() < deadline, "the Feedback window copied nothing")
        time.sleep(0.1)


def feedback_test(s, form1, client, review_title, feedback_title):
    """A test of Issue topic 12 with a one-minute clock, written in two bursts and ended by Exit Section after
    about 25 seconds; then its Feedback window, copied."""
    s.click(form1, FORM1["start"], client)
    pro4 = s.wait_screen()
    started = time.monotonic()
    s.click(pro4, PRO4_TIN)
    s.type_text(FEEDBACK_ESSAY_START)
    time.sleep(max(0, started + 14 - time.monotonic()))
    s.type_text(FEEDBACK_ESSAY_END)
    time.sleep(max(0, started + 25 - time.monotonic()))
    exit_section(s, pro4)
    over = s.wait_window(review_title)
    s.shot("test-review")
    s.click(over, OVER["feedback"])
    window = s.wait_window(feedback_title)
    time.sleep(0.5)
    s.shot("feedback")
    return over, window, feedback_text(s, window)


def kept_rating(s, line):
    """Waits until the one test of the practice history keeps `line` in its header."""
    folder = s.review_path("history")
    deadline = time.monotonic() + WAIT
    while True:
        kept = [n for n in os.listdir(folder) if n.endswith(".txt")]
        if len(kept) == 1 and line.encode() in s.read(os.path.join(folder, kept[0])).split(b"\r\n\r\n")[0] + b"\r\n":
            return
        check(time.monotonic() < deadline, "the kept test does not say %r: %s" % (line, kept))
        time.sleep(0.1)


def run_feedback(s):
    """A test with a known essay, then its Feedback window from the Test Review: the exact counts, the unknown
    words and the pace; in English, then again in Chinese."""
    s.start_xvfb()
    s.copy_program()
    s.start_program()
    form1, client = main_window(s)
    s.click(form1, FORM1["iss"], client)
    s.type_text("12")
    s.click(form1, FORM1["its"], client)
    s.key("ctrl+a")
    s.type_text("1")
    s.click(form1, FORM1["askip"], client)
    s.click(form1, FORM1["op_quick"], client)

    essay = FEEDBACK_ESSAY_START + FEEDBACK_ESSAY_END
    over, window, text = feedback_test(s, form1, client, "Test Review", "Feedback")
    s.say("the Feedback window copied:\n" + text)
    expected = ["None of these figures is a score",
                "Section 1: Issue, topic 12\n",
                "Words: %d\n" % count_words(essay),
                "Paragraphs: 3\n",
                "Sentences: 4\n",
                "Spelling: 2 unknown, %.1f per 100 words\n" % (200 / count_words(essay)),
                "Unknown words\nTeh 1, recieve 1\n",
                "Words in the box against the section's clock, in minutes (time limit: 1:00)\n",
                "First word: by 0:10\n", "Pauses: none\n"]
    for line in expected:
        check(line in text, "the Feedback window lacks %r" % line)
    # The candidate rates the essay 4.5: Alt+R reaches the rating, the number typed picks it. It is kept in the
    # test's file and the Practice History lists it.
    s.activate(window)
    s.key("alt+r")
    s.type_text("4.5")
    kept_rating(s, "issue rating 9\r\n")
    time.sleep(0.3)
    s.shot("feedback-rated")
    close_window(s, window, "Feedback")
    s.click(over, OVER["back"])
    form1, client = main_window(s)
    s.activate(form1, (4, client[1] + FORM1_CLIENT_HEIGHT - 6))
    s.key("alt+t", "h")  # Tools > Practice History
    history = s.wait_window("Practice History")
    time.sleep(0.5)
    s.shot("practice-history-rated")
    close_window(s, history, "Practice History")

    form1, client = main_window(s)
    form1_empty = (4, client[1] + FORM1_CLIENT_HEIGHT - 6)
    s.activate(form1, form1_empty)
    s.key("alt+s", "l", "c")  # Settings > Language > Chinese
    s.click(form1, FORM1["iss"], client)  # the one-minute clock, Skip Argument and Quick Start are kept
    s.key("ctrl+a")
    s.type_text("12")
    over, window, text = feedback_test(s, form1, client, "练习结果", "反馈")
    s.say("the Feedback window copied:\n" + text)
    for line in ["第一部分：Issue 写作，题目 12\n", "字数: %d\n" % count_words(essay), "段落: 3\n",
                 "Teh 1, recieve 1\n"]:
        check(line in text, "the Chinese Feedback window lacks %r" % line)
    close_window(s, window, "反馈")
    s.click(over, OVER["quit"])
    s.wait_program_end()


HISTORY = {"progress": twips(4800, 6660, 1575, 375), "csv": twips(6480, 6660, 1575, 375)}
PROGRESS_ESSAY = ("The third test is written today in the window, to be drawn beside two older ones. A candidate "
                  "who practises every week sees the words of each essay, the minutes it took and the pace, and "
                  "can tell whether the essays grow longer and steadier. None of this is a score, only a record "
                  "of how each essay was written, kept on this machine.")
PROGRESS_LINE = (0, 70, 160)  # the colour of the chart's line and dots


def keep_old_test(s, days_ago, issue_words, argument_words):
    """A kept test of `days_ago` days before now, written into the history folder as the program writes one."""
    ended = (datetime.datetime.now().astimezone() - datetime.timedelta(days=days_ago)).replace(microsecond=0)
    stamp = ended.isoformat().replace("+00:00", "Z")
    folder = s.review_path("history")
    os.makedirs(folder, exist_ok=True)
    header = ("IXO practice history 1\r\nended %s\r\nissue topic 12 words %d seconds 1800\r\n"
              "argument topic 34 words %d seconds 1500\r\n\r\n" % (stamp, issue_words, argument_words))
    with open(os.path.join(folder, ended.strftime("%Y-%m-%d %H-%M-%S.txt")), "wb") as f:
        f.write((header + "TOPIC: ISSUE12 - An older test.\r\n\r\nIts essay.").encode())


def line_pixels(s, path, window):
    """How many pixels of the chart's line colour the screenshot at `path` holds within `window`."""
    code, out = s.x("convert", path, "-crop", "%dx%d+%d+%d" % (window.width, window.height, window.x, window.y),
                    "+repage", "-fill", "white", "+opaque", "rgb(%d,%d,%d)" % PROGRESS_LINE, "-fill", "black",
                    "-opaque", "rgb(%d,%d,%d)" % PROGRESS_LINE, "-negate", "-format", "%[fx:mean*w*h]", "info:")
    check(code == 0, "convert could not read the screenshot: %s" % out)
    return round(float(out))


def progress_shot(s, name, window):
    """A screenshot of the Progress window alone, kept as `name` in the run's output folder."""
    s.shot(name)
    whole = sorted(f for f in os.listdir(s.out) if f.endswith("-%s.png" % name))[-1]
    path = os.path.join(s.out, whole)
    s.x("convert", path, "-crop", "%dx%d+%d+%d" % (window.width, window.height, window.x, window.y), "+repage",
        os.path.join(s.out, name + "-window.png"))
    return path


def run_progress(s):
    """Practice History's Progress over three kept tests, two older ones and one taken now in the window: the chart
    of the Issue words drawn, in English and in Chinese; Export CSV writes one row per section."""
    s.start_xvfb()
    s.copy_program()
    keep_old_test(s, 20, 38, 31)
    keep_old_test(s, 9, 47, 0)
    s.start_program()

    # The third test: Issue topic 12 with Quick Start, Argument skipped, ended by Exit Section.
    over = quick_issue_test(s, PROGRESS_ESSAY)
    s.click(over, OVER["back"])
    kept = wait_kept(s, lambda kept: len(kept) >= 3, "after the test")
    check(len(kept) == 3, "the history holds %s, not three tests" % kept)

    # Tools > Practice History: Export CSV, then Progress, the Issue words of the three tests.
    form1, client = main_window(s)
    form1_empty = (4, client[1] + FORM1_CLIENT_HEIGHT - 6)
    s.activate(form1, form1_empty)
    s.key("alt+t", "h")
    history = s.wait_window("Practice History")
    # Export CSV: the header and one row per section, newest first; "File saved to" told.
    s.click(history, HISTORY["csv"])
    told = s.wait_window("IXO")
    s.activate(told)
    s.key("Return")
    s.wait_gone(told, "IXO")
    names = [n for n in os.listdir(s.review_path()) if n.endswith(".csv")]
    check(len(names) == 1 and names[0].startswith("Practice history "), "the review folder holds %s" % names)
    rows = s.read(s.review_path(names[0])).decode().split("\r\n")
    s.say("the CSV file:\n" + "\n".join(rows))
    check(rows[0].startswith("Ended,Section,Format,Topic,Words,Minutes used,Words per minute,MTLD,") and rows[-1] == "",
          "the CSV file's header or ending: %r" % rows[:1])
    words = [(row.split(",")[1], row.split(",")[4]) for row in rows[1:-1]]
    expected = [("Issue", str(count_words(PROGRESS_ESSAY))), ("Issue", "47"), ("Argument", "0"), ("Issue", "38"),
                ("Argument", "31")]
    check(words == expected, "the CSV rows' sections and words: %s, not %s" % (words, expected))

    s.click(history, HISTORY["progress"])
    progress = s.wait_window("Progress")
    time.sleep(0.5)
    drawn = line_pixels(s, progress_shot(s, "progress-en", progress), progress)
    s.say("%d pixels of the chart's line" % drawn)
    check(drawn > 150, "the Progress window draws no line of three tests (%d pixels of its colour)" % drawn)
    close_window(s, progress, "Progress")
    close_window(s, history, "Practice History")

    # The same in Chinese.
    s.activate(form1, form1_empty)
    s.key("alt+s", "l", "c")  # Settings > Language > Chinese
    s.key("alt+t", "h")
    history = s.wait_window("练习记录")
    s.click(history, HISTORY["progress"])
    progress = s.wait_window("进步曲线")
    time.sleep(0.5)
    drawn = line_pixels(s, progress_shot(s, "progress-zh", progress), progress)
    check(drawn > 150, "the Chinese Progress window draws no line (%d pixels of its colour)" % drawn)
    close_window(s, progress, "进步曲线")
    close_window(s, history, "练习记录")
    s.activate(form1, form1_empty)
    s.key("alt+a", "q")  # IXO > Quit
    s.wait_program_end()


BACKDROP_ESSAY = "Typed on the backdrop, where the display mode cannot change."


def run_backdrop(s):
    """Full Screen on an X server that lists 640x480 but refuses the switch, as XWayland does: the writing screen
    stands in the centre of a black window that covers the screen, takes the candidate's typing without a click,
    and Quit Test leaves the backdrop for the Test Review. Xvfb itself offers no 640x480 mode, so the program's
    own windows run in ixo_backdrop_driver with a display that refuses the switch; keys and the screenshot are
    real."""
    check(s.args.backdrop_driver, "the backdrop run needs --backdrop-driver")
    s.start_xvfb()
    s.copy_program()
    s.program_log = open(os.path.join(s.out, "program.log"), "wb")
    s.program = subprocess.Popen([s.args.backdrop_driver, s.folder, "--refusing-display", "--wait-for-typing"],
                                 cwd=s.tmp.name, env=s.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                 stderr=s.program_log)

    def line(word):
        ready, _, _ = select.select([s.program.stdout], [], [], WAIT)
        check(ready, "the driver said nothing within %.0f s" % WAIT)
        text = s.program.stdout.readline().decode(errors="replace").strip()
        s.say(text)
        check(text.startswith(word + " "), "the driver said %r, not a line %r" % (text, word))
        words, _, rest = text.partition(" text=")  # the essay's text comes last, spaces and all
        facts = dict(part.split("=", 1) for part in words.split()[1:] if "=" in part)
        if _:
            facts["text"] = rest
        return facts

    started = line("started")
    check(started.get("fullscreen") == "backdrop" and started.get("on") == "pro4",
          "Full Screen did not put the writing screen on the backdrop: %r" % started)
    backdrop = s.wait_window("IXO")
    screen = s.screen_mode()
    check((backdrop.x, backdrop.y, backdrop.width, backdrop.height) == (0, 0) + screen[:2],
          "the backdrop does not cover the screen %s: %r" % (screen, backdrop))
    pro4 = ((backdrop.width - 640) // 2, (backdrop.height - 480) // 2)
    s.type_text(BACKDROP_ESSAY)  # no click first: the essay box has the keyboard
    s.shot("backdrop-essay")
    s.click(backdrop, WRITING["squit"], pro4)
    s.shot("backdrop-exit-section")
    s.click(backdrop, WRITING["Image1"], pro4)  # Return to Where I Was
    s.program.stdin.write(b"typed\n")
    s.program.stdin.flush()
    essay = line("essay")
    check(essay.get("focus") == "tin", "the keyboard is not in the essay box: %r" % essay)
    check(essay.get("text") == BACKDROP_ESSAY, "the essay box holds %r" % essay)
    review = line("review")
    check(review == {"shown": "yes", "window": "yes", "backdrop": "no"}, "at the Test Review: %r" % review)
    s.wait_program_end()


# --- nothing from outside the test in the essay box --------------------------------------------------------

OWN_ESSAY = "Only what I type here."
OLD_REPORT_ESSAY = "An older essay, kept in the practice history."
HISTORY_FILE = ("IXO practice history 1\r\nended 2007-08-16T14:05:09+02:00\r\n"
                "issue topic 7 words 8 seconds 600\r\nargument none\r\n\r\n"
                "TOPIC: ISSUE7 - An older topic.\r\nWORDS: 8" + SEP + "TIME: 00:10:00" + SEP +
                "DATE: 2007-08-16 14:05:09\r\n\r\n" + OLD_REPORT_ESSAY.replace("\n", "\r\n"))


class OutsideOwner:
    """Another X client, xclip, that takes a selection with a text and keeps it until it is ended or another
    client takes it."""

    def __init__(self, s):
        self.s = s
        self.xlib = sweep.Xlib(s.env["DISPLAY"])
        self.owners = []

    def own(self, selection, text):
        before = self.xlib.owner(selection)
        p = subprocess.Popen(["xclip", "-quiet", "-selection", selection, "-i"], env=self.s.env,
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        p.stdin.write(text.encode())
        p.stdin.close()
        self.owners.append(p)
        deadline = time.monotonic() + WAIT
        while self.xlib.owner(selection) in (0, before):
            check(p.poll() is None and time.monotonic() < deadline, "xclip did not take the %s selection" % selection)
            time.sleep(0.01)

    def close(self):
        for p in self.owners:
            if p.poll() is None:
                p.terminate()
                p.wait(10)
        self.xlib.close()


def paste_from_outside(s, window, offset, owner, tin, drop_from=None):
    """Every way of putting text into the Issue essay box, each while another X client holds a text that names the
    way: a paste that lets it in leaves the way's name in the essay. `owner` is an OutsideOwner; `tin` the box's
    Spot; `drop_from`, when given, a drag source (process, (x, y)) of another X client whose text is dropped on
    the box. Last, the essay is copied whole and pasted at its end: what the test's own box copies is pasted."""
    def at(spot):
        return window.x + offset[0] + spot.at[0], window.y + offset[1] + spot.at[1]

    for way, act in (("Paste button", lambda: s.click(window, PRO4_PASTE, offset)),
                     ("Ctrl+V", lambda: s.key("ctrl+v")),
                     ("Shift+Insert", lambda: s.key("shift+Insert")),
                     # The menu's Paste is greyed while nothing was cut or copied: Escape closes the menu then.
                     ("the menu's Paste", lambda: (s.xdotool("mousemove", *at(tin), "click", 3), time.sleep(0.3),
                                                   s.key("p", "Escape")))):
        owner.own("CLIPBOARD", "[%s from outside]" % way)
        act()
    owner.own("PRIMARY", "[the middle button from outside]")
    s.xdotool("mousemove", *at(tin), "click", 2)
    s.key("ctrl+End")
    if drop_from:
        process, (x, y) = drop_from
        s.xdotool("mousemove", x, y, "mousedown", 1)
        time.sleep(0.2)
        target = at(tin)
        for step in range(1, 6):  # a drag moves; XDND needs motion to find the window under the pointer
            s.xdotool("mousemove", x + (target[0] - x) * step // 5, y + (target[1] - y) * step // 5)
            time.sleep(0.1)
        s.xdotool("mouseup", 1)
        ready, _, _ = select.select([process.stdout], [], [], WAIT)
        said = process.stdout.readline().decode().strip() if ready else "nothing"
        check(said == "drop none", "the drop of another program's text was taken: the drag source said %r" % said)
        s.click(window, tin, offset)  # the drag source took the keyboard when it was pressed
    # What the test's own boxes cut or copy is pasted: the essay, copied whole, pasted at its end.
    s.key("ctrl+a", "ctrl+c", "ctrl+End")
    s.click(window, PRO4_PASTE, offset)


def run_xwayland(s):
    """Full Screen under Xwayland, in a Weston of the run's own, driven by real input through Weston's window:
    Xwayland 22 lets the output take 640x480 but keeps the screen at the desktop's size, so the test screens stand
    on the backdrop that covers the screen, and the display is as it was. Then another X client holds text while
    every way of pasting is tried in the essay box: the essay holds only what was typed there.

    Weston places the main window where it likes, and Xwayland does not tell where: the main window is driven by
    its access keys (IXO > Start Practice, Issue topics at random), the test screens at their places in the centre
    of the backdrop."""
    s.start_nested_weston()
    s.copy_program(conf=settings_bytes([0, 0, -1, 0, 45, 30, 0, 2, 0, -1, -1, -1, -1, -1, 0]))
    first = s.screen_mode()
    s.start_program()

    main_window(s)
    s.shot("main-window")
    s.key("alt+a", "s")  # IXO > Start Practice, in the main window that Weston gave the keyboard

    screen = s.wait_window("IXO")
    s.shot("full-screen")
    check((screen.x, screen.y, screen.width, screen.height) == (0, 0) + first[:2],
          "the test screen is not on a backdrop that covers the %dx%d screen: %r" % (first[0], first[1], screen))
    check(s.screen_mode()[:2] == first[:2], "the screen became %s" % (s.screen_mode(),))
    centre = ((screen.width - 640) // 2, (screen.height - 480) // 2)
    s.click(screen, PRO3["st1"], centre)
    s.click(screen, PRO3["yes"], centre)
    time.sleep(0.5)
    s.type_text(OWN_ESSAY)  # no click first: the essay box has the keyboard
    owner = OutsideOwner(s)
    try:
        paste_from_outside(s, screen, centre, owner, PRO4_TIN)
    finally:
        owner.close()
    s.shot("essay")
    s.click(screen, WRITING["tquit"], centre)
    s.click(screen, WRITING["Image3"], centre)
    over = s.wait_window("Test Review")
    check(not s.visible("IXO"), "the backdrop is still shown at the Test Review")
    check(s.screen_mode() == first, "after the test the display is %s, not %s" % (s.screen_mode(), first))
    s.shot("test-review")
    draft = s.read(s.review_path("autosave1.txt")).decode("utf-8", "replace")
    essay = crlf(OWN_ESSAY + OWN_ESSAY)
    check(re.fullmatch(r"ISSUE\d+ - [^\n]*?\r\n\r\n%s\r\n\r\n\([^\r\n]+\)\r\n" % re.escape(essay), draft, re.S),
          "autosave1.txt holds more or less than the essay typed:\n%s" % draft)
    close_window(s, over, "Test Review")  # as Weston's close box would: the last window closed ends the program
    s.wait_program_end()


def run_wayland_paste(s):
    """The program as a native Wayland client of a Weston of the run's own, driven by real input through Weston's
    window (ixo_backdrop_driver sets up Full Screen and START; nothing outside can find a Wayland window, but the
    writing screen stands in the centre of the full-screen backdrop). A Wayland client cannot empty another
    program's clipboard: another Wayland client (wl-copy) holds text while every way of pasting is tried in the
    essay box, which holds only what was typed there."""
    check(s.args.backdrop_driver, "the run needs --backdrop-driver")
    if not shutil.which("wl-copy"):
        raise RunSkipped("wl-copy is missing (scripts/deps.sh test installs wl-clipboard)")
    s.start_nested_weston()
    # The right-click menu and the hot keys on, so that every way of pasting is open.
    s.copy_program(conf=settings_bytes([0, 0, 0, 0, 45, 30, 0, 0, 0, 0, 0, -1, -1, -1, 0]))
    env = dict(s.env, QT_QPA_PLATFORM="wayland")
    env.pop("DISPLAY")
    s.program_log = open(os.path.join(s.out, "program.log"), "wb")
    s.program = subprocess.Popen([s.args.backdrop_driver, s.folder, "--wait-for-typing"], cwd=s.tmp.name, env=env,
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=s.program_log)
    ready, _, _ = select.select([s.program.stdout], [], [], WAIT)
    started = s.program.stdout.readline().decode(errors="replace").strip() if ready else ""
    s.say(started)
    check("fullscreen=backdrop" in started and "on=pro4" in started and "size=1024x768" in started,
          "Full Screen did not put the writing screen on a backdrop over the output: %r" % started)
    screen = Window("weston", 0, 0, 1024, 768)
    centre = ((1024 - 640) // 2, (768 - 480) // 2)
    s.click(screen, PRO4_TIN, centre)
    s.type_text(OWN_ESSAY)
    copies = []
    try:
        def outside(text):
            # wl-copy stays in the foreground, offering the text until another client takes the clipboard.
            copies.append(subprocess.Popen(["wl-copy", "--foreground", text], env=env, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL))
            deadline = time.monotonic() + WAIT
            while subprocess.run(["wl-paste", "--no-newline"], env=env, capture_output=True,
                                 timeout=WAIT).stdout.decode() != text:
                check(time.monotonic() < deadline, "wl-copy did not take the clipboard")
                time.sleep(0.05)
            s.click(screen, PRO4_TIN, centre)  # the keyboard back to the program
            s.key("ctrl+End")

        def below_pointer():
            """The pixels right and below the pointer's spot in the essay box, where its menu opens."""
            x, y = screen.x + centre[0] + PRO4_TIN.at[0], screen.y + centre[1] + PRO4_TIN.at[1]
            return subprocess.run(["import", "-window", "root", "-crop", "120x80+%d+%d" % (x + 2, y + 2), "rgb:-"],
                                  env=s.input_env or s.env, timeout=WAIT, capture_output=True).stdout

        def menu_paste():
            # The menu's "p" goes to the menu only once it is open: a "p" sent before would be typed into the
            # essay. In the nested Weston a right-click now and then opens no menu (about one in five): it is
            # clicked again after a while, as a person would.
            before = below_pointer()
            for attempt in range(3):
                s.click(screen, PRO4_TIN, centre, button=3)
                deadline = time.monotonic() + 3
                while below_pointer() == before and time.monotonic() < deadline:
                    time.sleep(0.05)
                if below_pointer() != before:
                    break
            check(below_pointer() != before, "the essay box's menu did not open after three right-clicks")
            s.key("p", "Escape")

        for way, act in (("Paste button", lambda: s.click(screen, PRO4_PASTE, centre)),
                         ("Ctrl+V", lambda: s.key("ctrl+v")),
                         ("Shift+Insert", lambda: s.key("shift+Insert")),
                         ("the menu's Paste", menu_paste)):
            outside("[%s from another Wayland program]" % way)
            act()
        s.key("ctrl+a", "ctrl+c", "ctrl+End")
        s.click(screen, PRO4_PASTE, centre)
        s.shot("essay")
    finally:
        for p in copies:
            if p.poll() is None:
                p.terminate()
                p.wait(10)
    s.program.stdin.write(b"typed\n")
    s.program.stdin.flush()
    ready, _, _ = select.select([s.program.stdout], [], [], WAIT)
    essay = s.program.stdout.readline().decode(errors="replace").strip() if ready else ""
    s.say(essay)
    check(essay == "essay focus=tin text=" + OWN_ESSAY + OWN_ESSAY,
          "the essay box holds more or less than the essay typed: %r" % essay)
    ready, _, _ = select.select([s.program.stdout], [], [], WAIT)
    review = s.program.stdout.readline().decode(errors="replace").strip() if ready else ""
    check(review == "review shown=yes window=yes backdrop=no", "at the Test Review: %r" % review)
    s.wait_program_end()


def run_outside_text(s):
    """A practice test with the Practice History open beside it, on X11: Copy to Clipboard of an old test during
    the section, then another X client's text, then every way of pasting into the essay box, and a drop from
    another X client. The essay holds only what was typed there, and so do the autosave and the kept test."""
    s.start_xvfb("1920x1080")
    s.copy_program(conf=settings_bytes([0, 0, 0, 0, 45, 30, 0, 2, 0, -1, 0, -1, -1, -1, 0]))
    os.makedirs(s.review_path("history"))
    with open(s.review_path("history/2007-08-16 14-05-09.txt"), "wb") as f:
        f.write(HISTORY_FILE.encode())
    issue_topics = pool_topics(s.args, "issue", os.path.join(s.folder, "data", "issue.dat"))
    check(s.args.drag_source, "the run needs --drag-source")
    s.start_program()

    form1, client = main_window(s)
    form1_empty = (4, client[1] + FORM1_CLIENT_HEIGHT - 6)
    s.activate(form1, form1_empty)
    s.key("alt+t", "h")  # Tools > Practice History, left open beside the test
    history = s.wait_window("Practice History")
    s.xdotool("windowmove", history.id, 0, 0)
    history = s.geometry(history.id)
    s.click(form1, FORM1["iss"], client)
    s.type_text("12")
    s.click(form1, FORM1["start"], client)
    pro4 = s.wait_screen()
    check(pro4.x >= history.x + history.width, "the writing screen covers the Practice History: %r" % pro4)

    s.click(pro4, PRO4_TIN)
    s.type_text(OWN_ESSAY)
    # The old test's report, copied in the Practice History while the section runs.
    s.click(history, Spot(*[px(v) for v in (120, 6660, 1575, 375)]))
    s.shot("old-report-copied")
    s.click(pro4, PRO4_TIN)
    s.key("ctrl+End")
    s.click(pro4, PRO4_PASTE)
    s.key("ctrl+v")
    drag = subprocess.Popen([s.args.drag_source, "[a drop from outside]", "1700", "100"], env=s.env,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    owner = OutsideOwner(s)
    try:
        ready, _, _ = select.select([drag.stdout], [], [], WAIT)
        check(ready and drag.stdout.readline().strip() == b"ready", "the drag source did not start")
        paste_from_outside(s, pro4, (0, 0), owner, PRO4_TIN, drop_from=(drag, (1720, 115)))
    finally:
        owner.close()
        drag.terminate()
        drag.wait(10)
    s.shot("essay")
    exit_section(s, pro4)
    over = s.wait_window("Test Review")
    s.shot("test-review")
    essay = OWN_ESSAY + OWN_ESSAY
    match_file(s.read(s.review_path("autosave1.txt")), draft_pieces("ISSUE", 12, issue_topics[12], essay),
               "autosave1.txt")
    kept = [n for n in wait_kept(s, lambda kept: len(kept) >= 2, "after the test") if not n.startswith("2007")]
    check(len(kept) == 1, "the practice history holds %s" % os.listdir(s.review_path("history")))
    report = s.read(os.path.join(s.review_path("history"), kept[0])).decode()
    check(report.endswith("\r\n\r\n" + essay), "the kept test's report ends with %r" % report[-200:])
    quit_from_review(s, over)


TOPEDIT = {"ttm": twips(120, 600, 4575, 2535), "item1": Spot(px(4800) + 4, px(600) + 2, 40, 12),
           "modi": twips(120, 3200, 1095, 375)}


def run_topic_editor(s):
    """The Topic Editor refuses a topic holding a character the pool's code page lacks (an emoji in
    Windows-1252): a message, and the pool file unchanged byte for byte; the same topic without it is written."""
    s.start_xvfb()
    s.copy_program()
    pool = os.path.join(s.folder, "data", "issue.dat")
    before = s.read(pool)
    first_topic = pool_topics(s.args, "issue", pool)[1]
    s.start_program()

    form1, client = main_window(s)
    s.activate(form1, (4, client[1] + FORM1_CLIENT_HEIGHT - 6))
    s.key("alt+t", "e")  # Tools > Topic Editor
    editor = s.wait_window("Topic Editor")
    s.click(editor, TOPEDIT["item1"])
    s.click(editor, TOPEDIT["ttm"])
    s.key("ctrl+End")
    # The emoji is pasted, as from a chat program: xdotool's typing of a character that the keyboard map lacks
    # changes the map under the program while it reads it.
    owner = OutsideOwner(s)
    try:
        owner.own("CLIPBOARD", " \U0001F600")
        s.key("ctrl+v")
        s.shot("emoji-pasted")
    finally:
        owner.close()
    s.click(editor, TOPEDIT["modi"])
    deadline = time.monotonic() + WAIT
    while not s.visible("Error"):
        if s.read(pool) != before:
            s.shot("written")
            raise RunFailed("Modify wrote topic 1 as %r without a word"
                            % pool_topics(s.args, "issue", pool)[1][-40:])
        check(time.monotonic() < deadline, "no message and no write %.0f s after Modify" % WAIT)
        time.sleep(0.1)
    refusal = s.wait_window("Error")
    s.shot("refused")
    s.activate(refusal)
    s.key("Return")
    s.wait_gone(refusal, "Error")
    check(s.read(pool) == before, "issue.dat changed although the topic was refused")

    # Without the emoji, the same topic is written.
    s.click(editor, TOPEDIT["ttm"])
    s.key("ctrl+End", "BackSpace", "BackSpace")
    s.type_text(" Edited.")
    s.click(editor, TOPEDIT["modi"])
    deadline = time.monotonic() + WAIT
    while s.read(pool) == before:
        check(time.monotonic() < deadline, "issue.dat is unchanged after Modify")
        check(not s.visible("Error"), "the topic without the emoji was refused")
        time.sleep(0.1)
    written = pool_topics(s.args, "issue", pool)[1]
    check(written == first_topic + " Edited.", "topic 1 reads %r" % written[-80:])
    close_window(s, editor, "Topic Editor")
    s.activate(form1, (4, client[1] + FORM1_CLIENT_HEIGHT - 6))
    s.key("alt+a", "q")  # IXO > Quit
    s.wait_program_end()


def run_no_data_folder(s):
    """The program alone, without its data folder: one message naming the folder, status 1, nothing created."""
    s.start_xvfb()
    os.makedirs(s.folder, exist_ok=True)
    shutil.copy2(os.path.join(s.args.program_dir, "ixoran"), s.folder)
    s.start_program()
    message = s.wait_window("IXO")
    s.shot("no-data-folder")
    s.activate(message)
    s.key("Return")
    try:
        code = s.program.wait(WAIT)
    except subprocess.TimeoutExpired:
        raise RunFailed("the program did not end after the message")
    check(code == 1, "the program ended with status %d, not 1" % code)
    left = sorted(os.listdir(s.folder))
    check(left == ["ixoran"], "the program folder holds %s besides the program" % left)
    log = s.read(os.path.join(s.out, "program.log")).decode("utf-8", "replace")
    check("data" in log and "not found" in log, "the terminal was not told what is missing: %r" % log)


RUNS = {"no-data-folder": run_no_data_folder, "full-road": run_full_road, "time-out": run_time_out, "full-screen": run_full_screen,
        "chinese": run_chinese, "two-tests": run_two_tests, "backdrop": run_backdrop, "xwayland": run_xwayland,
        "outside-text": run_outside_text, "feedback": run_feedback, "progress": run_progress, "topic-editor": run_topic_editor, "today": run_today,
        "from-2011": run_from_2011,
        "wayland-paste": run_wayland_paste, "sweep": lambda s: sweep.run_sweep(s, sys.modules[__name__]),
        "installed": lambda s: installed.run_installed(s, sys.modules[__name__]),
        "single-copy": lambda s: installed.run_single_copy(s, sys.modules[__name__])}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("run", choices=sorted(RUNS))
    parser.add_argument("--program-dir", required=True)
    parser.add_argument("--pool-tool", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--xorg-conf")
    parser.add_argument("--drag-source", help="ixo_drag_source, the other X client that the sweep drags from")
    parser.add_argument("--backdrop-driver", help="ixo_backdrop_driver, the program's windows on a refusing display")
    parser.add_argument("--build-dir", help="the build folder that the run installed installs from")
    parser.add_argument("--roads", help="the sweep's roads to run (letters, for example AB); all by default")
    parser.add_argument("--shard", help="the sweep's share K/N: the K-th of N runs that share its rows")
    args = parser.parse_args()
    # CTest ends a run that takes too long with SIGTERM or SIGKILL: end the program and the server with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended from outside"))

    s = Session(args.run, args)
    try:
        RUNS[args.run](s)
        s.say("passed in %.0f s; screenshots in %s" % (time.monotonic() - s.started, s.out))
        return 0
    except RunSkipped as skip:
        print("SKIPPED: %s" % skip, flush=True)
        return SKIPPED
    except BaseException as failure:
        s.keep_evidence()
        if isinstance(failure, RunFailed):
            print("FAILED: %s" % failure, flush=True)
        elif isinstance(failure, SystemExit):
            print("FAILED: %s" % failure.code, flush=True)
        else:
            import traceback
            traceback.print_exc()
        print("Screenshots, the program's output and its files are in %s" % s.out, flush=True)
        return 1
    finally:
        s.close()


if __name__ == "__main__":
    sys.exit(main())
