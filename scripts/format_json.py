#!/usr/bin/env python3
"""Rewrites scene and prefab files in the layout they are edited in by hand: two-space indents,
with vectors, colours, references and other short values on one line.

    scripts/format_json.py assets/scenes/Restaurant01.json assets/prefabs/*.json
"""
import json
import sys

WIDTH = 110


def depth(value):
    if isinstance(value, dict):
        return 1 + max((depth(v) for v in value.values()), default=0)
    if isinstance(value, list):
        return 1 + max((depth(v) for v in value), default=0)
    return 0


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def render(value, indent):
    one_line = compact(value)
    if not isinstance(value, (dict, list)) or (depth(value) <= 3 and len(one_line) + indent <= WIDTH):
        return one_line
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + render(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k, ensure_ascii=False) + ": " + render(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main(paths):
    for path in paths:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        with open(path, "w", encoding="utf-8") as f:
            f.write(render(data, 0) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
