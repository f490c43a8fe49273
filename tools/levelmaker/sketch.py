#!/usr/bin/env python3
"""Draws a maze skeleton to start a level map from: walls (#) and background ( ).

    tools/levelmaker/sketch.py WIDTH HEIGHT [--corridor N] [--loops F] [--seed N]

The maze is a spanning tree of rooms N cells wide (so every part is reachable and there
are plenty of dead ends), with a fraction F of the remaining walls between rooms knocked
out to give choices. The larger levels were started from such sketches, cut into areas
that keys, lasers, light walls and transporters join, and then finished by hand in their
.map files, which are the source from then on. Also usable as a module: carve() works on
a list of lists of characters.
"""

import random
import sys


def carve(grid, x0, y0, x1, y1, rng, corridor=1, loops=0.0):
    """Carves a maze into the walled rectangle x0..x1, y0..y1 (both edges kept as walls).

    Rooms are corridor x corridor cells with one wall between them; the rectangle should be
    k * (corridor + 1) + 1 cells on each side. Returns the rooms' top-left cells.
    """
    step = corridor + 1
    cols = (x1 - x0) // step
    rows = (y1 - y0) // step
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            grid[y][x] = "#"

    def room(cx, cy):
        return x0 + 1 + cx * step, y0 + 1 + cy * step

    def open_room(cx, cy):
        rx, ry = room(cx, cy)
        for y in range(ry, ry + corridor):
            for x in range(rx, rx + corridor):
                grid[y][x] = " "

    def open_between(a, b):
        (ax, ay), (bx, by) = room(*a), room(*b)
        if ax != bx:  # side by side: the wall column between them
            wx = max(ax, bx) - 1
            for y in range(ay, ay + corridor):
                grid[y][wx] = " "
        else:
            wy = max(ay, by) - 1
            for x in range(ax, ax + corridor):
                grid[wy][x] = " "

    seen = {(0, 0)}
    stack = [(0, 0)]
    open_room(0, 0)
    closed = []
    while stack:
        cx, cy = stack[-1]
        nbrs = [(cx + dx, cy + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                if 0 <= cx + dx < cols and 0 <= cy + dy < rows and (cx + dx, cy + dy) not in seen]
        if not nbrs:
            stack.pop()
            continue
        n = rng.choice(nbrs)
        seen.add(n)
        open_room(*n)
        open_between((cx, cy), n)
        stack.append(n)
    for cy in range(rows):
        for cx in range(cols):
            for n in ((cx + 1, cy), (cx, cy + 1)):
                if n[0] < cols and n[1] < rows:
                    closed.append(((cx, cy), n))
    for a, b in closed:
        (ax, ay), (bx, by) = room(*a), room(*b)
        wall = (max(ax, bx) - 1, ay) if ax != bx else (ax, max(ay, by) - 1)
        if grid[wall[1]][wall[0]] == "#" and rng.random() < loops:
            open_between(a, b)
    return [room(cx, cy) for cy in range(rows) for cx in range(cols)]


def main(argv):
    args = [a for a in argv]
    opts = {"--corridor": 1, "--loops": 0.0, "--seed": 1}
    pos = []
    i = 0
    while i < len(args):
        if args[i] in opts:
            opts[args[i]] = type(opts[args[i]])(args[i + 1])
            i += 2
        else:
            pos.append(int(args[i]))
            i += 1
    width, height = pos
    grid = [["#"] * width for _ in range(height)]
    carve(grid, 0, 0, width - 1, height - 1, random.Random(opts["--seed"]), opts["--corridor"], opts["--loops"])
    for row in grid:
        print("".join(row))


if __name__ == "__main__":
    main(sys.argv[1:])
