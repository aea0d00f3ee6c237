"""`vossary sweep` on a local Dask cluster of two workers on the loopback: its variants equal the same
runs of `vossary simulate` played by hand, a worker killed in the middle of a task loses nothing, a task
that fails twice is reported with its variant and careers, a second run plays nothing, and a bad plan is
refused before anything runs.

Run by ctest with VOSSARY_EXECUTABLE set to the built executable.
"""
import csv
import json
import os
import pathlib
import stat
import subprocess
import sys
import tempfile
import unittest

VOSSARY = pathlib.Path(os.environ["VOSSARY_EXECUTABLE"])
SWEEP = VOSSARY.parent / "sweep.py"
SETTING = "gameBalanceSettings.rewardPerPieceOfFood"
PLAN = {"careers": 3, "races": 6, "seed": 2, "chunk": 2, "vary": {SETTING: {"values": [3, 6]}}}


def sweep(plan_file, out, *extra, vossary=VOSSARY):
    """Runs the sweep script as `vossary sweep` does, with `vossary` as the executable of the tasks."""
    return subprocess.run(["/usr/bin/python3", str(SWEEP), str(plan_file), "--out", str(out), "--workers", "2",
                           "--vossary", str(vossary), *extra], capture_output=True, text=True, timeout=300)


def variants(out):
    with open(out / "sweep.csv", newline="") as source:
        return list(csv.DictReader(source))


class SweepTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="vossary-sweep-test-")
        self.folder = pathlib.Path(self.scratch.name)
        self.out = self.folder / "out"

    def tearDown(self):
        self.scratch.cleanup()

    def write_plan(self, plan, name="plan.json"):
        path = self.folder / name
        path.write_text(json.dumps(plan))
        return path

    def stand_in(self, script):
        """An executable that runs `script` (shell) before the real one, with the assets beside it."""
        (self.folder / "assets").symlink_to(VOSSARY.parent / "assets")
        path = self.folder / "vossary"
        path.write_text("#!/bin/sh\n%s\nexec %s \"$@\"\n" % (script, VOSSARY))
        path.chmod(path.stat().st_mode | stat.S_IEXEC)
        return path

    def test_the_variants_equal_the_same_runs_played_by_hand_and_a_second_run_plays_nothing(self):
        plan = self.write_plan(PLAN)
        done = sweep(plan, self.out)
        self.assertEqual(done.returncode, 0, done.stderr)
        rows = variants(self.out)
        self.assertEqual(sorted(row[SETTING] for row in rows), ["3", "6"])
        for row in rows:
            folder = self.out / "variants" / row["variant"]
            by_hand = self.folder / ("by-hand-" + row[SETTING])
            played = subprocess.run([str(VOSSARY), "simulate", "--no-report", "--careers", "3", "--races", "6",
                                     "--seed", "2", "--jobs", "2", "--settings", str(folder / "settings.json"),
                                     "--out", str(by_hand)], capture_output=True, text=True)
            self.assertEqual(played.returncode, 0, played.stderr)
            for table in ("careers.csv", "races.csv", "goals.csv"):
                self.assertEqual((folder / table).read_text(), (by_hand / table).read_text(), table)
            self.assertEqual(json.loads((folder / "settings.json").read_text())["values"]["gameBalanceSettings"]
                             ["rewardPerPieceOfFood"], int(row[SETTING]))
        self.assertIn("data:image/png;base64,", (self.out / "sweep.html").read_text())

        # Everything is in the cache: no scheduler is even asked (none listens at this address).
        again = sweep(plan, self.out, "--scheduler", "tcp://127.0.0.1:9")
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertIn("4/4 tasks (4 from the cache)", again.stderr)
        self.assertEqual(variants(self.out), rows)

        # A widened plan plays only the new variant's two chunks.
        wider = self.write_plan({**PLAN, "vary": {SETTING: {"from": 3, "to": 9, "step": 3}}})
        widened = sweep(wider, self.out)
        self.assertEqual(widened.returncode, 0, widened.stderr)
        self.assertIn("6/6 tasks (4 from the cache)", widened.stderr)

    def test_a_worker_killed_in_a_task_loses_nothing(self):
        # The first chunk task to start kills the worker process running it.
        marker = self.folder / "killed"
        vossary = self.stand_in('case "$*" in *--careers-from*) [ -e %s ] || { touch %s; kill -9 $PPID; exit 1; };; '
                                'esac' % (marker, marker))
        plan = self.write_plan({**PLAN, "vary": {SETTING: {"values": [4]}}})
        done = sweep(plan, self.out, vossary=vossary)
        self.assertTrue(marker.exists())
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(len(list((self.out / "cache").iterdir())), 2)
        self.assertEqual(variants(self.out)[0]["failed"], "")

    def test_a_task_that_fails_twice_is_reported_with_its_variant_and_careers(self):
        tries = self.folder / "tries"
        vossary = self.stand_in('case "$*" in *"--careers-from 3"*) echo try >> %s; '
                                'echo "vossary simulate: a career failed: stuck" >&2; exit 1;; esac' % tries)
        plan = self.write_plan({**PLAN, "vary": {SETTING: {"values": [4, 5]}}})
        done = sweep(plan, self.out, vossary=vossary)
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertEqual(tries.read_text().count("try"), 4)  # two variants, two tries each
        self.assertIn("variant %s=4, sensible bot, careers 3-3: a career failed: stuck" % SETTING, done.stderr)
        self.assertTrue(all(row["failed"] for row in variants(self.out)))

    def test_a_bad_plan_is_refused_before_anything_runs(self):
        cases = [
            ({**PLAN, "vary": {"gameBalanceSettings.rewardPerPiece": {"values": [1]}}},
             "unknown setting 'gameBalanceSettings.rewardPerPiece'"),
            ({**PLAN, "vary": {SETTING: {"values": [2, "many"]}}}, "setting %s takes a int like" % SETTING),
            ({**PLAN, "vary": {SETTING: {"values": [2.5]}}}, "not 2.5"),
            ({**PLAN, "base": {"gameBalanceSettings.maxEnemies": 3}}, "unknown setting 'gameBalanceSettings.maxEnemies'"),
            ({**PLAN, "vary": {SETTING: {"from": 1, "to": 5, "step": 0}}}, "with a step above 0"),
            ({**PLAN, "carreers": 3}, "unknown key 'carreers'"),
            ({**PLAN, "bot": "lazy"}, "bot must be sensible or idle"),
        ]
        for plan, message in cases:
            with self.subTest(message=message):
                done = sweep(self.write_plan(plan), self.out, "--scheduler", "tcp://127.0.0.1:9")
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(message, done.stderr)
                self.assertFalse(self.out.exists())

    def test_a_toml_plan_reads_as_its_json_twin(self):
        toml = self.folder / "plan.toml"
        toml.write_text('careers = 3\nraces = 6\nseed = 2\nchunk = 2\n[vary."%s"]\nvalues = [3, 6]\n' % SETTING)
        # Played from the cache of the JSON plan: the same variants, so the same keys.
        self.assertEqual(sweep(self.write_plan(PLAN), self.out).returncode, 0)
        done = sweep(toml, self.out, "--scheduler", "tcp://127.0.0.1:9")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("(4 from the cache)", done.stderr)


if __name__ == "__main__":
    sys.exit(unittest.main())
