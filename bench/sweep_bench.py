#!/usr/bin/python3
"""Races per second of `vossary sweep` against the plain simulator on the same cores, and the sweep's
scaling from one worker to all of them.

Usage: bench/sweep_bench.py [--vossary build/app/vossary] [--workers 4] [--variants 4] [--careers 8]
                            [--races 150] [--chunk 2] [--no-scaling]

The plain simulator plays the variants one after the other, each with `--jobs WORKERS`; the sweep
plays the same variants on a fresh local cluster of WORKERS processes (nothing from a cache). Both
play the same careers, so their races per second compare directly. On a machine that others share the
wall times wander; the CPU seconds of each (all its processes) do not.
"""
import argparse
import json
import pathlib
import resource
import subprocess
import sys
import tempfile
import time

SETTING = "gameBalanceSettings.rewardPerPieceOfFood"


def timed(command):
    """Wall seconds and CPU seconds (of all the processes it started) of one command."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    started = time.monotonic()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return time.monotonic() - started, after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vossary", default="build/app/vossary")
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--variants", type=int, default=4)
    parser.add_argument("--careers", type=int, default=8)
    parser.add_argument("--races", type=int, default=150)
    parser.add_argument("--chunk", type=int, default=2)
    parser.add_argument("--scaling", action=argparse.BooleanOptionalAction, default=True,
                        help="also play the sweep on fewer workers, down to one")
    args = parser.parse_args(argv[1:])
    vossary = str(pathlib.Path(args.vossary).resolve())
    values = list(range(3, 3 + args.variants))
    races = args.variants * args.careers * args.races
    with tempfile.TemporaryDirectory(prefix="vossary-sweep-bench-") as scratch:
        folder = pathlib.Path(scratch)
        shipped = json.loads((pathlib.Path(vossary).parent / "assets/settings/GameSettings.json").read_text())
        plain, plain_cpu = 0.0, 0.0
        for value in values:
            shipped["values"]["gameBalanceSettings"]["rewardPerPieceOfFood"] = value
            settings = folder / ("settings-%d.json" % value)
            settings.write_text(json.dumps(shipped, indent=2))
            seconds, cpu = timed([vossary, "simulate", "--no-report", "--careers", str(args.careers), "--races",
                            str(args.races), "--seed", "1", "--jobs", str(args.workers), "--settings", str(settings),
                            "--out", str(folder / ("plain-%d" % value))])
            plain, plain_cpu = plain + seconds, plain_cpu + cpu
        print("%d variants x %d careers x %d races = %d races" % (args.variants, args.careers, args.races, races))
        print("plain simulator, --jobs %d: %6.1f s, %7.1f races/s, %6.1f CPU s" % (args.workers, plain, races / plain,
                                                                               plain_cpu))
        plan = folder / "plan.json"
        plan.write_text(json.dumps({"careers": args.careers, "races": args.races, "seed": 1, "chunk": args.chunk,
                                    "vary": {SETTING: {"values": values}}}))
        for workers in range(args.workers, 0 if args.scaling else args.workers - 1, -1):
            seconds, cpu = timed([vossary, "sweep", str(plan), "--out", str(folder / ("sweep-%d" % workers)),
                             "--workers", str(workers)])
            line = "sweep, %d worker%s:           %6.1f s, %7.1f races/s, %6.1f CPU s" % (
                workers, " " if workers == 1 else "s", seconds, races / seconds, cpu)
            if workers == args.workers:
                line += "  (overhead against the plain simulator: %+.1f %% wall, %+.1f %% CPU)" % (
                    100 * (seconds - plain) / plain, 100 * (cpu - plain_cpu) / plain_cpu)
            print(line)
            sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
