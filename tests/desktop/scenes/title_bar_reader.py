#!/usr/bin/python3
"""title_bar_reader.py: the window's own title bar as a screen reader meets it.

Run on the session bus where the accessibility bus runs, with the program started with
Qt's accessibility on. Waits for the program's frame, named by the window's caption, finds
in it the title bar's buttons, push buttons named "Minimalizovat" and "Zavřít", and
presses "Zavřít". Exits 1 on the first difference, with the tree it found.
"""

import sys
import time

import pyatspi
from gi.repository import GLib

CAPTION = "minutka pro vaření vajíček i jiných pokrmů"
BUTTONS = ["Minimalizovat", "Zavřít"]


def fail(message, tree=None):
    print(f"title_bar_reader: {message}", file=sys.stderr)
    for line in tree or []:
        print(f"  {line}", file=sys.stderr)
    sys.exit(1)


def find_frame():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "minutka" and app.childCount > 0:
            return app[0]
    return None


def walk(accessible, depth=0):
    """Every object below ACCESSIBLE, with its depth."""
    for child in accessible:
        if child is not None:
            yield child, depth
            yield from walk(child, depth + 1)


def main():
    end = time.monotonic() + 20
    frame = None
    while frame is None:
        try:
            frame = find_frame()
        except GLib.Error:
            frame = None
        if frame is None:
            if time.monotonic() >= end:
                fail("the program never showed a window on the accessibility bus")
            time.sleep(0.1)

    tree = [f"{'  ' * depth}{child.getRoleName()} {child.name!r}" for child, depth in walk(frame)]
    if frame.getRole() != pyatspi.ROLE_FRAME or frame.name != CAPTION:
        fail(f"the window is a {frame.getRoleName()} named {frame.name!r}", tree)
    frames = [child for child, _ in walk(frame) if child.getRole() == pyatspi.ROLE_FRAME]
    if frames:
        fail("a frame inside the frame", tree)
    buttons = {child.name: child for child, _ in walk(frame)
               if child.getRole() == pyatspi.ROLE_PUSH_BUTTON and child.name in BUTTONS}
    missing = [name for name in BUTTONS if name not in buttons]
    if missing:
        fail(f"no push button named {', '.join(missing)}", tree)

    actions = buttons["Zavřít"].queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if "Press" not in names:
        fail(f"'Zavřít' offers {names}, not Press", tree)
    actions.doAction(names.index("Press"))
    print("title_bar_reader: a frame named by the caption, its buttons named; Zavřít pressed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
