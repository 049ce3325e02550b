#!/usr/bin/env python3
"""The program on Wayland: starts natively and shows its main window, and Full Screen puts the test screens on
the backdrop, at display scale 1 and 2.

For each scale the run starts a headless Weston of its own (its own XDG_RUNTIME_DIR in a temporary folder and
its own socket), starts ixoran on it with Qt's Wayland platform (no X display in reach) in a copy of the
program folder, and waits for the line that the program prints when its first window is shown
(IXO_SAY_WHEN_SHOWN). Nothing from outside can send input to a Wayland client, so the program's own line is
the proof: the window is Form1, drawn by the Wayland platform, at the scale's device pixel ratio. Whatever the
program writes on standard error is shown.

Then ixo_backdrop_driver, the program's own windows driven from inside, sets up a test with Full Screen and
Quick Start and presses START: Wayland switches no display modes, so the writing screen must stand in the centre
of a black backdrop that the compositor shows full screen; Quit Test must then leave the backdrop for the Test
Review, a window of its own.

Usage: wayland_start.py --program-dir DIR --backdrop-driver PATH
Exit status: 0 passed, 1 failed, 77 skipped (weston or Qt's Wayland platform plugin is missing).
"""

import argparse
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
WAIT = 20.0  # seconds for the compositor's socket or the shown window

# display scale of the compositor -> the device pixel ratio the main window must get
SCALES = [(1, "1"), (2, "2")]


class RunFailed(Exception):
    pass


class RunSkipped(Exception):
    pass


def start_weston(runtime_dir, socket, scale, log_path):
    log = open(log_path, "wb")
    weston = subprocess.Popen(
        ["weston", "--backend=headless-backend.so", "--socket=" + socket, "--width=1280", "--height=1024",
         "--scale=%d" % scale, "--idle-time=0"],
        env=dict(os.environ, XDG_RUNTIME_DIR=runtime_dir), stdin=subprocess.DEVNULL, stdout=log,
        stderr=subprocess.STDOUT, start_new_session=True)
    log.close()
    deadline = time.monotonic() + WAIT
    while not os.path.exists(os.path.join(runtime_dir, socket)):
        if weston.poll() is not None or time.monotonic() > deadline:
            stop(weston)
            with open(log_path, errors="replace") as f:
                raise RunFailed("weston did not start (status %s); its log:\n%s" % (weston.returncode, f.read()))
        time.sleep(0.05)
    return weston


def stop(process):
    """Ends a process and everything it started (Weston starts its shell's helper clients)."""
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def wait_for_shown(program):
    """The line the program prints when its first window is shown, or None when it ends or time runs out."""
    deadline = time.monotonic() + WAIT
    pending = b""
    while time.monotonic() < deadline:
        ready, _, _ = select.select([program.stdout], [], [], 0.1)
        if ready:
            chunk = os.read(program.stdout.fileno(), 4096)
            if not chunk:
                return None
            pending += chunk
            for line in pending.decode(errors="replace").splitlines():
                if line.startswith("shown "):
                    return line
        elif program.poll() is not None:
            return None
    return None


def parse_shown(line):
    """'shown window=Form1 platform=wayland size=377x258 dpr=2' -> {'window': 'Form1', 'platform': 'wayland', ...}"""
    return dict(word.split("=", 1) for word in line.split()[1:] if "=" in word)


def run_backdrop_at_scale(folder, driver, scale, expected_dpr):
    runtime_dir = tempfile.mkdtemp(prefix="ixo-wayland-run-")
    os.chmod(runtime_dir, 0o700)
    socket = "ixo-test-%d-%d-backdrop" % (os.getpid(), scale)
    weston = start_weston(runtime_dir, socket, scale, os.path.join(runtime_dir, "weston.log"))
    try:
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_SOCKET", "QT_SCALE_FACTOR")}
        env.update(XDG_RUNTIME_DIR=runtime_dir, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland")
        try:
            done = subprocess.run([driver, folder], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                  capture_output=True, timeout=3 * WAIT)
        except subprocess.TimeoutExpired:
            raise RunFailed("scale %d: the backdrop driver did not end within %.0f s" % (scale, 3 * WAIT))
        out = done.stdout.decode(errors="replace")
        err = done.stderr.decode(errors="replace").strip()
        print("scale %d, Full Screen:\n%s" % (scale, out.strip()), flush=True)
        if err:
            print("scale %d: the driver wrote on standard error:\n%s" % (scale, err), flush=True)
        lines = {line.split()[0]: parse_shown(line) for line in out.splitlines() if line.strip()}
        started, review = lines.get("started", {}), lines.get("review", {})
        problems = []
        want = {"fullscreen": "backdrop", "backdrop": "yes", "exposed": "yes", "state": "fullscreen", "on": "pro4",
                "centred": "yes", "dpr": expected_dpr}
        for key, value in want.items():
            if started.get(key) != value:
                problems.append("after START %s is %r, not %r" % (key, started.get(key), value))
        if not started.get("size") or started.get("size") != started.get("screen"):
            problems.append("the backdrop is %s, the screen %s" % (started.get("size"), started.get("screen")))
        for key, value in {"shown": "yes", "window": "yes", "backdrop": "no"}.items():
            if review.get(key) != value:
                problems.append("at the Test Review %s is %r, not %r" % (key, review.get(key), value))
        if done.returncode != 0:
            problems.append("the driver ended with status %d" % done.returncode)
        if problems:
            raise RunFailed("scale %d: %s" % (scale, "; ".join(problems)))
    finally:
        stop(weston)
        shutil.rmtree(runtime_dir, ignore_errors=True)


def run_at_scale(folder, scale, expected_dpr):
    runtime_dir = tempfile.mkdtemp(prefix="ixo-wayland-run-")
    os.chmod(runtime_dir, 0o700)
    socket = "ixo-test-%d-%d" % (os.getpid(), scale)
    weston = start_weston(runtime_dir, socket, scale, os.path.join(runtime_dir, "weston.log"))
    program = None
    stderr_path = os.path.join(runtime_dir, "ixoran.stderr")
    try:
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_SOCKET", "QT_SCALE_FACTOR")}
        env.update(XDG_RUNTIME_DIR=runtime_dir, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland",
                   IXO_SAY_WHEN_SHOWN="1")
        with open(stderr_path, "wb") as err:
            program = subprocess.Popen([os.path.join(folder, "ixoran")], cwd=folder, env=env,
                                       stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=err,
                                       start_new_session=True)
        started = time.monotonic()
        line = wait_for_shown(program)
        elapsed = time.monotonic() - started
        ended = None  # the program's exit status when it ended by itself before showing a window
        if line is None:
            try:
                ended = program.wait(timeout=2)
            except subprocess.TimeoutExpired:
                pass
        stop(program)
        with open(stderr_path, errors="replace") as f:
            messages = f.read().strip()
        if 'Could not find the Qt platform plugin "wayland"' in messages:
            raise RunSkipped("Qt's Wayland platform plugin is missing (scripts/deps.sh installs qt6-wayland):\n"
                             + messages)
        if messages:
            print("scale %d: the program wrote on standard error:\n%s" % (scale, messages), flush=True)
        if line is None:
            if ended is None:
                what = "no window was shown within %.0f s" % WAIT
            else:
                what = "the program ended with status %s before it showed a window" % ended
            with open(os.path.join(runtime_dir, "weston.log"), errors="replace") as f:
                raise RunFailed("scale %d: %s; weston's log:\n%s" % (scale, what, f.read()))
        facts = parse_shown(line)
        print("scale %d: %s (after %.2f s)" % (scale, line, elapsed), flush=True)
        problems = []
        if facts.get("window") != "Form1":
            problems.append("the first window shown is '%s', not the main window Form1" % facts.get("window"))
        if facts.get("platform") != "wayland":
            problems.append("the platform is '%s', not wayland" % facts.get("platform"))
        if facts.get("dpr") != expected_dpr:
            problems.append("the device pixel ratio is %s, not %s" % (facts.get("dpr"), expected_dpr))
        if problems:
            raise RunFailed("scale %d: %s" % (scale, "; ".join(problems)))
    finally:
        if program is not None:
            stop(program)
        stop(weston)
        shutil.rmtree(runtime_dir, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program-dir", required=True)
    parser.add_argument("--backdrop-driver", required=True)
    args = parser.parse_args()
    # CTest ends a run that takes too long with SIGTERM: end the program and the compositor with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended from outside"))

    if shutil.which("weston") is None:
        print("SKIPPED: weston is missing (scripts/deps.sh test installs it)", flush=True)
        return SKIPPED
    # The program runs in a copy of its folder, so that the settings it writes stay out of the build.
    folder = tempfile.mkdtemp(prefix="ixo-wayland-")
    try:
        shutil.copy2(os.path.join(args.program_dir, "ixoran"), folder)
        shutil.copytree(os.path.join(args.program_dir, "data"), os.path.join(folder, "data"))
        for scale, expected_dpr in SCALES:
            run_at_scale(folder, scale, expected_dpr)
        for scale, expected_dpr in SCALES:
            run_backdrop_at_scale(folder, args.backdrop_driver, scale, expected_dpr)
        print("passed", flush=True)
        return 0
    except RunSkipped as skip:
        print("SKIPPED: %s" % skip, flush=True)
        return SKIPPED
    except RunFailed as failure:
        print("FAILED: %s" % failure, flush=True)
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
