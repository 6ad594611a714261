#!/usr/bin/env python3
"""Builds the sixty world level files in assets/levels/.

Each level is a room enclosed by boundary blocks with a floor of plain
blocks, a start block on the left and a door on the right, and a row of
obstacles between them. Every level carries a reference solution (the
blocks to place); the script checks with a simple cell model of the
character's movement that the door is reachable with that solution and,
with a more generous model, that it is not reachable without placing
anything. The par is the size of the reference solution.

Run:  python3 tools/levels/make_levels.py [output folder]
"""
import os
import sys
from collections import deque

N = 50
PLAIN, CRUMBLE, ONEWAY = 1, 2, 3
DART_R, DART_U, DART_L, DART_D = 4, 5, 6, 7
LAVA, ACID, SAW, BOUNCE, SPIKES = 8, 9, 10, 11, 12
DOOR, START, LASER, PISTON, MARKER, BOUNDARY = 16, 17, 18, 19, 20, 21
VANISH, PRESSURE, PISTON2, TOGGLE, TOG_OPEN, TOG_CLOSED, TARGET = 22, 23, 24, 25, 26, 27, 28

# Must match the family memberships the game registers.
SOLID = {1, 2, 4, 5, 6, 7, 11, 18, 19, 22, 24, 26, 27}
HAZARD = {8, 9, 12, 13, 14, 15}
DART_DIR = {DART_R: (1, 0), DART_U: (0, -1), DART_L: (-1, 0), DART_D: (0, 1)}

TOP, HEIGHT = 4, 14          # interior rows TOP .. TOP+HEIGHT-1
FLOOR = TOP + HEIGHT - 1     # the floor row
WALK = FLOOR - 1             # where the character walks


class Level:
    def __init__(self):
        self.cells = {}
        self.solution = []   # (x, y, code) the player places
        self.x = 3           # next free column

    def put(self, x, y, code):
        self.cells[(x, y)] = code

    def floor(self, x, code=PLAIN):
        self.put(x, FLOOR, code)


# ---- obstacles: each lays out columns from lv.x on and adds its solution ----

def flat(lv, n):
    for i in range(n):
        lv.floor(lv.x + i)
    lv.x += n


def gap(lv, n, bottom=None):
    """A pit n wide; a 2-wide rest can be jumped, so n-2 blocks bridge it."""
    for i in range(n):
        if bottom:
            lv.put(lv.x + i, FLOOR, bottom)
    for i in range(n - 2):
        lv.solution.append((lv.x + i, FLOOR, PLAIN))
    lv.floor(lv.x + n)  # somewhere to land
    lv.x += n + 1


def strip(lv, n, code):
    """Spikes, lava or acid in the floor; a bridge above all but two cells."""
    for i in range(n):
        lv.floor(lv.x + i, code)
    for i in range(n - 2):
        lv.solution.append((lv.x + i, WALK, PLAIN))
    lv.floor(lv.x + n)  # somewhere to land
    lv.x += n + 1


def stair(lv, col, height):
    """Columns of plain blocks climbing to `height` at `col`, two rows a step."""
    while height > 0:
        for k in range(height):
            lv.solution.append((col, WALK - k, PLAIN))
        col -= 1
        height -= 2


def wall(lv, h, helper=PLAIN):
    """A wall h high; a stair of plain blocks (or a raised bounce pad) before it."""
    if helper == BOUNCE:
        raise_by = max(0, h - 4)           # a bounce clears three rows
        room = 2 + (raise_by + 1) // 2
    else:
        room = 1 + (h - 1) // 2
    for i in range(room + 2):
        lv.floor(lv.x + i)
    wx = lv.x + room
    for k in range(1, h + 1):
        lv.put(wx, FLOOR - k, PLAIN)
    if helper == BOUNCE:
        for k in range(raise_by):
            lv.solution.append((wx - 1, WALK - k, PLAIN))
        lv.solution.append((wx - 1, WALK - raise_by, BOUNCE))
        stair(lv, wx - 2, raise_by - 1)
    else:
        stair(lv, wx - 1, h - 2)
    lv.x += room + 2


def dart_ahead(lv):
    """A shooter on the floor firing back at the player; block its mouth."""
    flat(lv, 1)
    sx = lv.x + 1
    lv.floor(lv.x)
    lv.floor(sx)
    lv.put(sx, WALK, DART_L)
    lv.solution.append((sx - 1, WALK, PLAIN))
    lv.floor(sx + 1)
    lv.x += 3


def dart_above(lv):
    """A shooter hanging from the ceiling firing down across the way."""
    c = lv.x + 1
    for i in range(3):
        lv.floor(lv.x + i)
    for y in range(TOP, WALK - 4):
        lv.put(c, y, PLAIN)
    lv.put(c, WALK - 4, DART_D)
    lv.solution.append((c, WALK - 3, PLAIN))
    lv.x += 3


def laser_pit(lv):
    """A turret set in the floor; cover it from above."""
    for i in range(5):
        lv.floor(lv.x + i)
    c = lv.x + 2
    lv.put(c, FLOOR, LASER)
    for dx in (-1, 0, 1):
        lv.solution.append((c + dx, WALK, PLAIN))
    lv.x += 5


def saw(lv):
    """A saw arm in the floor: pass between the blade's rounds."""
    for i in range(7):
        lv.floor(lv.x + i)
    lv.put(lv.x + 3, FLOOR, SAW)
    lv.x += 7


def piston(lv):
    """A piston hanging over the way: pass between its strokes."""
    for i in range(3):
        lv.floor(lv.x + i)
    c = lv.x + 1
    for y in range(TOP, WALK - 1):
        lv.put(c, y, PLAIN)
    lv.put(c, WALK - 1, PISTON if (c % 2) else PISTON2)
    lv.x += 3


def switch_wall(lv, h, switch, wall):
    """A wall across the room that a switch on a high ledge opens."""
    room = 1 + (h - 1) // 2
    for i in range(room + 5):
        lv.floor(lv.x + i)
    ledge = lv.x + room
    for k in range(1, h + 1):
        lv.put(ledge, FLOOR - k, PLAIN)
    lv.put(ledge, FLOOR - h - 1, switch)
    stair(lv, ledge - 1, h - 2)
    for y in range(TOP, FLOOR):
        lv.put(ledge + 3, y, wall)
    lv.x += room + 5


def pressure(lv, h=5):
    """A vanishing wall; its pressure switch sits on a high ledge."""
    switch_wall(lv, h, PRESSURE, VANISH)


def toggle(lv, h=3):
    """A closed toggle wall; the toggle switch that opens it sits on a ledge."""
    switch_wall(lv, h, TOGGLE, TOG_CLOSED)


# ---- the movement model -------------------------------------------------------

def simulate(cells, placed, generous):
    grid = dict(cells)
    for (x, y, c) in placed:
        assert (x, y) not in grid, f"placement on a taken cell {(x, y)}"
        grid[(x, y)] = c
    start = next(p for p, c in grid.items() if c == START)
    door = next(p for p, c in grid.items() if c == DOOR)
    lasers = [p for p, c in grid.items() if c == LASER]

    def solid(p, st):
        c = grid.get(p, 0)
        if c in (VANISH,) and st[0]:
            return False
        if c == TOG_OPEN:
            return st[1] == 1
        if c == TOG_CLOSED:
            return st[1] == 0
        return c in SOLID

    # Dart lines are deadly until something solid stops them.
    darts = set()
    for p, c in grid.items():
        if c in DART_DIR:
            dx, dy = DART_DIR[c]
            x, y = p[0] + dx, p[1] + dy
            while 0 <= x < N and 0 <= y < N and grid.get((x, y), 0) not in SOLID:
                darts.add((x, y))
                x, y = x + dx, y + dy
    # A turret with an open side sweeps the whole room.
    for (lx, ly) in lasers:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                c = grid.get((lx + dx, ly + dy), 0)
                if (dx or dy) and c not in SOLID and c != BOUNDARY:
                    return False

    def deadly(p):
        return grid.get(p, 0) in HAZARD or grid.get(p, 0) == BOUNDARY or p in darts

    def free(p, st):
        return not solid(p, st) and not deadly(p)

    def support(p, st):
        below = (p[0], p[1] + 1)
        return solid(below, st) or grid.get(below, 0) == ONEWAY

    def enter(p, st):
        c = grid.get(p, 0)
        walls, tog = st
        if c == PRESSURE:
            walls = True
        if c == TOGGLE:
            tog ^= 1
        return (walls, tog)

    def fall(p, st):
        while not support(p, st):
            p = (p[0], p[1] + 1)
            if not free(p, st) or p[1] >= N:
                return None
            st = enter(p, st)
        return p, st

    def column_clear(x, y0, y1, st):
        lo, hi = min(y0, y1), max(y0, y1)
        return all(free((x, y), st) for y in range(lo, hi + 1))

    if generous:
        jumps = [(dx, 0, 2) for dx in range(-4, 5)] + [(dx, 1, 2) for dx in range(-3, 4)] + \
                [(dx, 2, 2) for dx in range(-2, 3)]
        bounce = [(dx, dy, 3) for dx in range(-3, 4) for dy in range(0, 4)]
    else:
        jumps = [(dx, 0, 2) for dx in range(-3, 4)] + [(dx, 1, 2) for dx in range(-2, 3)] + \
                [(dx, 2, 2) for dx in range(-1, 2)]
        bounce = [(dx, dy, 3) for dx in range(-1, 2) for dy in range(0, 4)]

    first = fall(start, (False, 0))
    if not first:
        return False
    seen = {first}
    todo = deque([first])
    while todo:
        p, st = todo.popleft()
        if p == door:
            return True
        x, y = p
        moves = []
        on_pad = grid.get((x, y + 1), 0) == BOUNCE
        for dx in (-1, 1):
            moves.append(((x + dx, y), [(x + dx, y)]))
        for dx, dy, rise in (bounce if on_pad else jumps):
            apex = y - rise
            path = [(x, yy) for yy in range(apex, y)]
            step = 1 if dx > 0 else -1
            path += [(xx, apex) for xx in range(x + step, x + dx + step, step)] if dx else []
            tx, ty = x + dx, y - dy
            path += [(tx, yy) for yy in range(apex, ty + 1)]
            moves.append(((tx, ty), path))
        for target, path in moves:
            if not all(free(c, st) for c in path):
                continue
            nst = st
            for c in path:
                nst = enter(c, nst)
            r = fall(target, nst)
            if r and r not in seen:
                seen.add(r)
                todo.append(r)
    return False


# ---- the levels -----------------------------------------------------------------

def build(spec):
    lv = Level()
    flat(lv, 3)
    lv.put(4, WALK, START)
    for step in spec["layout"]:
        name, *args = step
        globals()[name](lv, *args)
    flat(lv, 2)
    lv.put(lv.x - 2, WALK, DOOR)
    right = lv.x
    for x in range(2, right + 1):
        lv.put(x, TOP - 1, BOUNDARY)
        lv.put(x, FLOOR + 1, BOUNDARY)
    for y in range(TOP - 1, FLOOR + 2):
        lv.put(2, y, BOUNDARY)
        lv.put(right, y, BOUNDARY)
    for (x, y, c) in spec.get("extra", []):
        lv.put(x, y, c)
    assert right < N, "level too wide"
    return lv


def palette_for(lv, spare):
    counts = {}
    for (_, _, c) in lv.solution:
        counts[c] = counts.get(c, 0) + 1
    if PLAIN in counts or not counts:
        counts[PLAIN] = counts.get(PLAIN, 0) + spare
    return "".join(f"{c:03d}{n:03d}" for c, n in sorted(counts.items()))


def text(name, lv, spare):
    lines = [name]
    for x in range(N):
        lines.append("".join(f"{lv.cells.get((x, y), 0):03d}" for y in range(N)))
    lines.append(palette_for(lv, spare))
    lines.append(str(len(lv.solution)))
    return "\n".join(lines)


W = {
    "a": [  # basics: pits, walls, spikes, lava, bounce pads
        [("gap", 5)],
        [("wall", 3)],
        [("gap", 6)],
        [("strip", 5, SPIKES)],
        [("wall", 4)],
        [("gap", 5), ("wall", 3)],
        [("strip", 6, LAVA)],
        [("wall", 5)],
        [("wall", 6, BOUNCE)],
        [("gap", 7)],
        [("strip", 6, SPIKES), ("wall", 4)],
        [("gap", 6), ("strip", 5, ACID), ("wall", 3)],
        [("wall", 5), ("gap", 6)],
        [("strip", 7, LAVA), ("wall", 4), ("gap", 5)],
        [("wall", 6, BOUNCE), ("gap", 7), ("strip", 6, SPIKES)],
    ],
    "b": [  # darts
        [("dart_ahead",)],
        [("dart_above",)],
        [("gap", 5), ("dart_ahead",)],
        [("dart_above",), ("wall", 3)],
        [("dart_ahead",), ("dart_above",)],
        [("strip", 5, SPIKES), ("dart_ahead",)],
        [("dart_above",), ("gap", 6)],
        [("wall", 4), ("dart_ahead",)],
        [("dart_above",), ("dart_above",), ("wall", 3)],
        [("gap", 6), ("dart_ahead",), ("strip", 5, LAVA)],
        [("dart_ahead",), ("wall", 5)],
        [("dart_above",), ("gap", 7), ("dart_ahead",)],
        [("wall", 4), ("dart_above",), ("strip", 6, ACID)],
        [("dart_ahead",), ("dart_above",), ("gap", 6), ("dart_ahead",)],
        [("wall", 5), ("dart_above",), ("strip", 6, SPIKES), ("dart_ahead",)],
    ],
    "c": [  # lasers and saws
        [("laser_pit",)],
        [("saw",), ("gap", 5)],
        [("laser_pit",), ("wall", 3)],
        [("saw",), ("wall", 4)],
        [("gap", 6), ("laser_pit",)],
        [("laser_pit",), ("saw",)],
        [("strip", 5, SPIKES), ("laser_pit",)],
        [("saw",), ("dart_ahead",), ("gap", 5)],
        [("laser_pit",), ("laser_pit",)],
        [("wall", 5), ("saw",)],
        [("laser_pit",), ("gap", 6), ("saw",)],
        [("dart_above",), ("laser_pit",), ("wall", 4)],
        [("saw",), ("strip", 6, LAVA), ("laser_pit",)],
        [("laser_pit",), ("wall", 5), ("dart_ahead",)],
        [("saw",), ("laser_pit",), ("gap", 7), ("laser_pit",)],
    ],
    "d": [  # pistons and switches
        [("piston",)],
        [("pressure", 4)],
        [("toggle",)],
        [("piston",), ("gap", 5)],
        [("pressure", 5)],
        [("toggle",), ("wall", 3)],
        [("piston",), ("piston",), ("strip", 5, SPIKES)],
        [("pressure", 4), ("dart_ahead",)],
        [("toggle",), ("laser_pit",)],
        [("piston",), ("pressure", 5)],
        [("gap", 6), ("toggle",), ("piston",)],
        [("pressure", 5), ("saw",), ("wall", 4)],
        [("toggle",), ("dart_above",), ("piston",), ("gap", 5)],
        [("laser_pit",), ("pressure", 5), ("toggle",)],
        [("piston",), ("toggle",), ("wall", 5), ("pressure", 5)],
    ],
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../assets/levels")
    os.makedirs(out, exist_ok=True)
    bad = 0
    for letter, levels in W.items():
        for i, layout in enumerate(levels, start=1):
            name = f"{letter}{i:02d}.{letter}lv"
            spec = {"layout": layout}
            if name == "a01.alv":
                spec["extra"] = [(6, WALK - 1, TARGET)]  # the first tutorial points here
            lv = build(spec)
            if not simulate(lv.cells, lv.solution, generous=False):
                print(f"{name}: reference solution does not reach the door"); bad += 1
            if lv.solution and simulate(lv.cells, [], generous=True):
                print(f"{name}: solvable without placing a block"); bad += 1
            spare = 0 if letter == "a" and i <= 4 else 1 + (i - 1) // 5
            with open(os.path.join(out, name), "w", newline="\n") as f:
                f.write(text(name, lv, spare))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
