#!/usr/bin/python3
"""What the window asks of the window manager, read with xprop under openbox: a window of
fixed size offers no maximise in its _MOTIF_WM_HINTS, neither as a function nor as a
button, and keeps its title, minimise and close; openbox then lists closing and minimising
among the actions it allows, and no maximising, and the window takes the close request
(WM_DELETE_WINDOW)."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

from desktop_session import Session, check, run  # noqa: E402

# _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
HINTS_FUNCTIONS, HINTS_DECORATIONS = 0x1, 0x2
FUNCTION_ALL, FUNCTION_MINIMISE, FUNCTION_MAXIMISE, FUNCTION_CLOSE = 0x1, 0x8, 0x10, 0x20
DECORATION_ALL, DECORATION_TITLE, DECORATION_MINIMISE, DECORATION_MAXIMISE = 0x1, 0x8, 0x20, 0x40


def property_of(desktop, name):
    text = desktop.x(["xprop", "-id", desktop.window, name])
    # "NAME(TYPE) = values", or for the protocols "NAME(ATOM): protocols  values".
    check(text.startswith(name + "(") and ("=" in text or ":" in text),
          f"the window has no {name}: {text!r}")
    return text.split("=", 1)[1] if "=" in text else text.split(":", 1)[1]


def test(minutka):
    with Session(minutka, services=False) as desktop:
        hints = [int(value, 16) for value in property_of(desktop, "_MOTIF_WM_HINTS").split(",")]
        flags, functions, decorations = hints[:3]
        described = f"_MOTIF_WM_HINTS {', '.join(hex(h) for h in hints)}"
        check(flags & HINTS_FUNCTIONS and flags & HINTS_DECORATIONS,
              f"{described}: the functions and decorations are not given")
        check(not functions & (FUNCTION_ALL | FUNCTION_MAXIMISE), f"{described}: offers maximise")
        check(functions & FUNCTION_MINIMISE and functions & FUNCTION_CLOSE,
              f"{described}: no minimise or close")
        check(not decorations & (DECORATION_ALL | DECORATION_MAXIMISE),
              f"{described}: asks for a maximise button")
        check(decorations & DECORATION_TITLE and decorations & DECORATION_MINIMISE,
              f"{described}: no title bar or minimise button")

        allowed = property_of(desktop, "_NET_WM_ALLOWED_ACTIONS")
        for action in ("_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE"):
            check(action in allowed, f"openbox does not allow {action}: {allowed}")
        check("MAXIMIZE" not in allowed, f"openbox allows maximising: {allowed}")
        protocols = property_of(desktop, "WM_PROTOCOLS")
        check("WM_DELETE_WINDOW" in protocols, f"the window takes no close request: {protocols}")


run(test)
