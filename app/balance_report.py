#!/usr/bin/env python3
"""Draws the balancing report of one simulator run: report.png and a self-contained report.html.

Usage: balance_report.py FOLDER [TITLE]   (FOLDER holds levels.csv, careers.csv and goals.csv)

The goals come from balance_goals.json next to this script, the file the simulator judges by.
"""
import base64
import csv
import html
import io
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

GOOD, BAD, THIN, BAND = "#2e8b57", "#d1495b", "#c8c8c8", "#2e8b57"


def load_goals():
    """The goals document the simulator judges by (balance_goals.json beside the real script)."""
    with open(os.path.join(os.path.dirname(os.path.realpath(__file__)), "balance_goals.json")) as source:
        return json.load(source)


def band_of(goals, level):
    """The band of the goals a level belongs to, or None."""
    return next((band for band in goals["bands"] if band["from"] <= level <= band["to"]), None)


def shade_bands(ax, goals, key, scale=1.0):
    """Shades each band's target range of `key` over its levels."""
    for band in goals["bands"]:
        span = [band["from"] - 0.5, band["to"] + 0.5]
        low, high = scale * band[key]["low"], scale * band[key]["high"]
        ax.fill_between(span, low, high, color=BAND, alpha=0.15, linewidth=0, zorder=3)
        ax.hlines([low, high], *span, color="black", linestyle="--", linewidth=1.0, zorder=3)


def read_table(path):
    with open(path, newline="") as source:
        return list(csv.DictReader(source))


def column(rows, name, kind=float):
    return [kind(row[name]) for row in rows]


def goal_text(row):
    low, high = row["low"], row["high"]
    if low and high:
        return "%s to %s" % (low, high)
    return ("at least " + low) if low else ("at most " + high) if high else ""


def summary(figures):
    """(figure, value, goal, met) of every judged figure of goals.csv."""
    return [(row["figure"], row["value"] or "-", goal_text(row), {"yes": "ok", "no": "MISSED"}.get(row["met"], ""))
            for row in figures]


def log_lines(ax, level, levels, title, ylabel, series):
    """Mean curves by level on a log scale: (column, colour, line width, label) each."""
    for name, colour, width, label in series:
        ax.plot(level, column(levels, name), color=colour, linewidth=width, label=label)
    ax.set_yscale("log")
    ax.set_title(title)
    ax.set_ylabel(ylabel)
    ax.legend(loc="upper left", fontsize=9)

def draw(levels, figures, goals, title):
    level = column(levels, "level", int)
    reached = column(levels, "careers_reached", int)
    judged = [n >= goals["judgedFrom"] for n in reached]
    fig, axes = plt.subplots(2, 2, figsize=(16, 10.5), dpi=100)
    fig.suptitle(title, fontsize=15, fontweight="bold")
    missed = [name for name, _, _, met in summary(figures) if met == "MISSED"]
    fig.text(0.5, 0.935, "goals missed: %d of %d%s" % (len(missed), sum(1 for f in summary(figures) if f[3]),
                                                        (" (" + ", ".join(missed[:4]) + (", ..." if len(missed) > 4 else "") + ")") if missed else ""),
             ha="center", fontsize=11, color="#333333")

    ax = axes[0][0]
    rate = [100 * first / max(1, n) for first, n in zip(column(levels, "first_try_wins", int), reached)]

    def inside(level_number, value):
        band = band_of(goals, level_number)
        return band is None or 100 * band["firstTry"]["low"] <= value <= 100 * band["firstTry"]["high"]

    colours = [THIN if not ok else (GOOD if inside(n, r) else BAD) for n, r, ok in zip(level, rate, judged)]
    ax.bar(level, rate, width=1.0, color=colours, linewidth=0)
    shade_bands(ax, goals, "firstTry", 100)
    ax.set_title("Won at the first try, by level (shaded: the goal; red: outside it; grey: fewer than %d careers)"
                 % goals["judgedFrom"])
    ax.set_ylabel("careers that won it at the first try, %")
    ax.set_ylim(0, 105)
    twin = ax.twinx()
    twin.step(level, reached, where="mid", color="#5b6c8f", linewidth=1, alpha=0.7)
    twin.set_ylabel("careers that reached it", color="#5b6c8f")
    twin.set_ylim(0, max(reached + [1]) * 1.05)

    ax = axes[0][1]
    longest = column(levels, "longest_losing_streak", int)

    def too_long(level_number, streak):
        band = band_of(goals, level_number)
        return band is not None and streak > band["longestStreak"]

    colours = [THIN if not ok else (BAD if too_long(n, s) else GOOD) for n, s, ok in zip(level, longest, judged)]
    ax.bar(level, longest, width=1.0, color=colours, linewidth=0, label="longest (any career)")
    ax.plot(level, column(levels, "mean_losing_streak"), ".", color="#333333", markersize=3, label="mean")
    for band in goals["bands"]:
        ax.hlines(band["longestStreak"], band["from"] - 0.5, band["to"] + 0.5, color="black", linestyle="--",
                  linewidth=1.2)
    ax.set_title("Losses in a row before the level was won (dashed: the longest the goals allow)")
    ax.set_ylabel("races lost in a row")
    ax.legend(loc="upper left", fontsize=9)

    log_lines(axes[1][0], level, levels, "Board strength when the race starts (sum of 2^power, mean)", "strength (log)",
              [("mean_player_strength", "#1f77b4", 1.8, "player"), ("mean_enemy_strength", "#d62728", 1.4, "enemy")])
    log_lines(axes[1][1], level, levels, "Income against the price of the next animal (mean)", "coins (log)",
              [("mean_coins_per_race", "#e0a100", 1.6, "coins earned per race"),
               ("mean_next_price", "#6a3d9a", 1.6, "price of the next animal")])

    for row in axes:
        for ax in row:
            ax.set_xlabel("level")
            ax.set_xlim(0.5, max(level + [1]) + 0.5)
            ax.grid(axis="y", alpha=0.3)
    fig.tight_layout(rect=(0, 0, 1, 0.925))
    return fig


def write_html(path, png, facts, careers, title):
    rows = "<tr><th>figure</th><th>value</th><th>goal</th><th></th></tr>" + "".join(
        "<tr>%s</tr>" % "".join("<td>%s</td>" % html.escape(cell) for cell in fact) for fact in facts)
    names = ["career", "seed", "races", "wins", "final_level", "longest_losing_streak", "coins", "board", "failure"]
    head = "".join("<th>%s</th>" % html.escape(n.replace("_", " ")) for n in names)
    body = "".join("<tr>%s</tr>" % "".join("<td>%s</td>" % html.escape(c[n]) for n in names) for c in careers)
    image = base64.b64encode(png).decode("ascii")
    with open(path, "w") as out:
        out.write(
            "<!doctype html><html><head><meta charset='utf-8'><title>%s</title><style>"
            "body{font-family:sans-serif;margin:1.5em}table{border-collapse:collapse;margin:1em 0}"
            "td,th{border:1px solid #ccc;padding:3px 8px;text-align:left}img{max-width:100%%}</style></head>"
            "<body><h1>%s</h1><table>%s</table><img alt='balancing plots' src='data:image/png;base64,%s'>"
            "<h2>Careers</h2><table><tr>%s</tr>%s</table></body></html>"
            % (html.escape(title), html.escape(title), rows, image, head, body))


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    folder = argv[1]
    title = argv[2] if len(argv) > 2 else "Balancing run"
    levels = read_table(folder + "/levels.csv")
    careers = read_table(folder + "/careers.csv")
    figures = read_table(folder + "/goals.csv")
    fig = draw(levels, figures, load_goals(), title)
    buffer = io.BytesIO()
    fig.savefig(buffer, format="png")
    png = buffer.getvalue()
    with open(folder + "/report.png", "wb") as out:
        out.write(png)
    write_html(folder + "/report.html", png, summary(figures), careers, title)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
