#!/usr/bin/env python3
"""The include map of the tree: one node a folder (platform/engine, framework/core, game/race, app),
one arrow a folder whose sources include another's headers, labelled with the number of includes.

    scripts/include-map.py              # Graphviz dot text on stdout
    scripts/include-map.py --svg FILE   # the map drawn with matplotlib, layers as rows
    scripts/include-map.py --check      # fails on an arrow back up

An arrow goes back up when it goes from a lower layer to a higher one (platform -> framework -> game
-> app) or when it closes a loop between folders of one layer: inside a layer the folders must stand
in an order in which every arrow points one way. --check names every arrow of such a loop."""
import argparse
import re
import sys
from collections import Counter
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LAYERS = ["platform", "framework", "game", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    """platform/engine/Runtime.hpp -> platform/engine; framework/FrameworkTypes.cpp -> framework."""
    parts = Path(path).parts
    if parts[0] == "app" or len(parts) < 3:
        return parts[0]
    return f"{parts[0]}/{parts[1]}"


def read_arrows():
    arrows = Counter()
    for layer in LAYERS:
        for source in sorted((ROOT / layer).rglob("*")):
            if source.suffix not in (".cpp", ".hpp"):
                continue
            here = folder_of(source.relative_to(ROOT))
            for included in INCLUDE.findall(source.read_text(encoding="utf-8")):
                if included.split("/")[0] not in LAYERS:
                    continue
                there = folder_of(included)
                if there != here:
                    arrows[(here, there)] += 1
    return arrows


def layer_of(folder):
    return LAYERS.index(folder.split("/")[0])


def loops(arrows):
    """The arrows that lie on a loop of folders of one layer (Tarjan's strongly connected parts)."""
    graph = {}
    for (a, b) in arrows:
        if layer_of(a) == layer_of(b):
            graph.setdefault(a, []).append(b)
            graph.setdefault(b, [])
    index, low, stack, on_stack, part_of = {}, {}, [], set(), {}
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in graph[node]:
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            while True:
                member = stack.pop()
                on_stack.discard(member)
                part_of[member] = node
                if member == node:
                    break

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted((a, b) for (a, b) in arrows if layer_of(a) == layer_of(b) and part_of[a] == part_of[b])


def back_arrows(arrows):
    upward = sorted((a, b) for (a, b) in arrows if layer_of(b) > layer_of(a))
    return upward + loops(arrows)


def dot(arrows, bad):
    lines = ["digraph includes {", "  rankdir=BT;", "  node [shape=box, fontname=sans];"]
    for layer in LAYERS:
        members = sorted({f for pair in arrows for f in pair if f.split("/")[0] == layer})
        lines.append(f'  subgraph "cluster_{layer}" {{ label="{layer}"; ' + " ".join(f'"{m}";' for m in members) + " }")
    for (a, b), count in sorted(arrows.items()):
        colour = ', color=red, fontcolor=red' if (a, b) in bad else ""
        lines.append(f'  "{a}" -> "{b}" [label="{count}"{colour}];')
    lines.append("}")
    return "\n".join(lines) + "\n"


def svg(arrows, bad, path):
    import matplotlib

    matplotlib.use("svg")
    import matplotlib.pyplot as plt

    rows = {layer: sorted({f for pair in arrows for f in pair if f.split("/")[0] == layer}) for layer in LAYERS}
    where = {}
    for y, layer in enumerate(LAYERS):
        for x, folder in enumerate(rows[layer]):
            where[folder] = (x - (len(rows[layer]) - 1) / 2, y * 3)
    figure, axes = plt.subplots(figsize=(16, 10))
    for (a, b), count in arrows.items():
        (x0, y0), (x1, y1) = where[a], where[b]
        colour = "red" if (a, b) in bad else "0.6"
        axes.annotate("", xy=(x1, y1), xytext=(x0, y0),
                      arrowprops=dict(arrowstyle="->", color=colour, connectionstyle="arc3,rad=0.15"))
    for folder, (x, y) in where.items():
        axes.text(x, y, folder.split("/")[-1], ha="center", va="center", fontsize=8,
                  bbox=dict(boxstyle="round", facecolor="white", edgecolor="0.3"))
    for y, layer in enumerate(LAYERS):
        axes.text(-8, y * 3, layer, ha="left", va="center", fontsize=11, weight="bold")
    axes.set_xlim(-8.5, 8.5)
    axes.set_ylim(-1, len(LAYERS) * 3 - 2)
    axes.axis("off")
    figure.savefig(path, bbox_inches="tight")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--svg", metavar="FILE", help="draw the map into FILE")
    parser.add_argument("--check", action="store_true", help="fail on an arrow back up")
    options = parser.parse_args()
    arrows = read_arrows()
    bad = back_arrows(arrows)
    if options.check:
        for a, b in bad:
            print(f"back arrow: {a} -> {b} ({arrows[(a, b)]} includes)", file=sys.stderr)
        return 1 if bad else 0
    if options.svg:
        svg(arrows, set(bad), options.svg)
    else:
        sys.stdout.write(dot(arrows, set(bad)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
