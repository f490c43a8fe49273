#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the game's level files from the maps in this folder.

Each LevelN.map is a level drawn as text: a few header lines, then "map:" and the map itself,
one character a cell. levelmaker.py writes levels/LevelN.lev the way the game writes levels
(CR LF, code page 1252, "." separators, two-digit fields, SEC and MIN records first) and prints
what the level uses, so that a designer sees the record count and the columns and rows used.

    tools/levelmaker/levelmaker.py            write every level
    tools/levelmaker/levelmaker.py Level7     write one
    tools/levelmaker/levelmaker.py --check    fail when a .lev file differs from its map

Header lines (before "map:"):
    time: 2:30                  the level time, minutes:seconds
    origin: 1 1                 column and row of the map's first character
    sign C: text                a sign on every cell drawn as C
    warp C: D                   transporters drawn as C lead to the cell drawn as D
                                (a spot that gets no record, or S for the start)
    warp C: 45 12               ... or to column 45, row 12
    ; anything                  a comment

Map characters:
    space .   background: no record, walkable floor that sight passes (the maps draw
              the solid ground between their areas, where no way leads, as ".")
    #  wall (B)            %  light wall (B2)       o  bomb (BO)
    S  start (S)           X  exit (EX)
    G  green door (G)      g  green key (GK)
    R  red door (R)        r  red key (RK)
    P  violet door (V)     p  violet key (VK)
    -  red laser, horizontal (L1)    |  red laser, vertical (L2)    *  red switch (L3)
    =  blue laser, horizontal (L4)   !  blue laser, vertical (L5)   &  blue switch (L6)
    ^  one-way up (P1)     v  one-way down (P2)     >  one-way right (P4)     <  one-way left (P3)
Any other character must be named by a sign or warp line, or be the destination of one.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.normpath(os.path.join(HERE, "..", "..", "levels"))

LEGEND = {
    "#": "B", "%": "B2", "o": "BO", "S": "s", "X": "EX",
    "G": "G", "g": "GK", "R": "R", "r": "RK", "P": "V", "p": "VK",
    "-": "L1", "|": "L2", "*": "L3", "=": "L4", "!": "L5", "&": "L6",
    "^": "P1", "v": "P2", ">": "P4", "<": "P3",
}
BACKGROUND = " ."


class MapError(Exception):
    pass


def read_map(path):
    time = None
    origin = (1, 1)
    signs = {}
    warps = {}
    rows = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines, 1):
        if rows is not None:
            rows.append(line.rstrip("\r"))
            continue
        text = line.strip()
        if not text or text.startswith(";"):
            continue
        if text == "map:":
            rows = []
            continue
        head, sep, value = text.partition(":")
        if not sep:
            raise MapError(f"{path}:{number}: header line without ':'")
        value = value.strip()
        words = head.split()
        if words == ["time"]:
            minutes, seconds = value.split(":")
            time = (int(minutes), int(seconds))
        elif words == ["origin"]:
            x, y = value.split()
            origin = (int(x), int(y))
        elif len(words) == 2 and words[0] == "sign" and len(words[1]) == 1:
            signs[words[1]] = value
        elif len(words) == 2 and words[0] == "warp" and len(words[1]) == 1:
            parts = value.split()
            warps[words[1]] = (int(parts[0]), int(parts[1])) if len(parts) == 2 else value
        else:
            raise MapError(f"{path}:{number}: unknown header line")
    if time is None or rows is None:
        raise MapError(f"{path}: needs a time line and a map")
    while rows and not rows[-1].strip():
        rows.pop()
    return time, origin, signs, warps, rows


def build(path):
    """The records of one level, as text lines, and what it uses."""
    time, (ox, oy), signs, warps, rows = read_map(path)
    spots = {}
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            spots.setdefault(c, []).append((ox + x, oy + y))
    destinations = {}
    for c, target in warps.items():
        if isinstance(target, tuple):
            destinations[c] = target
        elif len(spots.get(target, [])) == 1:
            destinations[c] = spots[target][0]
        else:
            raise MapError(f"{path}: warp {c} leads to '{target}', which must be drawn exactly once")
    destination_marks = {t for t in warps.values() if isinstance(t, str)}

    records = [f"SEC{time[1]}", f"MIN{time[0]}"]
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            cx, cy = ox + x, oy + y
            if c in BACKGROUND:
                continue
            if c in signs:
                records.append(f"{cx:02d}.{cy:02d}.SI.{signs[c]}")
            elif c in warps:
                dx, dy = destinations[c]
                records.append(f"{cx:02d}.{cy:02d}.WA.{dx:02d}.{dy:02d}")
            elif c in LEGEND:
                records.append(f"{cx:02d}.{cy:02d}.{LEGEND[c]}")
            elif c in destination_marks:
                continue
            else:
                raise MapError(f"{path}: unknown map character '{c}' at column {cx}, row {cy}")
            if not (0 <= cx <= 99 and 0 <= cy <= 99):
                raise MapError(f"{path}: column {cx}, row {cy} does not fit in two digits")
    return records


def level_bytes(records):
    return "".join(r + "\r\n" for r in records).encode("cp1252")


def summary(name, records):
    cells = [r.split(".") for r in records[2:]]
    xs = [int(c[0]) for c in cells]
    ys = [int(c[1]) for c in cells]
    start = [f"{c[0]},{c[1]}" for c in cells if c[2] == "s"]
    return (f"{name}: {records[1][3:]}:{int(records[0][3:]):02d}, start {' '.join(start) or '-'}, "
            f"columns {min(xs)}-{max(xs)}, rows {min(ys)}-{max(ys)}, {len(records)} records")


def main(argv):
    check = "--check" in argv
    names = [a for a in argv if not a.startswith("--")]
    maps = sorted(f[:-4] for f in os.listdir(HERE) if f.endswith(".map"))
    if names:
        maps = [m for m in maps if m in names]
    status = 0
    for name in maps:
        try:
            records = build(os.path.join(HERE, name + ".map"))
        except MapError as e:
            print(e, file=sys.stderr)
            status = 1
            continue
        data = level_bytes(records)
        target = os.path.join(LEVELS, name + ".lev")
        if check:
            try:
                with open(target, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                print(f"{target} differs from {name}.map: run tools/levelmaker/levelmaker.py", file=sys.stderr)
                status = 1
        else:
            with open(target, "wb") as f:
                f.write(data)
            print(summary(name, records))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
