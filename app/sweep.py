#!/usr/bin/env python3
"""Plays a settings sweep on Dask's distributed scheduler: every variant of a plan, in chunks of careers
of `vossary simulate`, and sums each variant up as that command would have for one run.

Usage: sweep.py PLAN --out DIR --vossary EXE [--scheduler ADDRESS] [--workers N]
(`vossary sweep` runs it with its own executable.)

Without --scheduler a cluster of N worker processes (default: one per core) runs on this machine,
listening on the loopback only. With it, the tasks go to the running scheduler at ADDRESS; its workers
must find the same vossary executable at the same path.

A task is one chunk of one variant; its tables are kept in DIR/cache under a key of everything that
decides them (the variant's settings, races, bot, seed, careers, and the content of the assets), so
an interrupted or widened sweep plays only what it has not played yet.
"""
import argparse
import base64
import concurrent.futures
import copy
import csv
import hashlib
import html
import io
import itertools
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import time
import tomllib

import balance_report

PLAN_KEYS = {"settings", "base", "vary", "careers", "races", "bot", "seed", "chunk", "idle_careers"}
MAX_VALUES = 1000
BAND_COLOURS = ["#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b"]


class PlanError(Exception):
    """A plan that cannot be played, with what is wrong in it."""


# ---- the plan ----

def read_plan(path):
    text = pathlib.Path(path).read_bytes()
    try:
        if str(path).endswith(".toml"):
            return tomllib.loads(text.decode("utf-8"))
        return json.loads(text)
    except (ValueError, UnicodeDecodeError) as error:
        raise PlanError("%s: not a JSON or TOML document (%s)" % (path, error)) from None


def whole(plan, key, default, lowest):
    value = plan.get(key, default)
    if isinstance(value, bool) or not isinstance(value, int) or value < lowest:
        raise PlanError("%s must be a whole number of at least %d, not %r" % (key, lowest, value))
    return value


def setting_leaf(document, name):
    """The container and member of a dotted setting name in a GameSettings document."""
    node = document["values"]
    parts = name.split(".")
    for part in parts[:-1]:
        node = node.get(part) if isinstance(node, dict) else None
    if not isinstance(node, dict) or parts[-1] not in node or isinstance(node[parts[-1]], (dict, list)):
        known = ", ".join(sorted("%s.%s" % (section, key) for section, members in document["values"].items()
                                 if isinstance(members, dict) for key, value in members.items()
                                 if not isinstance(value, (dict, list))))
        raise PlanError("unknown setting %r (the settings are: %s)" % (name, known))
    return node, parts[-1]


def checked_value(document, name, value):
    """`value` for the setting `name`, refused when it is not of the setting's kind."""
    node, member = setting_leaf(document, name)
    current = node[member]
    number = isinstance(value, (int, float)) and not isinstance(value, bool)
    if isinstance(current, bool):
        good = isinstance(value, bool)
    elif isinstance(current, int):
        good = number and float(value).is_integer()
        value = int(value) if good else value
    elif isinstance(current, float):
        good = number and value == value and abs(value) != float("inf")
    else:
        good = isinstance(value, type(current))
    if not good:
        raise PlanError("setting %s takes a %s like %r, not %r" % (name, type(current).__name__, current, value))
    return value


def varied_values(name, spec):
    if not isinstance(spec, dict) or not (set(spec) == {"values"} or set(spec) == {"from", "to", "step"}):
        raise PlanError("vary.%s needs either values = [...] or from, to and step" % name)
    if "values" in spec:
        values = spec["values"]
        if not isinstance(values, list) or not values:
            raise PlanError("vary.%s: values must be a list of at least one value" % name)
        return values
    start, stop, step = spec["from"], spec["to"], spec["step"]
    if not all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in (start, stop, step)) or step <= 0:
        raise PlanError("vary.%s: from, to and step must be numbers, with a step above 0" % name)
    count = int((stop - start) / step + 1e-9) + 1
    if count < 1 or count > MAX_VALUES:
        raise PlanError("vary.%s: the range gives %d values (1 to %d allowed)" % (name, count, MAX_VALUES))
    integers = all(isinstance(v, int) for v in (start, step))
    return [start + k * step if integers else round(start + k * step, 10) for k in range(count)]


def load_plan(path, shipped_settings):
    plan = read_plan(path)
    if not isinstance(plan, dict):
        raise PlanError("%s: a plan is a table of keys" % path)
    unknown = sorted(set(plan) - PLAN_KEYS)
    if unknown:
        raise PlanError("unknown key %r in the plan (known: %s)" % (unknown[0], ", ".join(sorted(PLAN_KEYS))))
    settings = pathlib.Path(plan.get("settings", shipped_settings))
    if not settings.is_absolute():
        settings = pathlib.Path(path).resolve().parent / settings
    try:
        document = json.loads(settings.read_text())
        document["values"]
    except (OSError, ValueError, KeyError, TypeError):
        raise PlanError("settings %s: not a GameSettings document" % settings) from None
    for name, value in (plan.get("base") or {}).items():
        node, member = setting_leaf(document, name)
        node[member] = checked_value(document, name, value)
    vary = plan.get("vary")
    if not isinstance(vary, dict) or not 1 <= len(vary) <= 2:
        raise PlanError("vary must name one or two settings")
    axes = []
    for name, spec in vary.items():
        values = [checked_value(document, name, value) for value in varied_values(name, spec)]
        twice = [value for value in values if values.count(value) > 1]
        if twice:
            raise PlanError("vary.%s lists the value %r twice" % (name, twice[0]))
        axes.append((name, values))
    bot = plan.get("bot", "sensible")
    if bot not in ("sensible", "idle"):
        raise PlanError("bot must be sensible or idle, not %r" % bot)
    if bot == "idle" and plan.get("idle_careers"):
        raise PlanError("idle_careers adds idle careers to a plan of the sensible bot; this plan's bot is idle")
    return {
        "document": document,
        "axes": axes,
        "careers": whole(plan, "careers", 16, 1),
        "races": whole(plan, "races", 300, 1),
        "bot": bot,
        "seed": whole(plan, "seed", 1, 0),
        "chunk": whole(plan, "chunk", 2, 1),
        "idle_careers": whole(plan, "idle_careers", 0, 0),
    }


def variants(plan):
    """(values by setting name, settings document) of every variant, in the plan's order."""
    names = [name for name, _ in plan["axes"]]
    for values in itertools.product(*[values for _, values in plan["axes"]]):
        document = copy.deepcopy(plan["document"])
        for name, value in zip(names, values):
            node, member = setting_leaf(document, name)
            node[member] = value
        yield dict(zip(names, values)), document


def fingerprint(folder):
    """A hash of every file of the assets: a change of content plays the sweep anew."""
    digest = hashlib.sha256()
    for path in sorted(pathlib.Path(folder).rglob("*")):
        if path.is_file():
            digest.update(str(path.relative_to(folder)).encode() + b"\0" + path.read_bytes())
    return digest.hexdigest()


def key_of(*parts):
    return hashlib.sha256(json.dumps(parts, sort_keys=True).encode()).hexdigest()[:24]


# ---- one task ----

def play_chunk(vossary, settings_text, races, bot, seed, first, count):
    """Runs on a worker: careers first .. first+count-1 of one variant. Returns the two tables."""
    # Scratch goes inside the worker's own folder, which Dask clears when a killed worker is replaced.
    from distributed import get_worker
    with tempfile.TemporaryDirectory(prefix="vossary-sweep-", dir=get_worker().local_directory) as scratch:
        settings = os.path.join(scratch, "settings.json")
        with open(settings, "w") as out:
            out.write(settings_text)
        command = [vossary, "simulate", "--no-report", "--jobs", "1", "--careers", str(count), "--careers-from",
                   str(first), "--races", str(races), "--bot", bot, "--seed", str(seed), "--settings", settings,
                   "--out", os.path.join(scratch, "out")]
        done = subprocess.run(command, capture_output=True, text=True)
        if done.returncode != 0:
            said = [line for line in done.stderr.splitlines() if "vossary simulate:" in line]
            raise RuntimeError((said[-1] if said else "vossary simulate ended with code %d" % done.returncode)
                               .replace("vossary simulate: ", ""))
        tables = {}
        for name in ("careers.csv", "races.csv"):
            with open(os.path.join(scratch, "out", name)) as source:
                tables[name] = source.read()
        return tables


# ---- progress ----

class Progress:
    def __init__(self, total, cached):
        self.total, self.done, self.cached = total, cached, cached
        self.start = time.monotonic()
        self.terminal = sys.stderr.isatty()
        self.shown = -1
        self.show()

    def step(self):
        self.done += 1
        self.show()

    def show(self):
        tenth = self.done * 10 // max(1, self.total)
        if not self.terminal and tenth == self.shown and self.done != self.total:
            return
        self.shown = tenth
        played = self.done - self.cached
        seconds = time.monotonic() - self.start
        left = int(seconds / played * (self.total - self.done)) if played else 0
        filled = self.done * 30 // max(1, self.total)
        sys.stderr.write("%ssweep [%s%s] %d/%d tasks (%d from the cache), %d:%02d left%s" % (
            "\r" if self.terminal else "", "#" * filled, "." * (30 - filled), self.done, self.total, self.cached,
            left // 60, left % 60, "" if self.terminal and self.done != self.total else "\n"))
        sys.stderr.flush()


# ---- the sweep ----

def chunks(careers, size):
    return [(first, min(size, careers - first + 1)) for first in range(1, careers + 1, size)]


def start_client(args):
    import dask
    from distributed import Client, LocalCluster
    if args.scheduler:
        return Client(args.scheduler, timeout=30), None
    import logging
    workers = args.workers or os.cpu_count() or 1
    # A worker takes a task only when it has nothing to play, so none waits while another has two.
    dask.config.set({"distributed.scheduler.worker-saturation": 1.0})
    cluster = LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                           dashboard_address=None, silence_logs=logging.ERROR)
    client = Client(cluster)
    # Tasks submitted before every worker is up all go to the first ones.
    client.wait_for_workers(workers)
    return client, cluster


def play(plan, args, out, assets_key):
    """Plays every task not in the cache; returns {variant key: failure text} of the variants that failed."""
    cache = out / "cache"
    cache.mkdir(parents=True, exist_ok=True)
    tasks = []  # (variant key, values by setting, bot, first career, careers, task key, settings text)
    for values, document in variants(plan):
        text = json.dumps(document, indent=2)
        variant = key_of(document)
        for bot, careers in ((plan["bot"], plan["careers"]), ("idle", plan["idle_careers"])):
            for first, count in chunks(careers, plan["chunk"]):
                key = key_of(document, plan["races"], bot, plan["seed"], first, count, assets_key)
                tasks.append((variant, values, bot, first, count, key, text))
    missing = [task for task in tasks if not (cache / task[5]).is_dir()]
    progress = Progress(len(tasks), len(tasks) - len(missing))
    failures = {}
    if not missing:
        return tasks, failures
    from distributed import as_completed
    client, cluster = start_client(args)
    try:
        futures = {}
        for task in missing:
            variant, values, bot, first, count, key, text = task
            future = client.submit(play_chunk, args.vossary, text, plan["races"], bot, plan["seed"], first, count,
                                   key="play_chunk-" + key, retries=1, pure=False)
            futures[future] = task
        for future in as_completed(futures):
            variant, values, bot, first, count, key, _ = futures[future]
            try:
                tables = future.result()
            except Exception as error:  # a task that failed twice: its variant has no figures
                what = "variant %s, %s bot, careers %d-%d: %s" % (
                    ", ".join("%s=%s" % pair for pair in values.items()), bot, first, first + count - 1, error)
                sys.stderr.write("\nvossary sweep: a task failed twice: %s\n" % what)
                failures.setdefault(variant, what)
            else:
                staging = pathlib.Path(tempfile.mkdtemp(prefix=key + ".", dir=cache))
                for name, text in tables.items():
                    (staging / name).write_text(text)
                staging.rename(cache / key)
            progress.step()
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    return tasks, failures


def join(args, folder, parts, bot):
    """Sums the chunks of one variant up as one run with the simulator, so its figures are those of
    `vossary simulate` for the whole run."""
    command = [args.vossary, "simulate", "--no-report", "--bot", bot, "--out", str(folder)]
    for part in parts:
        command += ["--join", str(part)]
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0 and not (folder / "goals.csv").is_file():
        raise RuntimeError("the chunks of %s could not be joined: %s" % (folder, done.stderr.strip()))
    with open(folder / "goals.csv", newline="") as source:
        return list(csv.DictReader(source))


def summarise(plan, args, out, tasks, failures):
    """One row per variant: its values, its figures, how many goals it meets."""
    by_variant = {}
    for variant, values, bot, first, count, key, text in tasks:
        entry = by_variant.setdefault(variant, {"values": values, "text": text, "parts": {}})
        entry["parts"].setdefault(bot, []).append(out / "cache" / key)
    def summarise_variant(variant, entry):
        folder = out / "variants" / variant
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "settings.json").write_text(entry["text"])
        row = {"variant": variant, **entry["values"], "failed": failures.get(variant, "")}
        figures = []
        if variant not in failures:
            figures = join(args, folder, entry["parts"][plan["bot"]], plan["bot"])
            if plan["idle_careers"]:
                for figure in join(args, folder / "idle", entry["parts"]["idle"], "idle"):
                    if figure["figure"] in ("median final level", "highest final level"):
                        figures.append({**figure, "figure": "idle " + figure["figure"]})
        row["goals met"] = sum(1 for f in figures if f["met"] == "yes")
        row["goals judged"] = sum(1 for f in figures if f["met"])
        row["distance"] = round(sum(distance(f) for f in figures), 4)
        for figure in figures:
            row[figure["figure"]] = figure["value"]
        return row

    # Each join is a process of its own: run them side by side.
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        rows = list(pool.map(lambda item: summarise_variant(*item), by_variant.items()))
    # The best first: most goals met, then the nearest to the goals missed.
    rows.sort(key=lambda r: (r["failed"] != "", -r["goals met"], r["distance"]))
    return rows


def distance(figure):
    """How far a figure lies outside its goal (0 inside it)."""
    if not figure["value"] or figure["met"] != "no":
        return 0.0
    value = float(figure["value"])
    low = float(figure["low"]) if figure["low"] else value
    high = float(figure["high"]) if figure["high"] else value
    scale = max(abs(low), abs(high), 1e-9)
    return max(low - value, value - high, 0.0) / scale


def write_csv(path, rows):
    columns = []
    for row in rows:
        columns += [c for c in row if not c.startswith("_") and c not in columns and c != "failed"]
    columns.append("failed")
    with open(path, "w", newline="") as out:
        writer = csv.DictWriter(out, columns, extrasaction="ignore")
        writer.writeheader()
        writer.writerows(rows)


def band_rate(row, band):
    value = row.get("levels %d-%d first try" % (band["from"], band["to"]))
    return float(value) if value else float("nan")


def draw(plan, rows, goals):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    pictures = []
    names = [name for name, _ in plan["axes"]]
    good = [row for row in rows if not row["failed"]]
    if len(names) == 1:
        name = names[0]
        ordered = sorted(good, key=lambda r: r[name])
        bands = goals["bands"]
        fig, axes = plt.subplots(1, len(bands), figsize=(4.2 * len(bands), 4.2), dpi=100, squeeze=False,
                                 sharex=True)
        fig.suptitle("Won at the first try against %s (shaded: the goal)" % name)
        xs = [row[name] for row in ordered]
        for ax, band, colour in zip(axes[0], bands, BAND_COLOURS):
            ax.axhspan(100 * band["firstTry"]["low"], 100 * band["firstTry"]["high"], color=colour, alpha=0.15)
            ax.plot(xs, [100 * band_rate(row, band) for row in ordered], "o-", color=colour)
            ax.set_title("levels %d-%d" % (band["from"], band["to"]))
            ax.set_xlabel(name.split(".")[-1])
            ax.set_ylim(0, 102)
            ax.grid(alpha=0.3)
        axes[0][0].set_ylabel("careers that won a level at the first try, %")
        fig.tight_layout()
        pictures.append(fig)
    else:
        xs = sorted({row[names[0]] for row in good})
        ys = sorted({row[names[1]] for row in good})
        met = {(row[names[0]], row[names[1]]): row for row in good}
        grids = [("goals met", lambda r: r["goals met"], None)]
        grids += [("levels %d-%d first try, %%" % (b["from"], b["to"]), lambda r, b=b: 100 * band_rate(r, b), b)
                  for b in goals["bands"]]
        for title, value, band in grids:
            fig, ax = plt.subplots(figsize=(8, 6), dpi=100)
            grid = [[value(met[(x, y)]) if (x, y) in met else float("nan") for x in xs] for y in ys]
            image = ax.imshow(grid, origin="lower", cmap="viridis", aspect="auto")
            fig.colorbar(image, ax=ax)
            ax.set_xticks(range(len(xs)), [str(x) for x in xs], rotation=45)
            ax.set_yticks(range(len(ys)), [str(y) for y in ys])
            for j, row in enumerate(grid):
                for i, cell in enumerate(row):
                    inside = band and 100 * band["firstTry"]["low"] <= cell <= 100 * band["firstTry"]["high"]
                    ax.text(i, j, ("%.0f" % cell if cell == cell else "-") + ("*" if inside else ""),
                            ha="center", va="center", color="white", fontsize=8)
            ax.set_xlabel(names[0])
            ax.set_ylabel(names[1])
            ax.set_title(title + ("  (*: inside the goal)" if band else ""))
            fig.tight_layout()
            pictures.append(fig)
    encoded = []
    for fig in pictures:
        buffer = io.BytesIO()
        fig.savefig(buffer, format="png")
        plt.close(fig)
        encoded.append(base64.b64encode(buffer.getvalue()).decode("ascii"))
    return encoded


def write_html(path, plan, rows, pictures, title):
    names = [name for name, _ in plan["axes"]]
    columns = names + ["goals met", "goals judged"]
    columns += [c for c in (rows[0] if rows else {}) if c not in columns and not c.startswith("_")
                and c not in ("variant", "distance", "failed")] + ["failed"]
    head = "".join("<th>%s</th>" % html.escape(c) for c in columns)
    body = "".join("<tr>%s</tr>" % "".join("<td>%s</td>" % html.escape(str(row.get(c, ""))) for c in columns)
                   for row in rows)
    images = "".join("<img alt='sweep plot' src='data:image/png;base64,%s'>" % p for p in pictures)
    with open(path, "w") as out:
        out.write("<!doctype html><html><head><meta charset='utf-8'><title>%s</title><style>"
                  "body{font-family:sans-serif;margin:1.5em}table{border-collapse:collapse;margin:1em 0;font-size:12px}"
                  "td,th{border:1px solid #ccc;padding:3px 6px;text-align:left}img{max-width:100%%;display:block}"
                  "</style></head><body><h1>%s</h1>%s<h2>Variants, the best first</h2><table><tr>%s</tr>%s</table>"
                  "</body></html>" % (html.escape(title), html.escape(title), images, head, body))


def main(argv):
    parser = argparse.ArgumentParser(prog="vossary sweep", description="Plays every variant of a settings plan.")
    parser.add_argument("plan")
    parser.add_argument("--out", required=True)
    parser.add_argument("--vossary", required=True)
    parser.add_argument("--scheduler")
    parser.add_argument("--workers", type=int)
    args = parser.parse_args(argv[1:])
    if args.workers is not None and args.workers < 1:
        parser.error("--workers needs a whole number of at least 1")
    vossary = pathlib.Path(args.vossary).resolve()
    assets = vossary.parent / "assets"
    try:
        plan = load_plan(args.plan, assets / "settings" / "GameSettings.json")
    except (PlanError, OSError) as error:
        sys.stderr.write("vossary sweep: %s\n" % error)
        return 2
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    try:
        tasks, failures = play(plan, args, out, fingerprint(assets.resolve()))
    except OSError as error:  # no scheduler at that address, or none could be started
        sys.stderr.write("\nvossary sweep: the cluster cannot be reached: %s\n" % error)
        return 1
    rows = summarise(plan, args, out, tasks, failures)
    write_csv(out / "sweep.csv", rows)
    title = "Sweep of %s: %d variants x %d careers x %d races, %s bot, seed %d" % (
        " and ".join(name for name, _ in plan["axes"]), len(rows), plan["careers"], plan["races"], plan["bot"],
        plan["seed"])
    write_html(out / "sweep.html", plan, rows, draw(plan, rows, balance_report.load_goals()), title)
    for row in rows[:3]:
        print("  %s: %d of %d goals met%s" % (", ".join("%s=%s" % (n, row[n]) for n, _ in plan["axes"]),
                                              row["goals met"], row["goals judged"],
                                              ", failed" if row["failed"] else ""))
    print("wrote %s" % out)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
