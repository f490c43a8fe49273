#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws a maze skeleton to start a level map from: walls (#) and background ( ).

    tools/levelmaker/sketch.py WIDTH HEIGHT [--corridor N] [--loops F] [--seed N]
    tools/levelmaker/sketch.py --mask FILE [--shift X Y] [--loops F] [--seed N]

The maze is a spanning tree of rooms N cells wide (so every part is reachable and there
are plenty of dead ends), with a fraction F of the remaining walls between rooms knocked
out to give choices.

With --mask, FILE draws the level's areas, one character for each room of a maze of
narrow corridors (a room is one cell, with one wall cell between rooms): a lower-case
letter is an area carved as its own maze, an upper-case letter an area opened into one
room, "." solid ground. Areas are walled off from each other; the doors, beams, light
walls and transporters between them are drawn in afterwards. Walls that touch no floor,
not even at a corner, become "." too, so solid ground costs no records. --shift puts the
rooms on odd columns or rows by one column or row of "." at the left or top.

The larger levels were started from such sketches and then finished by hand in their
.map files, which are the source from then on. Also usable as a module: carve() works on
a list of lists of characters, carve_areas() on a mask.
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


def carve_areas(mask, rng, loops=0.0, newest=0.5):
    """A grid of characters for a mask of areas (see the header); solid ground is "."."""
    rows, cols = len(mask), max(len(r) for r in mask)
    area = {(i, j): c for j, r in enumerate(mask) for i, c in enumerate(r) if c not in ". "}
    grid = [["#"] * (2 * cols + 1) for _ in range(2 * rows + 1)]

    def cell(i, j):
        return 2 * i + 1, 2 * j + 1

    def join(a, b):
        (ax, ay), (bx, by) = cell(*a), cell(*b)
        grid[(ay + by) // 2][(ax + bx) // 2] = " "

    for letter in sorted(set(area.values())):
        rooms = sorted(r for r, c in area.items() if c == letter)
        for i, j in rooms:
            x, y = cell(i, j)
            grid[y][x] = " "
        if letter.isupper():
            for i, j in rooms:
                x, y = cell(i, j)
                right = area.get((i + 1, j)) == letter
                down = area.get((i, j + 1)) == letter
                if right:
                    grid[y][x + 1] = " "
                if down:
                    grid[y + 1][x] = " "
                if right and down and area.get((i + 1, j + 1)) == letter:
                    grid[y + 1][x + 1] = " "
            continue
        # a growing tree: mostly the newest room, sometimes any open one, for long
        # corridors with side branches
        seen, active = {rooms[0]}, [rooms[0]]
        while active:
            k = len(active) - 1 if rng.random() < newest else rng.randrange(len(active))
            i, j = active[k]
            nbrs = [n for n in ((i + 1, j), (i - 1, j), (i, j + 1), (i, j - 1))
                    if area.get(n) == letter and n not in seen]
            if not nbrs:
                active.pop(k)
                continue
            n = rng.choice(nbrs)
            seen.add(n)
            join((i, j), n)
            active.append(n)
        for i, j in rooms:
            for n in ((i + 1, j), (i, j + 1)):
                if area.get(n) == letter:
                    (ax, ay), (bx, by) = cell(i, j), cell(*n)
                    if grid[(ay + by) // 2][(ax + bx) // 2] == "#" and rng.random() < loops:
                        join((i, j), n)
    height, width = len(grid), len(grid[0])
    for y in range(height):
        for x in range(width):
            if grid[y][x] == "#" and not any(
                    0 <= y + dy < height and 0 <= x + dx < width and grid[y + dy][x + dx] == " "
                    for dy in (-1, 0, 1) for dx in (-1, 0, 1)):
                grid[y][x] = "."
    return grid


def main(argv):
    args = [a for a in argv]
    opts = {"--corridor": 1, "--loops": 0.0, "--seed": 1, "--mask": ""}
    pos = []
    shift = (0, 0)
    i = 0
    while i < len(args):
        if args[i] == "--shift":
            shift = (int(args[i + 1]), int(args[i + 2]))
            i += 3
        elif args[i] in opts:
            opts[args[i]] = type(opts[args[i]])(args[i + 1])
            i += 2
        else:
            pos.append(int(args[i]))
            i += 1
    rng = random.Random(opts["--seed"])
    if opts["--mask"]:
        with open(opts["--mask"], encoding="utf-8") as f:
            mask = [line.rstrip("\n") for line in f if line.strip()]
        grid = carve_areas(mask, rng, opts["--loops"])
        grid = [["."] * shift[0] + row for row in grid]
        grid = [["."] * len(grid[0]) for _ in range(shift[1])] + grid
    else:
        width, height = pos
        grid = [["#"] * width for _ in range(height)]
        carve(grid, 0, 0, width - 1, height - 1, rng, opts["--corridor"], opts["--loops"])
    for row in grid:
        print("".join(row))


if __name__ == "__main__":
    main(sys.argv[1:])
