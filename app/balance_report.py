#!/usr/bin/env python3
"""Draws the balancing report of one simulator run: report.png and a self-contained report.html.

Usage: balance_report.py FOLDER [TITLE]   (FOLDER holds levels.csv and careers.csv)
"""
import base64
import csv
import html
import io
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

WIN_LINE = 0.40      # a level won less often than this is a wall
STREAK_LINE = 5      # no career should lose more races in a row
MIN_CAREERS = 4      # levels fewer careers reached say too little to judge
GOOD, BAD, THIN = "#2e8b57", "#d1495b", "#c8c8c8"


def read_table(path):
    with open(path, newline="") as source:
        return list(csv.DictReader(source))


def column(rows, name, kind=float):
    return [kind(row[name]) for row in rows]


def summary(levels, careers):
    judged = [row for row in levels if int(row["careers_reached"]) >= MIN_CAREERS and int(row["level"]) <= 200]
    walls = [row for row in judged if float(row["win_rate"]) < WIN_LINE]
    finals = sorted(int(row["final_level"]) for row in careers)
    first = [row for row in levels if int(row["level"]) <= 3]
    first_try = min((int(r["first_try_wins"]) / max(1, int(r["careers_reached"])) for r in first), default=0)
    return [
        ("careers", str(len(careers))),
        ("median final level", str(int(statistics.median_low(finals))) if finals else "-"),
        ("longest losing streak", str(max((int(r["longest_losing_streak"]) for r in careers), default=0))),
        ("levels 1-200 under 40 %% (of %d judged)" % len(judged), str(len(walls))),
        ("hardest judged level", min(((float(r["win_rate"]), r["level"]) for r in judged),
                                     default=(0, "-"))[1] if judged else "-"),
        ("levels 1-3 won at the first try (worst)", "%.0f %%" % (first_try * 100)),
        ("win rate from level 10", "%.0f %%" % (100 * rate_from(levels, 10))),
    ]


def rate_from(levels, first_level):
    rows = [row for row in levels if int(row["level"]) >= first_level]
    attempts = sum(int(row["attempts"]) for row in rows)
    return sum(int(row["wins"]) for row in rows) / attempts if attempts else 0.0



def log_lines(ax, level, levels, title, ylabel, series):
    """Mean curves by level on a log scale: (column, colour, line width, label) each."""
    for name, colour, width, label in series:
        ax.plot(level, column(levels, name), color=colour, linewidth=width, label=label)
    ax.set_yscale("log")
    ax.set_title(title)
    ax.set_ylabel(ylabel)
    ax.legend(loc="upper left", fontsize=9)

def draw(levels, careers, title):
    level = column(levels, "level", int)
    reached = column(levels, "careers_reached", int)
    judged = [n >= MIN_CAREERS for n in reached]
    fig, axes = plt.subplots(2, 2, figsize=(16, 10.5), dpi=100)
    fig.suptitle(title, fontsize=15, fontweight="bold")
    facts = ["%s: %s" % pair for pair in summary(levels, careers)]
    fig.text(0.5, 0.945, "     ".join(facts[:4]), ha="center", fontsize=11, color="#333333")
    fig.text(0.5, 0.922, "     ".join(facts[4:]), ha="center", fontsize=11, color="#333333")

    ax = axes[0][0]
    rate = [100 * r for r in column(levels, "win_rate")]
    colours = [THIN if not ok else (BAD if r < 100 * WIN_LINE else GOOD) for r, ok in zip(rate, judged)]
    ax.bar(level, rate, width=1.0, color=colours, linewidth=0)
    ax.axhline(100 * WIN_LINE, color="black", linestyle="--", linewidth=1.2)
    ax.text(level[-1] if level else 1, 100 * WIN_LINE + 1.5, "40 %", ha="right", fontsize=10)
    ax.set_title("Win rate by level (red: under 40 %%; grey: fewer than %d careers got there)" % MIN_CAREERS)
    ax.set_ylabel("attempts won, %")
    ax.set_ylim(0, 105)
    twin = ax.twinx()
    twin.step(level, reached, where="mid", color="#5b6c8f", linewidth=1, alpha=0.7)
    twin.set_ylabel("careers that reached it", color="#5b6c8f")
    twin.set_ylim(0, max(reached + [1]) * 1.05)

    ax = axes[0][1]
    longest = column(levels, "longest_losing_streak", int)
    colours = [THIN if not ok else (BAD if s > STREAK_LINE else GOOD) for s, ok in zip(longest, judged)]
    ax.bar(level, longest, width=1.0, color=colours, linewidth=0, label="longest (any career)")
    ax.plot(level, column(levels, "mean_losing_streak"), ".", color="#333333", markersize=3, label="mean")
    ax.axhline(STREAK_LINE, color="black", linestyle="--", linewidth=1.2)
    ax.set_title("Losses in a row before the level was won (red: more than %d)" % STREAK_LINE)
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
    fig.tight_layout(rect=(0, 0, 1, 0.915))
    return fig, summary(levels, careers)


def write_html(path, png, facts, careers, title):
    rows = "".join("<tr><th>%s</th><td>%s</td></tr>" % (html.escape(k), html.escape(v)) for k, v in facts)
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
    fig, facts = draw(levels, careers, title)
    buffer = io.BytesIO()
    fig.savefig(buffer, format="png")
    png = buffer.getvalue()
    with open(folder + "/report.png", "wb") as out:
        out.write(png)
    write_html(folder + "/report.html", png, facts, careers, title)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
