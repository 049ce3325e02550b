#!/usr/bin/env python3
"""The Debian package: `cpack -G DEB` makes it from the build folder; it depends on the libraries dpkg-shlibdeps
finds, on the font that shows the Chinese texts and on the English dictionary; it holds the program's files under
/usr and nothing else; `dpkg -i` installs it (into a root of its own, so that the machine's own system is left
alone; dpkg is told to install without the libraries, which that root lacks); and the command of its menu entry's
Exec line starts the installed program, which finds its pools and ends with 0 once its main window is idle.

Usage: check_package.py --build-dir DIR --desktop-id ID
Exit status: 0 passed, 1 failed, 77 skipped (cpack, dpkg-deb or dpkg-shlibdeps missing, or not run as root).
"""

import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77


def fail(message):
    print("FAILED: %s" % message, flush=True)
    sys.exit(1)


def run(command, **kwargs):
    result = subprocess.run(command, capture_output=True, timeout=300, **kwargs)
    if result.returncode != 0:
        fail("%s ended with %d:\n%s" % (" ".join(command), result.returncode,
                                         (result.stdout + result.stderr).decode("utf-8", "replace")))
    return result.stdout.decode("utf-8", "replace")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--desktop-id", required=True)
    args = parser.parse_args()
    for tool in ("cpack", "dpkg-deb", "dpkg-shlibdeps", "dpkg"):
        if not shutil.which(tool):
            print("SKIPPED: %s is missing (scripts/deps.sh test installs dpkg-dev)" % tool)
            return SKIPPED
    if os.geteuid() != 0:
        print("SKIPPED: dpkg installs as root only")
        return SKIPPED

    with tempfile.TemporaryDirectory(prefix="ixo-package-") as tmp:
        out = os.path.join(tmp, "out")
        run(["cpack", "-G", "DEB", "--config", os.path.join(args.build_dir, "CPackConfig.cmake"), "-B", out])
        packages = [name for name in os.listdir(out) if name.endswith(".deb")]
        if len(packages) != 1:
            fail("cpack made %s, not one package" % packages)
        package = os.path.join(out, packages[0])
        print("made %s" % packages[0], flush=True)

        depends = [d.strip().split(" ")[0] for d in run(["dpkg-deb", "-f", package, "Depends"]).split(",")]
        for needed in ("libqt6widgets6", "libqt6network6", "libc6", "fonts-wqy-microhei", "hunspell-en-us"):
            if needed not in depends:
                fail("the package does not depend on %s: %s" % (needed, depends))

        files = sorted(line.split()[-1] for line in run(["dpkg-deb", "-c", package]).splitlines()
                       if not line.split()[-1].endswith("/"))
        desktop = "./usr/share/applications/%s.desktop" % args.desktop_id
        for needed in ("./usr/bin/ixoran", "./usr/share/ixoran/data/issue.dat", "./usr/share/ixoran/data/argue.dat",
                       "./usr/share/ixoran/manual.html", desktop,
                       "./usr/share/metainfo/%s.metainfo.xml" % args.desktop_id,
                       "./usr/share/icons/hicolor/scalable/apps/%s.svg" % args.desktop_id,
                       "./usr/share/icons/hicolor/48x48/apps/%s.png" % args.desktop_id):
            if needed not in files:
                fail("the package lacks %s; it holds %s" % (needed, files))
        strays = [f for f in files if not f.startswith(("./usr/bin/", "./usr/share/"))]
        if strays:
            fail("the package holds files outside /usr/bin and /usr/share: %s" % strays)

        # dpkg -i into a root of its own, with an empty package database.
        root = os.path.join(tmp, "root")
        for folder in ("var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"):
            os.makedirs(os.path.join(root, folder))
        open(os.path.join(root, "var/lib/dpkg/status"), "w").close()
        run(["dpkg", "--root=" + root, "--log=/dev/null", "--force-depends", "--force-script-chrootless",
             "--no-triggers", "-i", package])
        status = run(["dpkg", "--root=" + root, "-s", "ixoran"])
        if "Status: install ok installed" not in status:
            fail("dpkg does not list the package as installed:\n%s" % status)
        print("dpkg -i installed it in %s" % root, flush=True)

        # The menu entry's command, as a desktop starts it: its Exec line without field codes, the program found
        # on the PATH.
        with open(os.path.join(root, desktop[2:]), encoding="utf-8") as f:
            exec_line = next(line.split("=", 1)[1].strip() for line in f if line.startswith("Exec="))
        command = [word for word in shlex.split(exec_line) if not (len(word) == 2 and word.startswith("%"))]
        home = os.path.join(tmp, "home")
        os.makedirs(home)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "QT_"))}
        env.update({"PATH": os.path.join(root, "usr/bin") + os.pathsep + env.get("PATH", ""), "HOME": home,
                    "QT_QPA_PLATFORM": "offscreen", "IXO_QUIT_WHEN_IDLE": "1"})
        result = subprocess.run(command, env=env, cwd=home, capture_output=True, timeout=60)
        if result.returncode != 0:
            fail("the menu entry's command %r ended with %d:\n%s" % (exec_line, result.returncode,
                                                                    (result.stdout + result.stderr).decode()))
        if not os.path.isdir(os.path.join(home, ".local/share/ixoran/review")):
            fail("the installed program made no folder of its user's own in %s" % home)
        print("the menu entry's command %r started the installed program, which ended with 0" % exec_line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
