"""Whole runs of the program as it is installed and started by its users (whole_run.py runs them).

installed: `cmake --install` into a prefix that belongs to root, as an administrator installs for all users; the
installed program is then run by two ordinary users, each with a home of their own (0755, as many systems make
them). The first takes a Quick Start test, waits for its autosave, saves the report and reads the Test Review; the
essay must be in that user's own folders (each folder 0700, each file of an essay 0600, all the user's), nothing
under the prefix may change, and the second user, started afterwards, finds nothing of the first and cannot read
the first one's files. The users are numbers that no account uses: the system needs no account to run a process as
a user, so the machine's list of users stays as it was. Needs root; skipped otherwise.

single-copy: a second start while the program runs (the launcher clicked twice) leaves one process and brings the
first one's window in front of a window that covered it; a start after the first was killed with SIGKILL, which
leaves its lock behind, opens the program again.
"""

import os
import pwd
import shutil
import signal
import stat
import subprocess
import time

ESSAY = ("An installed program keeps each candidate's work apart.\n"
         "This essay belongs to the first user alone.")


def snapshot(folder):
    """Every path under `folder` with its owner, mode and bytes."""
    found = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            info = os.lstat(path)
            data = b""
            if stat.S_ISREG(info.st_mode):
                with open(path, "rb") as f:
                    data = f.read()
            found[os.path.relpath(path, folder)] = (info.st_uid, stat.S_IMODE(info.st_mode), data)
    return found


def free_uids(count):
    """Numbers of users that no account has."""
    found = []
    uid = 61000
    while len(found) < count:
        try:
            pwd.getpwuid(uid)
        except KeyError:
            found.append(uid)
        uid += 1
    return found


class User:
    """An ordinary user of the machine: a number, a home folder of its own and a runtime folder."""

    def __init__(self, s, wr, uid):
        self.uid = uid
        self.home = os.path.join(s.tmp.name, "home-%d" % uid)
        self.runtime = os.path.join(s.tmp.name, "runtime-%d" % uid)
        for folder, mode in ((self.home, 0o755), (self.runtime, 0o700)):
            os.makedirs(folder)
            try:
                os.chown(folder, uid, uid)
            except PermissionError:
                raise wr.RunSkipped("files cannot be given to another user here (a container without CAP_CHOWN)")
            os.chmod(folder, mode)
        self.env = {k: v for k, v in s.env.items() if not k.startswith("XDG_")}
        self.env.update({"HOME": self.home, "XDG_RUNTIME_DIR": self.runtime, "USER": "u%d" % uid,
                         "LOGNAME": "u%d" % uid})

    def share(self, *parts):
        return os.path.join(self.home, ".local", "share", "ixoran", *parts)

    def config(self, *parts):
        return os.path.join(self.home, ".config", "ixoran", *parts)

    def popen(self, command, **kwargs):
        return subprocess.Popen(command, env=self.env, cwd=self.home, user=self.uid, group=self.uid, extra_groups=[],
                                **kwargs)

    def can_read(self, path):
        """Whether this user can open `path` for reading (or list it, for a folder)."""
        probe = ("import os,sys\np=sys.argv[1]\ntry:\n  os.listdir(p) if os.path.isdir(p) else open(p,'rb').read()\n"
                 "except PermissionError:\n  sys.exit(1)\n")
        return self.popen(["python3", "-c", probe, path]).wait(30) == 0


def install(s, wr):
    """cmake --install into a fresh prefix owned by root; returns the installed executable."""
    if os.geteuid() != 0:
        raise wr.RunSkipped("an install for all users and runs as other users need root")
    if not s.args.build_dir:
        raise wr.RunSkipped("no --build-dir to install from")
    os.chmod(s.tmp.name, 0o755)  # the run's folder is 0700: the users must reach the prefix and their homes
    prefix = os.path.join(s.tmp.name, "prefix")
    result = subprocess.run(["cmake", "--install", s.args.build_dir, "--prefix", prefix], capture_output=True,
                            timeout=120)
    wr.check(result.returncode == 0, "cmake --install failed:\n%s" % (result.stdout + result.stderr).decode())
    for candidate in (os.path.join(prefix, "bin", "ixoran"), os.path.join(prefix, "ixoran")):
        if os.path.exists(candidate):
            return prefix, candidate
    raise wr.RunFailed("no ixoran under %s" % prefix)


def start_as(s, wr, user, program):
    s.program_log = open(os.path.join(s.out, "program-%d.log" % user.uid), "wb")
    try:
        s.program = user.popen([program], stdout=s.program_log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    except PermissionError:
        raise wr.RunSkipped("a process cannot be started as another user here (no CAP_SETUID)")
    s.say("%s started as user %d" % (program, user.uid))


def files_of(folder):
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, dirs, files in os.walk(folder) for name in dirs + files) if os.path.isdir(folder) else []


def run_installed(s, wr):
    prefix, program = install(s, wr)
    s.start_xvfb()
    before = snapshot(prefix)
    first, second = (User(s, wr, uid) for uid in free_uids(2))

    # The first user's settings, where the program reads them: Quick Start and Safe Mode (an autosave every minute).
    os.makedirs(first.config(), mode=0o700)
    for folder in (os.path.dirname(first.config()), first.config()):
        os.chown(folder, first.uid, first.uid)
    with open(first.config("conf.dat"), "wb") as f:
        f.write(wr.settings_bytes([0, 0, 0, 0, 30, 30, 0, 0, 0, -1, 0, 0, 0, -1, 0]))
    os.chown(first.config("conf.dat"), first.uid, first.uid)

    # The first user: a Quick Start test on Issue topic 12, Argument skipped.
    start_as(s, wr, first, program)
    form1, client = wr.main_window(s)
    s.shot("main-window")
    s.click(form1, wr.FORM1["iss"], client)
    s.type_text("12")
    s.click(form1, wr.FORM1["askip"], client)
    s.click(form1, wr.FORM1["start"], client)
    pro4 = s.wait_screen()
    s.shot("pro4")
    s.click(pro4, wr.PRO4_TIN)
    s.type_text(ESSAY)
    s.say("waiting for the autosave, a minute after the screen opened")
    autosave = first.share("review", "autosave1.txt")
    s.wait_file(autosave, timeout=90)
    s.shot("pro4-autosaved")
    s.click(pro4, wr.WRITING["squit"])
    s.click(pro4, wr.WRITING["Image2"])
    time.sleep(0.5)  # the second click on the same button waits as a person would
    s.click(pro4, wr.WRITING["Image4"])
    over = s.wait_window("Test Review")
    s.shot("test-review")
    s.click(over, wr.OVER["save"])
    box = s.wait_window("IXO")
    s.shot("file-saved-message")
    s.activate(box)
    s.key("Return")
    s.wait_gone(box, "IXO")
    wr.quit_from_review(s, over)

    # Everything of the first user is in that user's folders, the user's own, private; the prefix is unchanged.
    review = first.share("review")
    reports = [n for n in os.listdir(review) if n.endswith(".txt") and not n.startswith("autosave")]
    wr.check(len(reports) == 1, "the user's review folder holds %s" % files_of(review))
    history = files_of(first.share("review", "history"))
    wr.check(len(history) == 1, "the user's practice history holds %s" % history)
    essay = wr.crlf(ESSAY).encode()
    for path in (autosave, os.path.join(review, reports[0]), first.share("review", "history", history[0])):
        data = s.read(path)
        wr.check(essay in data, "%s lacks the essay" % path)
        info = os.stat(path)
        wr.check(info.st_uid == first.uid and stat.S_IMODE(info.st_mode) == 0o600,
                 "%s belongs to %d with mode %o" % (path, info.st_uid, stat.S_IMODE(info.st_mode)))
    wr.check(os.path.getsize(first.config("conf.dat")) == 30, "the user's conf.dat is not a settings record")
    for folder in (first.share(), review, first.share("review", "history"), first.config()):
        info = os.stat(folder)
        wr.check(info.st_uid == first.uid and stat.S_IMODE(info.st_mode) == 0o700,
                 "%s belongs to %d with mode %o" % (folder, info.st_uid, stat.S_IMODE(info.st_mode)))
    after = snapshot(prefix)
    wr.check(after == before, "the prefix changed: %s" %
             sorted(k for k in set(after) | set(before) if after.get(k) != before.get(k)))
    s.say("the essay is in the first user's folders; nothing changed under %s" % prefix)

    # The second user sees nothing of the first: an empty review, no history, and no way to read the first's files.
    start_as(s, wr, second, program)
    form1, client = wr.main_window(s)
    s.shot("second-user-main-window")
    wr.close_window(s, form1, "Ixoran")
    s.wait_program_end()
    wr.check(files_of(second.share("review")) == [], "the second user's review folder holds %s" %
             files_of(second.share("review")))
    for path in (review, autosave, first.config("conf.dat")):
        wr.check(not second.can_read(path), "the second user can read %s" % path)
    wr.check(snapshot(prefix) == before, "the prefix changed while the second user ran the program")


def window_stack(s):
    """The ids of the root window's children, the top one first (xwininfo lists them so)."""
    code, out = s.x("xwininfo", "-root", "-children")
    ids = []
    for line in out.splitlines():
        line = line.strip()
        if line.startswith("0x"):
            ids.append(int(line.split()[0], 16))
    return ids


def second_start_brings_in_front(s, wr, first, window, name):
    """Covers `window` with another program's window, starts the program again and checks that the second start
    ends by itself with 0, the first copy runs on, and `window` is on top again."""
    picture = os.path.join(s.tmp.name, "cover.png")
    if not os.path.exists(picture):
        subprocess.run(["convert", "-size", "800x600", "xc:gray50", picture], check=True, timeout=30)
    cover = subprocess.Popen(["display", "-geometry", "+0+0", picture], env=s.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + wr.WAIT
        while True:
            stack = window_stack(s)
            if int(window.id) in stack and stack.index(int(window.id)) > 0:
                break
            wr.check(time.monotonic() < deadline, "no window came in front of the %s" % name)
            time.sleep(0.1)
        s.shot("%s-covered" % name)

        log = open(os.path.join(s.out, "second-start-%s.log" % name), "wb")
        second = subprocess.Popen([os.path.join(s.folder, "ixoran")], cwd=s.tmp.name, env=s.env, stdout=log,
                                  stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        try:
            code = second.wait(wr.WAIT)
        except subprocess.TimeoutExpired:
            second.kill()
            raise wr.RunFailed("the second start did not end: two copies run")
        wr.check(code == 0, "the second start ended with status %d" % code)
        wr.check(first.poll() is None, "the first copy ended")
        deadline = time.monotonic() + wr.WAIT
        while window_stack(s).index(int(window.id)) != 0:
            wr.check(time.monotonic() < deadline, "the %s was not brought in front" % name)
            time.sleep(0.1)
        s.shot("%s-in-front" % name)
        s.say("the second start ended with 0 and brought the %s in front" % name)
    finally:
        cover.terminate()
        cover.wait(10)


def run_single_copy(s, wr):
    if not shutil.which("xwininfo") or not shutil.which("display"):
        raise wr.RunSkipped("xwininfo (x11-utils) or display (imagemagick) is missing")
    s.start_xvfb()
    s.copy_program()
    s.start_program()
    first = s.program
    form1, client = wr.main_window(s)
    second_start_brings_in_front(s, wr, first, form1, "main-window")
    wr.check(len(s.visible("Ixoran")) == 1, "more than one main window: %s" % s.visible("Ixoran"))

    # During a test the test screen comes in front.
    s.click(form1, wr.FORM1["iss"], client)
    s.type_text("12")
    s.click(form1, wr.FORM1["askip"], client)
    s.click(form1, wr.FORM1["op_quick"], client)
    s.click(form1, wr.FORM1["start"], client)
    pro4 = s.wait_screen()
    second_start_brings_in_front(s, wr, first, pro4, "test-screen")
    wr.check(len(s.visible("IXO")) == 1, "more than one test screen: %s" % s.visible("IXO"))

    # Killed without a word: its lock stays behind in the user's runtime folder, and the next start takes it over.
    first.send_signal(signal.SIGKILL)
    first.wait(wr.WAIT)
    runtime = s.env["XDG_RUNTIME_DIR"]

    def locks():
        return [n for n in os.listdir(runtime) if n.startswith("ixoran-") and n.endswith(".lock")]

    wr.check(len(locks()) == 1, "the killed copy left no lock in %s: %s" % (runtime, os.listdir(runtime)))
    s.program_log.close()
    s.start_program()
    form1, _ = wr.main_window(s)
    s.shot("after-kill")
    wr.close_window(s, form1, "Ixoran")
    s.wait_program_end()
    wr.check(not locks(), "a lock is left after the end: %s" % locks())
    wr.check(sorted(os.listdir(os.path.join(s.folder, "data"))) == ["argue.dat", "conf.dat", "issue.dat"],
             "the program folder's data holds %s" % os.listdir(os.path.join(s.folder, "data")))
