#!/usr/bin/env python3
"""The game is SIGKILLed at random moments while a script plays on: levels are won
and Next pressed (progress saved), the sound switch is flipped, and past level 275
the replay counter is written. After each kill the store must pass SQLite's
integrity check, open in the game without a warning (its state dump shows the same
values), and every key must hold an old or a new value of its own, never garbage:
progress never goes back, and the two keys of the replay counter agree."""
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

SNAKEGRID = os.path.abspath(os.environ["SNAKEGRID"])
KILLS = int(os.environ.get("SNAKEGRID_KILLS", "210"))
CYCLES = 12  # level wins per run
FPS = "30"
START_LEVEL = 272
# Every level of the folder is this one, so that one script wins any of them.
LEVEL = "snakegrid-level 1\nsize 4 5\nexit 3,2 right\nsnake 1 1,2 0,2 0,1\n"
CYCLE = ("press 1,2\nmove 2,2 3,2\nrelease\nclick SoundButton\n"
         "wait 4.5\nclick NextButton\nwait 3\n")
SCRIPT = "frames 2\nclick PlayButton\nwait 3\n" + CYCLE * CYCLES


class Failure(Exception):
    pass


def game(work, data, *args, **popen):
    command = [SNAKEGRID, "--headless", "--fps", FPS, "--seed", "7",
               "--levels", os.path.join(work, "levels"), "--data-dir", data] + list(args)
    return subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **popen)


def stored_rows(path):
    """The rows as SQLite reads them, after its own integrity check."""
    database = sqlite3.connect(path)
    try:
        verdict = database.execute("PRAGMA integrity_check").fetchall()
        if verdict != [("ok",)]:
            raise Failure(f"integrity_check: {verdict}")
        rows = database.execute("SELECT key, type, value FROM preferences").fetchall()
    finally:
        database.close()
    values = {}
    for key, kind, value in rows:
        expected = int if kind == "int" else float
        if type(value) is not expected:
            raise Failure(f"{key} ({kind}) holds {value!r}")
        values[(key, kind)] = value
    return values


def dumped_prefs(work, data):
    """The values as the game itself reads them at launch."""
    dump = os.path.join(work, "dump.json")
    process = game(work, data, "--scene", "0", "--frames", "1", "--dump", dump)
    out, err = process.communicate(timeout=60)
    if process.returncode != 0 or b"preferences file" in out + err:
        raise Failure(f"the game did not open the store cleanly: status {process.returncode}: "
                      f"{(out + err).decode(errors='replace')[-500:]}")
    with open(dump) as stream:
        prefs = json.load(stream)["prefs"]
    return {(key, kind): value for key, entry in prefs.items() for kind, value in entry.items()}


def check(values, last):
    """Each key old or new: in its domain and never behind what a check saw before."""
    allowed = {("Level", "int"), ("lastplayedlevel", "int"), ("ismaxreached", "int"),
               ("aftermaxlevel", "int"), ("Effects", "float")}
    for key in values:
        if key not in allowed:
            raise Failure(f"unexpected key {key}")
    level = values.get(("Level", "int"), 0)
    counter = values.get(("aftermaxlevel", "int"), 0)
    max_reached = values.get(("ismaxreached", "int"), 0)
    if values.get(("Effects", "float"), 0.0) not in (0.0, 1.0):
        raise Failure(f"Effects holds {values[('Effects', 'float')]}")
    if not 1 <= values.get(("lastplayedlevel", "int"), 1) <= 275:
        raise Failure(f"lastplayedlevel holds {values[('lastplayedlevel', 'int')]}")
    if max_reached not in (0, 1) or (counter and not max_reached):
        raise Failure(f"ismaxreached {max_reached} with the counter at {counter}")
    if counter and counter != level:
        raise Failure(f"the replay counter is torn: aftermaxlevel {counter}, Level {level}")
    if level > START_LEVEL + 1 + KILLS * CYCLES:
        raise Failure(f"Level holds {level}")
    for key in ("Level", "aftermaxlevel", "ismaxreached"):
        now, before = values.get((key, "int"), 0), last.get((key, "int"), 0)
        if now < before:
            raise Failure(f"{key} went back from {before} to {now}")


def prepare(work):
    os.makedirs(os.path.join(work, "levels"))
    for number in range(1, 276):
        with open(os.path.join(work, "levels", f"{number:03}.level"), "w") as out:
            out.write(LEVEL)
    with open(os.path.join(work, "script"), "w") as out:
        out.write(SCRIPT)
    data = os.path.join(work, "data")
    game(work, data, "--frames", "1").communicate(timeout=60)
    database = sqlite3.connect(os.path.join(data, "prefs.sqlite"))
    database.executemany("INSERT INTO preferences VALUES (?, 'int', ?)",
                         [("Level", START_LEVEL), ("lastplayedlevel", START_LEVEL)])
    database.commit()
    database.close()
    return data


def full_run(work, data):
    """One run to its end: how long a run lasts, and proof that the script wins
    levels and reaches the replay counter."""
    scratch = os.path.join(work, "probe")
    shutil.copytree(data, scratch)
    start = time.monotonic()
    process = game(work, scratch, "--scene", "0", "--script", os.path.join(work, "script"))
    out, err = process.communicate(timeout=600)
    elapsed = time.monotonic() - start
    if process.returncode != 0:
        raise Failure(f"the script does not play through: {err.decode(errors='replace')}")
    values = stored_rows(os.path.join(scratch, "prefs.sqlite"))
    counter = values.get(("aftermaxlevel", "int"), 0)
    if counter < 276 or values[("Level", "int")] != counter:
        raise Failure(f"the script did not reach the replay counter: {values}")
    shutil.rmtree(scratch)
    return elapsed


def main():
    work = tempfile.mkdtemp(prefix="snakegrid-kill-")
    try:
        data = prepare(work)
        duration = full_run(work, data)
        rng = random.Random(int(os.environ.get("SNAKEGRID_KILL_SEED", "14")))
        last = stored_rows(os.path.join(data, "prefs.sqlite"))
        writes_seen = 0
        for kill in range(KILLS):
            process = game(work, data, "--scene", "0", "--script", os.path.join(work, "script"))
            time.sleep(rng.uniform(0, duration))
            process.send_signal(signal.SIGKILL)
            process.communicate()
            try:
                dumped = dumped_prefs(work, data)  # first, on the files as the kill left them
                values = stored_rows(os.path.join(data, "prefs.sqlite"))
                check(values, last)
                if any(dumped.get(key) != value for key, value in values.items()):
                    raise Failure(f"the game reads {dumped}, SQLite {values}")
            except (Failure, sqlite3.Error) as error:
                print(f"kill {kill + 1}: {error}")
                return 1
            writes_seen += values != last
            last = values
        final = last.get(("Level", "int"))
        print(f"prefs kill: {KILLS} kills, a run lasts {duration:.2f} s, the store changed "
              f"between {writes_seen} of them, Level {START_LEVEL} -> {final}; no damage")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
