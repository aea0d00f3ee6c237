#!/usr/bin/env python3
"""Lays out the JSON documents under assets/ in the project's compact form, so hand edits stay tidy.

A value stays on one line when it fits in the width (number arrays and references always do);
otherwise an object gets one member a line and a list one element a line. Numbers keep their
written form. Usage: scripts/format-assets.py [--check] [files or folders; default: assets/]
--check changes nothing and exits 1 when a document is not in this form.
"""
import json
import pathlib
import sys

WIDTH = 110
INDENT = "  "


class Number(str):
    """A number as written, so 0.50 stays 0.50 and 1e-05 stays 1e-05."""


class Members(list):
    """An object's members in their written order."""


class PairList(list):
    """What the parser hands over for an object, before it is told apart from a list."""


def flat(value):
    if isinstance(value, Number):
        return str(value)
    if isinstance(value, Members):
        return "{" + ", ".join(json.dumps(k) + ": " + flat(v) for k, v in value) + "}"
    if isinstance(value, list):
        return "[" + ", ".join(flat(v) for v in value) + "]"
    return json.dumps(value, ensure_ascii=False)


def tag(value):
    if isinstance(value, PairList):
        return Members((k, tag(v)) for k, v in value)
    if isinstance(value, list):
        return [tag(v) for v in value]
    return value


def load(text):
    return tag(json.loads(text, parse_float=Number, parse_int=Number, object_pairs_hook=PairList))


def scalar(value):
    return not isinstance(value, list)


def layout(value, indent, prefix):
    line = flat(value)
    if len(indent) + len(prefix) + len(line) <= WIDTH or (
            isinstance(value, list) and not isinstance(value, Members) and all(map(scalar, value))):
        return line
    inner = indent + INDENT
    if isinstance(value, Members):
        body = [inner + json.dumps(k) + ": " + layout(v, inner, json.dumps(k) + ": ") for k, v in value]
        return "{\n" + ",\n".join(body) + "\n" + indent + "}"
    body = [inner + layout(v, inner, "") for v in value]
    return "[\n" + ",\n".join(body) + "\n" + indent + "]"


def formatted(text):
    document = load(text)
    result = layout(document, "", "") + "\n"
    if load(result) != document:
        raise SystemExit("format-assets: the layout changed a value; nothing written")
    return result


def documents(arguments):
    roots = [pathlib.Path(a) for a in arguments] or [pathlib.Path(__file__).resolve().parent.parent / "assets"]
    for root in roots:
        yield from sorted(root.rglob("*.json")) if root.is_dir() else [root]


def main():
    check = "--check" in sys.argv[1:]
    untidy = []
    for path in documents([a for a in sys.argv[1:] if a != "--check"]):
        text = path.read_text(encoding="utf-8")
        tidy = formatted(text)
        if tidy == text:
            continue
        untidy.append(str(path))
        if not check:
            path.write_text(tidy, encoding="utf-8")
    if check and untidy:
        print("not in the assets' layout (run scripts/format-assets.py):\n  " + "\n  ".join(untidy))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
