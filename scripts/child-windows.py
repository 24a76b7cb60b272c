#!/usr/bin/env python3
"""Reads a screenshot of the frame (its X window: menu bar and client area) and tells
whether the child windows lie whole inside the client area.

    child-windows.py PICTURE

A child window is outlined on its right and bottom by a line of the style's dark grey
(a lighter one beside an inactive caption);
the client area around the windows is the area's grey. A window cut by the edge of the
client area leaves rows whose last pixel before the edge, or columns whose lowest pixel,
is something else: its border or its picture. Prints

    cut ROWS COLUMNS gap GAP

with the rows and columns (below the menu bar) whose right or lower end is not an
outline, and GAP the rows at the bottom that no window reaches. Needs ImageMagick."""

import subprocess
import sys

OUTLINES = ((114, 114, 114), (155, 155, 155))
AREA = (159, 159, 159)


def main():
    picture = sys.argv[1]
    size = subprocess.run(["identify", "-format", "%w %h", picture], capture_output=True, text=True, check=True)
    width, height = (int(v) for v in size.stdout.split())
    raw = subprocess.run(["convert", picture, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout

    def pixel(x, y):
        i = 3 * (y * width + x)
        return tuple(raw[i:i + 3])

    # The client area starts below the menu bar, at the first row whose left end is a
    # window's outline or the area; its first rows are the windows' rounded tops.
    top = next(y for y in range(height) if pixel(0, y) in OUTLINES + (AREA,)) + 3
    rows = 0
    for y in range(top, height):
        last = next((pixel(x, y) for x in range(width - 1, -1, -1) if pixel(x, y) != AREA), None)
        if last is not None and last not in OUTLINES:
            rows += 1
    columns = 0
    for x in range(3, width - 3):
        low = next((pixel(x, y) for y in range(height - 1, top - 1, -1) if pixel(x, y) != AREA), None)
        if low is not None and low not in OUTLINES:
            columns += 1
    gap = 0
    while gap < height - top and all(pixel(x, height - 1 - gap) == AREA for x in range(width)):
        gap += 1
    print(f"cut {rows} {columns} gap {gap}")


if __name__ == "__main__":
    main()
