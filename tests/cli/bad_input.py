#!/usr/bin/env python3
"""Bad input at the command line and in files, one case per row: each run must end
with its exit status and message, inside generous bounds on time and memory (the
bounds catch runaway reads and quadratic parsing, they are not speed goals)."""
import os
import random
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SNAKEGRID = os.path.abspath(os.environ["SNAKEGRID"])
TIME_LIMIT = 10.0  # seconds, wall clock, per run
MEMORY_LIMIT = 512 << 20  # bytes of peak resident memory per run

GOOD_LEVEL = "snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n"


class Case:
    def __init__(self, name, args, status, message, stdin=None, setup=None,
                 unprivileged=False, file_size_limit=None, after=None):
        self.name = name
        self.args = args
        self.status = status
        self.message = message
        self.stdin = stdin
        self.setup = setup
        self.unprivileged = unprivileged
        self.file_size_limit = file_size_limit
        self.after = after


def write(path, data, mode=0o644):
    with open(path, "wb") as out:
        out.write(data.encode() if isinstance(data, str) else data)
    os.chmod(path, mode)


def binary(size, seed):
    return random.Random(seed).randbytes(size)


def level_folder(work, name, make):
    folder = os.path.join(work, name)
    os.makedirs(folder, exist_ok=True)
    make(os.path.join(folder, "001.level"))
    return folder


def sparse(path, size):
    with open(path, "wb") as out:
        out.truncate(size)


def cases(work):
    def script(name, text):
        path = os.path.join(work, name)
        write(path, text)
        return path

    def levels(name, make):
        return ["--levels", level_folder(work, name, make), "--scene", "1"]

    good = levels("good", lambda p: write(p, GOOD_LEVEL))
    fifo = os.path.join(work, "fifo")
    os.mkfifo(fifo)
    unreadable = script("unreadable.script", "frames 1\n")
    os.chmod(unreadable, 0o000)
    many_fingers = "".join(f"touch began @1,1 {i}\n" for i in range(200_000))
    long_line = "snakegrid-level 1\nsize 64 64\nexit 63,0 right\nsnake 1 " + " ".join(
        f"{i % 64},{i // 64}" for i in range(120_000)) + "\n"
    screenshot = os.path.join(work, "shot.png")

    def no_screenshot_left():
        assert not os.path.exists(screenshot), "a truncated screenshot was left behind"

    return [
        # Options and their bounds.
        Case("unknown option", ["--bogus"], 2, 'unknown option "--bogus"'),
        Case("stray argument", ["level3"], 2, 'unexpected argument "level3"'),
        Case("missing value", ["--fps"], 2, "--fps: missing value"),
        Case("option twice", ["--trace", "--trace"], 2, "--trace: given more than once"),
        Case("fps 0", ["--fps", "0"], 2, r"--fps: 0 is out of range \(1 to 1000\)"),
        Case("fps 1001", ["--fps", "1001"], 2, "--fps: 1001 is out of range"),
        Case("fps not a number", ["--fps", "sixty"], 2, '--fps: expected a positive number'),
        Case("frames negative", ["--frames", "-1"], 2, "--frames: -1 is out of range"),
        Case("frames past long", ["--frames", "99999999999999999999"], 2,
             "--frames: 99999999999999999999 is out of range"),
        Case("scene 276", ["--scene", "276"], 2, r"--scene: 276 is out of range \(0 to 275\)"),
        Case("scene name", ["--scene", "loading"], 2, "--scene: expected a build index"),
        Case("seed negative", ["--seed", "-1"], 2, "--seed: -1 is out of range"),
        Case("screen 0 wide", ["--screen", "0x100"], 2, "--screen: expected WxH"),
        Case("screen too tall", ["--screen", "100x16385"], 2, "--screen: expected WxH"),
        Case("autoplay 0", ["--autoplay", "0-3"], 2, "--autoplay: levels are 1 to 275"),
        Case("autoplay backwards", ["--autoplay", "5-3"], 2, "--autoplay: first level 5"),
        Case("promo scheme", ["--promo-base", "file:///etc/passwd"], 2,
             "--promo-base: expected an http:// or https:// address"),
        Case("empty path", ["--dump="], 2, "--dump: expected a path"),
        # Scripts.
        Case("script missing", ["--script", os.path.join(work, "none")], 2,
             "script: cannot read .*none: No such file or directory"),
        Case("script unreadable", ["--script", unreadable], 2,
             "script: cannot read .*: Permission denied", unprivileged=True),
        Case("script directory", ["--script", work], 2, "script: cannot read .*: Is a directory"),
        Case("script FIFO", ["--script", fifo], 2, "script: cannot read .*fifo: not a regular file"),
        Case("script device", ["--script", "/dev/zero"], 2,
             "script: cannot read /dev/zero: not a regular file"),
        Case("script from endless input", ["--script", "-"], 2,
             r"script: standard input: too large \(more than 64 MiB\)", stdin="/dev/zero"),
        Case("script huge", ["--script", os.path.join(work, "huge.script")], 2,
             r"script: .*huge.script: too large \(more than 64 MiB\)",
             setup=lambda: sparse(os.path.join(work, "huge.script"), 65 << 20)),
        Case("script binary", ["--script", script("binary.script", binary(4096, 1))], 2,
             r"^script:\d+: "),
        Case("script 200,000 fingers", ["--script", script("fingers.script", many_fingers)],
             0, None),
        Case("script finger twice",
             ["--script", script("twice.script", "touch began 1,1 3\ntouch moved 1,2 3\n")], 2,
             "script:2: finger 3 is already touching in this frame"),
        # Level files.
        Case("level missing", levels("missing", lambda p: None), 2, r"001.level: cannot read: No such file"),
        Case("level directory", levels("directory", os.mkdir), 2,
             "001.level: cannot read: Is a directory"),
        Case("level FIFO", levels("fifo-level", os.mkfifo), 2,
             "001.level: cannot read: not a regular file"),
        Case("level device", levels("device", lambda p: os.symlink("/dev/zero", p)), 2,
             "001.level: cannot read: not a regular file"),
        Case("level huge", levels("huge", lambda p: sparse(p, 1 << 30)), 2,
             r"001.level: too large \(more than 1 MiB\)"),
        Case("level binary", levels("binary", lambda p: write(p, binary(4096, 2))), 2,
             r"001.level:\d+:\d+: "),
        Case("level with a long line", levels("long", lambda p: write(p, long_line)), 2,
             r"001.level:4:149: snake 1: more than 30 cells"),
        Case("level unreadable", levels("unreadable", lambda p: write(p, GOOD_LEVEL, 0o000)), 2,
             "001.level: cannot read: Permission denied", unprivileged=True),
        # Output files.
        Case("dump into a missing folder", good + ["--dump", os.path.join(work, "no/dump.json")],
             1, "cannot write the state dump"),
        Case("screenshot on a full disk", good + ["--screenshot", "/dev/full"], 1,
             "cannot write the screenshot to /dev/full: No space left on device"),
        Case("screenshot past the file size limit", good + ["--screenshot", screenshot], 1,
             "cannot write the screenshot to .*shot.png: File too large",
             file_size_limit=16 << 10, after=no_screenshot_left),
    ]


def unprivileged_command(args):
    if os.geteuid() != 0:
        return args
    return ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] + args


def run(case, work):
    if case.setup:
        case.setup()
    data = tempfile.mkdtemp(dir=work)
    os.chmod(data, 0o777)
    args = [SNAKEGRID, "--headless", "--data-dir", data] + case.args
    if case.unprivileged:
        args = unprivileged_command(args)

    def limits():
        if case.file_size_limit:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (case.file_size_limit,) * 2)

    stdin = open(case.stdin, "rb") if case.stdin else subprocess.DEVNULL
    with tempfile.TemporaryFile(dir=work) as stderr, stdin_closer(stdin):
        start = time.monotonic()
        process = subprocess.Popen(args, stdin=stdin, stdout=subprocess.DEVNULL, stderr=stderr,
                                   preexec_fn=limits, cwd=work)
        status, usage = wait(process.pid, start)
        elapsed = time.monotonic() - start
        stderr.seek(0)
        message = stderr.read().decode(errors="replace")
    if status is None:
        return [f"still running after {TIME_LIMIT} s"]
    return check(case, status, message, elapsed, usage.ru_maxrss * 1024)


class stdin_closer:
    def __init__(self, stream):
        self.stream = stream

    def __enter__(self):
        return self.stream

    def __exit__(self, *_):
        if hasattr(self.stream, "close"):
            self.stream.close()


# The exit status and the resource use of that one process; None once it runs
# past the time limit (it is killed then).
def wait(pid, start):
    while True:
        done, status, usage = os.wait4(pid, os.WNOHANG)
        if done:
            return os.waitstatus_to_exitcode(status), usage
        if time.monotonic() - start > TIME_LIMIT:
            os.kill(pid, signal.SIGKILL)
            os.wait4(pid, 0)
            return None, None
        time.sleep(0.01)


def check(case, status, stderr, elapsed, peak):
    problems = []
    if status != case.status:
        problems.append(f"exit status {status}, expected {case.status}")
    if case.message and not re.search(case.message, stderr, re.MULTILINE):
        problems.append(f"message /{case.message}/ not in: {stderr.strip()[:300]!r}")
    if case.message is None and stderr.strip():
        problems.append(f"unexpected message: {stderr.strip()[:300]!r}")
    if elapsed > TIME_LIMIT:
        problems.append(f"took {elapsed:.1f} s, over {TIME_LIMIT} s")
    if peak > MEMORY_LIMIT:
        problems.append(f"peak memory {peak >> 20} MiB over {MEMORY_LIMIT >> 20} MiB")
    if case.after:
        try:
            case.after()
        except AssertionError as error:
            problems.append(str(error))
    return problems


def main():
    work = tempfile.mkdtemp(prefix="snakegrid-bad-input-")
    os.chmod(work, 0o755)
    failures = 0
    try:
        for case in cases(work):
            problems = run(case, work)
            print(("FAIL " if problems else "ok   ") + case.name)
            for problem in problems:
                print("     " + problem)
            failures += bool(problems)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"bad input: {failures} failing case(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
