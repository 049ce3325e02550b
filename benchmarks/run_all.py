#!/usr/bin/env python3
"""Runs every benchmark of the project and prints the README's performance table.

    run_all.py [BUILD_DIR] [--runs N] [--servers xvfb,xorg]

BUILD_DIR is the test build (build-test, made by `bash scripts/build.sh test`). The benchmarks:

  start-up       benchmarks/startup/measure_startup.py: the program to its main window shown and idle, beside an
                 empty Qt window, under Xvfb
  writing        ixo_bench_writing, offscreen: a key typed with Auto word count beside a bare QPlainTextEdit; the
                 word count beside one plain pass; the autosave beside a bare write and rename, from 500 to 200,000
                 characters
  history        ixo_bench_history, offscreen: Practice History with 1,000 and 10,000 kept tests beside an empty
                 history, time and memory; with 1,000 kept tests, the opening followed by Progress to its chart
                 drawn, beside the opening of the list alone
  long runs      ixo_bench_long_runs, offscreen: a report of one run of 250,000 characters and of 4 MiB without a
                 space, and a key typed at the end of such a run, beside the same size in ordinary words
  feedback       ixo_bench_feedback, offscreen: the feedback on a 1,500-word essay and on 200,000 characters
                 (ordinary words, no word twice, Chinese), and the opening of the en_US dictionary
  frames         benchmarks/frames/measure_frames.py, in Xvfb and in Xorg with the dummy driver: every screen
                 change and panel beside a plain-Qt copy of the screens, typing beside a bare QPlainTextEdit, and
                 the Practice History opening, timed from XTEST input to XDamage output

Each figure is measured beside its reference in the same run, alternating. The output starts with the date, the
machine and its load, and ends with the table: paste both into the README.
"""
import argparse
import datetime
import os
import platform
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "frames"))
import measure_frames  # noqa: E402


def machine():
    model = "unknown processor"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    memory = ""
    try:
        with open("/proc/meminfo") as f:
            memory = ", %.0f GiB" % (int(f.readline().split()[1]) / 1048576.0)
    except (OSError, ValueError, IndexError):
        pass
    return "%s, %d cores%s, %s %s" % (model, os.cpu_count() or 0, memory, platform.system(), platform.release())


def load():
    return "%.2f %.2f %.2f" % os.getloadavg()


def rows_of(output):
    return [line for line in output.splitlines() if line.startswith("| ")]


def run(argv, what):
    print("running %s ..." % what, file=sys.stderr, flush=True)
    result = subprocess.run(argv, capture_output=True, text=True)
    sys.stderr.write(result.stdout)
    if result.returncode not in (0, 1):  # 1: a budget is exceeded, which the table shows
        sys.stderr.write(result.stderr)
        raise SystemExit("%s failed with status %d" % (what, result.returncode))
    return rows_of(result.stdout)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default=os.path.join(os.path.dirname(HERE), "build-test"))
    parser.add_argument("--runs", type=int, default=20, help="runs of each frame measurement on each side (20)")
    parser.add_argument("--servers", default="xvfb,xorg", help="X servers of the frame benchmarks (xvfb,xorg)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    started, load_before = datetime.datetime.now(), load()

    lines = []
    lines += run([sys.executable, os.path.join(HERE, "startup", "measure_startup.py"),
                  os.path.join(build, "program", "ixoran"),
                  os.path.join(build, "benchmarks", "startup", "ixo_minimal_window"), "20", "--markdown"],
                 "the start-up benchmark")
    lines += run([os.path.join(build, "benchmarks", "ixo_bench_writing"), "--markdown"], "ixo_bench_writing")
    lines += run([os.path.join(build, "benchmarks", "ixo_bench_history"), "--markdown"], "ixo_bench_history")
    lines += run([os.path.join(build, "benchmarks", "ixo_bench_long_runs"), "--markdown"], "ixo_bench_long_runs")
    lines += run([os.path.join(build, "benchmarks", "ixo_bench_feedback"), "--markdown"], "ixo_bench_feedback")
    print("running the frame benchmarks ...", file=sys.stderr, flush=True)
    notes = []
    lines += measure_frames.measure(build, args.runs, args.servers.split(","), notes=notes)

    print("Measured %s to %s on %s; load average %s before, %s after." % (
        started.strftime("%Y-%m-%d %H:%M"), datetime.datetime.now().strftime("%H:%M"), machine(), load_before,
        load()))
    print()
    print("\n".join(measure_frames.HEADER + lines))
    for note in notes:
        print("\n" + note)


if __name__ == "__main__":
    main()
