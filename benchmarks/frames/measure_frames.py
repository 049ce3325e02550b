#!/usr/bin/env python3
"""Frame benchmarks: what a candidate sees in a real X server, timed from the input to the painted frame.

Each measurement runs the program and its yardstick alternately, in the same X server, and times every input with
ixo_frame_probe (XTEST input, XDamage output, one clock):

  transitions  F2 (Quick Start, topics by number) and START to the first screen, each Proceed and Dismiss
               Directions to the next screen, each panel shown and closed, through both roads of a test; beside
               ixo_plain_screens, the same screens in plain Qt Widgets
  typing       a key to the updated word count and the painted essay box (Word Count on, Auto), with essays of
               1,500 words and of 200,000 characters; beside a bare QPlainTextEdit holding the same essay
  history      Tools > Practice History to the window painted, with 1,000 and 10,000 kept tests of two 1,500-word
               essays each, and the resident memory the opening adds; beside the same opening of an empty history

The X servers are Xvfb and Xorg with the dummy video driver (tests/platform/xorg-dummy.conf; Xorg needs root on
most machines and is left out, with a note, where it does not start). Each picks a free display itself.

    measure_frames.py BUILD_DIR [--runs N] [--servers xvfb,xorg] [--only transitions,typing,history] [--verbose]

--only quick runs the Quick Start road alone (F2 to the Test Review), a part of the transitions.

Prints one Markdown row per measurement and server: the median, the share of inputs painted within one frame
(16 ms), the yardstick's median and the ratio of the two medians.
"""
import argparse
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import x_server  # noqa: E402

FRAME_MS = 16.0
WAIT = 20.0
DOUBLE_CLICK_S = 0.5  # longer than the double-click time of Qt (400 ms)
SHOW_SAMPLES = False
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))


def px(twips):
    return (twips + 7) // 15 if twips >= 0 else (twips - 7) // 15


def spot(left, top, size, parent=(0, 0)):
    """The middle of a control placed at (left, top) twips inside a parent at `parent` twips, `size` pixels."""
    return (px(parent[0] + left) + size[0] // 2, px(parent[1] + top) + size[1] // 2)


def box(left, top, width, height, parent=(0, 0)):
    return (px(parent[0] + left) + px(width) // 2, px(parent[1] + top) + px(height) // 2)


ICON, WIDE, EDIT = (45, 40), (162, 30), (67, 43)
PANEL = (165, 480)
# The places the candidate clicks, the same in the program and in its plain copy (pixels within the screen).
AT = {
    "tquit": spot(170, 6590, ICON), "squit": spot(870, 6590, ICON),
    "Image1": spot(1425, 5445, WIDE, PANEL), "Image2": spot(5325, 5445, WIDE, PANEL),
    "Image3": spot(5325, 5445, WIDE, PANEL), "Image4": spot(3375, 5445, WIDE, PANEL),
    "pro1.dismiss": spot(8410, 1930, EDIT), "pro1.retdir": spot(1850, 2490, WIDE, (1500, 1440)),
    "pro1.proceed": spot(3360, 5430, WIDE, (180, 480)), "pro2.proceed": spot(3540, 5930, WIDE),
    "pro3.st1": box(2160, 6320, 1120, 360), "pro3.yes": box(2160, 5280, 1120, 340, (15, 300)),
    "pro3.no": box(4965, 5280, 1120, 340, (15, 300)),
    "pro6.dismiss": spot(8410, 1940, EDIT), "pro6.retdir": spot(1850, 2490, WIDE, (1550, 1440)),
    "pro6.tquit": spot(160, 6590, ICON),
    "tin": box(340, 2600, 7920, 3840),
}
# The main window's client area under its menu bar: the topic boxes and START.
MAIN_CLIENT_HEIGHT = 239
MAIN = {"iss": box(1800, 360, 495, 285, (120, 120)), "arg": box(1800, 360, 495, 285, (2880, 120)),
        "start": box(2040, 3120, 1575, 375)}


class Failed(Exception):
    pass


def settings_bytes(quick_start):
    """conf.dat: topics by number, 45 and 30 minutes, Word Count on and Auto, Quick Start as asked."""
    return struct.pack("<15h", 0, 0, 0, 0, 45, 30, 0, 0, -1, -1 if quick_start else 0, 0, 0, 0, 0, -1)


class Server:
    """An X server of its own on a free display, with the probe connected to it."""

    def __init__(self, kind, build, tmp, quiet_ms, verbose):
        self.kind, self.verbose = kind, verbose
        self.last_click, self.last_click_time = None, 0.0
        self.tmp = tempfile.mkdtemp(prefix="ixo-frames-%s-" % kind, dir=tmp)
        if kind == "xvfb":
            command = ["Xvfb", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"]
        else:
            confdir = os.path.join(self.tmp, "conf.d")
            os.makedirs(confdir)
            command = ["Xorg", "-sharevts", "-novtswitch", "-noreset", "-nolisten", "tcp", "-config",
                       os.path.join(SOURCE, "tests", "platform", "xorg-dummy.conf"), "-configdir", confdir,
                       "-logfile", os.path.join(self.tmp, "xorg.log")]
        if not shutil.which(command[0]):
            raise Failed("%s is missing (scripts/deps.sh test installs it)" % command[0])
        self.process, number = x_server.start_on_own_display(command, WAIT)
        if number is None:
            self.close()
            raise Failed("%s did not start%s" % (command[0], " (it needs root on most machines)"
                                                 if kind == "xorg" and os.geteuid() != 0 else ""))
        runtime = os.path.join(self.tmp, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith("QT_") and k not in ("WAYLAND_DISPLAY", "XAUTHORITY", "DISPLAY")}
        self.env.update({"DISPLAY": ":" + number, "QT_QPA_PLATFORM": "xcb", "LC_ALL": "C.UTF-8",
                         "LANG": "C.UTF-8", "XDG_RUNTIME_DIR": runtime})
        self.probe = subprocess.Popen([os.path.join(build, "benchmarks", "frames", "ixo_frame_probe"),
                                       str(quiet_ms)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                      env=self.env, text=True)

    def ask(self, line):
        self.probe.stdin.write(line + "\n")
        self.probe.stdin.flush()
        answer = self.probe.stdout.readline().strip()
        if not answer or answer.startswith("error"):
            raise Failed("the probe answered %r to %r" % (answer, line))
        if self.verbose:
            print("    %-28s %s" % (line, answer), file=sys.stderr)
        return answer

    def frame(self, line):
        """Milliseconds from the input to its last damage, and the damaged box."""
        if line.startswith("click"):
            # Two clicks near one spot within the double-click time are one double-click, which the picture buttons
            # take as one click: the second waits, as a candidate's would.
            at = tuple(int(w) for w in line.split()[1:3])
            since = time.monotonic() - self.last_click_time
            if self.last_click and since < DOUBLE_CLICK_S and max(abs(at[0] - self.last_click[0]),
                                                                   abs(at[1] - self.last_click[1])) < 10:
                time.sleep(DOUBLE_CLICK_S - since)
            self.last_click, self.last_click_time = at, time.monotonic()
        words = self.ask(line).split()
        if words[1] == "none":
            raise Failed("nothing was painted after %r" % line)
        return float(words[1]), tuple(int(w) for w in words[3:7])

    def windows(self, title):
        words = self.ask("windows " + title).split()
        return [tuple(int(w) for w in words[i:i + 5]) for i in range(2, len(words), 5)]

    def wait_window(self, title, not_id=None):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            found = [w for w in self.windows(title) if w[0] != not_id]
            if len(found) == 1:
                return found[0]
            time.sleep(0.05)
        raise Failed("no window %r" % title)

    def close(self):
        for process in (getattr(self, "probe", None), self.process):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)


class Program:
    """One process on the server, ended when the measurement is done."""

    def __init__(self, server, argv, cwd):
        self.server = server
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(argv, cwd=cwd, env=server.env, stdout=self.log, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL)

    def end(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()

    def check_alive(self):
        if self.process.poll() is not None:
            self.log.seek(0)
            raise Failed("the program ended with status %d: %s" % (self.process.returncode,
                                                                   self.log.read()[-400:].decode(errors="replace")))


class Samples:
    """Every measured input by name, for the program and for its yardstick."""

    def __init__(self):
        self.names = []
        self.values = {}

    def add(self, name, side, ms):
        if name not in self.values:
            self.names.append(name)
            self.values[name] = {"ours": [], "plain": []}
        self.values[name][side].append(ms)


def program_folder(build, tmp, name):
    folder = os.path.join(tmp, name)
    source = os.path.join(build, "program")
    os.makedirs(os.path.join(folder, "data"))
    os.makedirs(os.path.join(folder, "review"))
    shutil.copy2(os.path.join(source, "ixoran"), folder)
    for pool in ("issue.dat", "argue.dat"):
        shutil.copy2(os.path.join(source, "data", pool), os.path.join(folder, "data"))
    return folder


# --- transitions ---------------------------------------------------------------------------------------------------

class Road:
    """One side's run through the screens: the program's test screens are titled IXO, the plain copy's Plain."""

    def __init__(self, server, samples, side):
        self.server, self.samples, self.side = server, samples, side
        self.title = "IXO" if side == "ours" else "Plain"
        self.screen = None

    def click(self, name, what, new_screen=False):
        x, y = AT[name]
        ms, _ = self.server.frame("click %d %d" % (self.screen[1] + x, self.screen[2] + y))
        if new_screen:
            self.screen = self.server.wait_window(self.title, not_id=self.screen[0])
        self.samples.add(what, self.side, ms)

    def step(self, name):
        x, y = AT[name]
        self.server.frame("click %d %d" % (self.screen[1] + x, self.screen[2] + y))

    def first_screen(self, main, how, what):
        """F2 or START in the main window (`main`: id, x, y, width, height) to the first screen."""
        if how == "F2":
            self.server.ask("move %d %d" % (main[1] + main[3] // 2, main[2] + main[4] // 2))
            ms, _ = self.server.frame("key F2")
        else:
            menu = main[4] - MAIN_CLIENT_HEIGHT
            ms, _ = self.server.frame("click %d %d" % (main[1] + MAIN["start"][0], main[2] + menu + MAIN["start"][1]))
        self.screen = self.server.wait_window(self.title)
        self.samples.add(what, self.side, ms)

    def writing_panels(self):
        self.click("squit", "Exit Section panel")
        self.click("Image1", "Return to Where I Was")
        self.click("tquit", "Quit Test panel")
        self.click("Image1", "Return to Where I Was")
        self.click("squit", "Exit Section panel")
        self.click("Image2", "Exit Section to End of Section panel")


def main_window(server, title):
    """Types the topic numbers into the main window, as the candidate does before F2 or START."""
    main = server.wait_window(title)
    menu = main[4] - MAIN_CLIENT_HEIGHT
    for field, digits in (("iss", "12"), ("arg", "34")):
        server.frame("click %d %d" % (main[1] + MAIN[field][0], main[2] + menu + MAIN[field][1]))
        for digit in digits:
            server.frame("key " + digit)
    return main


def run_quick_road(server, samples, side, build, folder):
    if side == "ours":
        with open(os.path.join(folder, "data", "conf.dat"), "wb") as f:
            f.write(settings_bytes(quick_start=True))
        program = Program(server, [os.path.join(folder, "ixoran")], folder)
        title = "Ixoran"
    else:
        program = Program(server, [os.path.join(build, "benchmarks", "frames", "ixo_plain_screens"), "--road",
                                   "quick"], folder)
        title = "Plain main"
    try:
        road = Road(server, samples, side)
        main = main_window(server, title)
        road.first_screen(main, "F2", "F2 (Quick Start) to the Issue writing screen")
        road.writing_panels()
        road.click("Image4", "Proceed to the Argument writing screen (Quick Start)", new_screen=True)
        road.click("tquit", "Quit Test panel")
        road.click("Image1", "Return to Where I Was")
        road.click("squit", "Exit Section panel")
        road.click("Image2", "Exit Section to End of Section panel")
        road.click("Image4", "Proceed to the Test Complete panel")
        x, y = AT["Image4"]
        ms, _ = server.frame("click %d %d" % (road.screen[1] + x, road.screen[2] + y))
        server.wait_window("Test Review" if side == "ours" else "Plain review")
        samples.add("Proceed to the Test Review", side, ms)
        program.check_alive()
    finally:
        program.end()


def run_directions_road(server, samples, side, build, folder):
    if side == "ours":
        with open(os.path.join(folder, "data", "conf.dat"), "wb") as f:
            f.write(settings_bytes(quick_start=False))
        program = Program(server, [os.path.join(folder, "ixoran")], folder)
        title = "Ixoran"
    else:
        program = Program(server, [os.path.join(build, "benchmarks", "frames", "ixo_plain_screens"), "--road",
                                   "directions"], folder)
        title = "Plain main"
    try:
        road = Road(server, samples, side)
        main = main_window(server, title)
        road.first_screen(main, "START", "START to the general directions")
        road.click("pro1.dismiss", "More Directions box")
        road.click("pro1.retdir", "Return to Directions")
        road.click("pro1.dismiss", "Dismiss Directions to the finish panel")
        road.click("pro1.proceed", "Proceed to the Issue directions", new_screen=True)
        road.click("pro2.proceed", "Proceed to the Issue topic selection", new_screen=True)
        road.click("pro3.st1", "Issue topic confirmation panel")
        road.click("pro3.no", "No (back to the topics)")
        road.step("pro3.st1")
        road.click("pro3.yes", "Yes to the Issue writing screen", new_screen=True)
        road.step("squit")
        road.step("Image2")
        road.click("Image4", "Proceed to the Section 2 directions", new_screen=True)
        road.click("pro6.dismiss", "More Directions box")
        road.click("pro6.retdir", "Return to Directions")
        road.click("pro6.tquit", "Quit Test panel")
        road.click("Image1", "Return to Where I Was")
        road.click("pro6.dismiss", "Dismiss Directions to the Argument writing screen", new_screen=True)
        road.writing_panels()
        program.check_alive()
    finally:
        program.end()


def measure_transitions(server, build, runs, samples, directions=True):
    folder = program_folder(build, server.tmp, "transitions")
    for _ in range(runs):
        for side in ("ours", "plain"):
            run_quick_road(server, samples, side, build, folder)
        if directions:
            for side in ("plain", "ours"):
                run_directions_road(server, samples, side, build, folder)


# --- typing --------------------------------------------------------------------------------------------------------

TYPING_ESSAYS = (("words:1500", "a key typed, 1,500-word essay"), ("chars:200000", "a key typed, 200,000 characters"))


def measure_typing(server, build, runs, keys, samples):
    folder = program_folder(build, server.tmp, "typing")
    target = os.path.join(build, "benchmarks", "frames", "ixo_typing_target")
    plain = os.path.join(build, "benchmarks", "frames", "ixo_plain_screens")
    for essay, what in TYPING_ESSAYS:
        for run in range(runs):
            for side in (("ours", "plain") if run % 2 == 0 else ("plain", "ours")):
                argv = [target, folder, essay] if side == "ours" else [plain, "--text-box", essay]
                program = Program(server, argv, folder)
                try:
                    screen = server.wait_window("IXO" if side == "ours" else "Plain")
                    x, y = AT["tin"]
                    server.frame("click %d %d" % (screen[1] + x, screen[2] + y))
                    server.frame("key ctrl+End")
                    for i in range(keys):
                        # A letter after the essay's last space begins a word; Backspace takes it back.
                        letter = chr(ord("a") + i % 26)
                        samples.add(what, side, server.frame("key " + letter)[0])
                        samples.add(what, side, server.frame("key BackSpace")[0])
                    program.check_alive()
                finally:
                    program.end()


# --- practice history ----------------------------------------------------------------------------------------------

HISTORY_SIZES = ((0, "empty"), (1000, "1,000 kept tests"), (10000, "10,000 kept tests"))


def measure_history(server, build, runs, samples, memory):
    folders = {}
    for count, _ in HISTORY_SIZES:
        folder = program_folder(build, server.tmp, "history-%d" % count)
        with open(os.path.join(folder, "data", "conf.dat"), "wb") as f:
            f.write(settings_bytes(quick_start=False))
        if count:
            subprocess.run([os.path.join(build, "benchmarks", "ixo_bench_history"), "--fill",
                            os.path.join(folder, "review", "history"), str(count), "1500"], check=True,
                           stdout=subprocess.DEVNULL)
        folders[count] = folder
    for run in range(runs):
        order = HISTORY_SIZES if run % 2 == 0 else tuple(reversed(HISTORY_SIZES))
        for count, what in order:
            folder = folders[count]
            program = Program(server, [os.path.join(folder, "ixoran")], folder)
            try:
                main = server.wait_window("Ixoran")
                # A click makes the main window the active one (there is no window manager), then its menu opens.
                menu = main[4] - MAIN_CLIENT_HEIGHT
                server.frame("click %d %d" % (main[1] + MAIN["iss"][0], main[2] + menu + MAIN["iss"][1]))
                before = int(server.ask("rss %d" % program.process.pid).split()[1])
                server.frame("key alt+t")
                ms, _ = server.frame("key h")
                server.wait_window("Practice History")
                after = int(server.ask("rss %d" % program.process.pid).split()[1])
                samples.add("Practice History opened, " + what, "ours", ms)
                memory.setdefault(what, []).append((after - before) / 1024.0)
                program.check_alive()
            finally:
                program.end()


# --- report --------------------------------------------------------------------------------------------------------

def within(values):
    return sum(1 for v in values if v <= FRAME_MS) / len(values)


def budget_of(name):
    if name.startswith("Practice History"):
        return "150 ms" if "10,000" in name else ("as before" if "1,000" in name else "")
    if name.startswith("a key typed"):
        return "1.2x"
    return "16 ms, 9 in 10"


def rows(samples, server_name, reference_of):
    lines = []
    for name in samples.names:
        ours = samples.values[name]["ours"]
        if not ours:
            continue
        reference, ref_values = reference_of(name, samples.values[name]["plain"])
        median = statistics.median(ours)
        ratio, ref_text = "", ""
        if ref_values:
            ref_median = statistics.median(ref_values)
            ratio = "%.2f" % (median / ref_median)
            ref_text = "%s %.1f ms" % (reference, ref_median)
        lines.append("| %s | %s | %.1f ms | %d %% of %d | %s | %s | %s |" % (
            name, server_name, median, round(100 * within(ours)), len(ours), ref_text, ratio, budget_of(name)))
        if SHOW_SAMPLES:
            print("%s (%s): ours %s; reference %s" % (name, server_name, " ".join("%.1f" % v for v in ours),
                                                     " ".join("%.1f" % v for v in ref_values)), file=sys.stderr)
    return lines


def measure(build, runs=20, servers=("xvfb", "xorg"), only=("transitions", "typing", "history"), verbose=False,
            quiet_ms=60, notes=None):
    """Runs the measurements; returns the Markdown rows (and appends what was left out to `notes`)."""
    notes = notes if notes is not None else []
    lines = []
    tmp = tempfile.mkdtemp(prefix="ixo-frames-")
    try:
        for kind in servers:
            name = {"xvfb": "Xvfb", "xorg": "Xorg dummy"}[kind]
            try:
                server = Server(kind, build, tmp, quiet_ms, verbose)
            except Failed as why:
                notes.append("%s left out: %s" % (name, why))
                continue
            try:
                samples = Samples()
                memory = {}
                if "transitions" in only:
                    measure_transitions(server, build, runs, samples)
                elif "quick" in only:
                    measure_transitions(server, build, runs, samples, directions=False)
                if "typing" in only:
                    measure_typing(server, build, max(2, runs // 3), 20, samples)
                if "history" in only:
                    measure_history(server, build, max(3, runs // 2), samples, memory)

                def reference_of(name, plain):
                    if name.startswith("Practice History"):
                        if name.endswith("empty"):
                            return "", []
                        return "the empty history", samples.values["Practice History opened, empty"]["ours"]
                    if name.startswith("a key typed"):
                        return "bare QPlainTextEdit", plain
                    return "plain Qt", plain

                lines += rows(samples, name, reference_of)
                empty = statistics.median(memory.get("empty", [0]))
                for what, grown in memory.items():
                    if what != "empty":
                        lines.append("| Practice History opened, %s: resident memory added above the empty "
                                     "history's | %s | %.1f MiB | | the empty history %.1f MiB | | %s |" % (
                                         what, name, statistics.median(grown) - empty, empty,
                                         "40 MiB" if "10,000" in what else ""))
            except Failed as why:
                notes.append("%s: %s" % (name, why))
            finally:
                server.close()
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return lines


HEADER = ["| what | where | median | within 16 ms | reference | ratio | budget |",
          "|---|---|---|---|---|---|---|"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the test build folder (build-test)")
    parser.add_argument("--runs", type=int, default=20, help="runs of each road on each side (20)")
    parser.add_argument("--servers", default="xvfb,xorg")
    parser.add_argument("--only", default="transitions,typing,history",
                        help="transitions, typing, history; or quick: the Quick Start road alone, F2 to the Test Review")
    parser.add_argument("--quiet", type=float, default=60, help="ms without damage that end a frame's burst (60)")
    parser.add_argument("--verbose", action="store_true", help="every probe command and answer on stderr")
    parser.add_argument("--samples", action="store_true", help="every measured figure on stderr")
    args = parser.parse_args()
    global SHOW_SAMPLES
    SHOW_SAMPLES = args.samples
    notes = []
    lines = measure(os.path.abspath(args.build), args.runs, args.servers.split(","), args.only.split(","),
                    args.verbose, args.quiet, notes)
    print("\n".join(HEADER + lines))
    for note in notes:
        print("\n" + note)


if __name__ == "__main__":
    main()
