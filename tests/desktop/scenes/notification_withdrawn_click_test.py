#!/usr/bin/python3
"""A click on a notification that is gone takes nothing, under openbox with a stand-in
notification service, while another window has the focus. The first completion's
notification is withdrawn when the timer's window is activated; then, with the other
window active again, the service sends ActionInvoked(id, "default") for it 20,000 times,
and the timer's window is neither raised nor activated. A second completion's
notification, clicked once by the service after all of that, does bring the window
forward: so the program had heard the flood before."""

import os
import subprocess
import sys
import time

# The shared helpers live in tests/lib.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

from desktop_session import CB3, Session, check, run, wait_for
from stamped_lines import StampedLines

CB7 = (192, 284)
REPEATS = 20_000


def active_windows(spy, since):
    """[(time, window)] the root window announced as active since `since`."""
    changes = []
    for stamp, line in spy.since(since):
        try:
            changes.append((stamp, int(line.split("#")[1].split(",")[0], 16)))
        except (IndexError, ValueError):
            pass
    return changes


def test(minutka):
    with Session(minutka) as desktop:
        desktop.activate(desktop.window)
        desktop.click(CB3)
        desktop.activate(desktop.other)
        [first] = desktop.wait_received("the first notification", "notifications", "Notify", 1)
        desktop.activate(desktop.window)
        desktop.wait_received("the first notification withdrawn", "notifications",
                              "CloseNotification", 1)

        desktop.click(CB7)  # a second completion, after the flood
        desktop.activate(desktop.other)
        spy = StampedLines(["xprop", "-root", "-spy", "_NET_ACTIVE_WINDOW"], desktop.env)
        desktop.processes.append(spy.process)
        wait_for("the spy's first line", lambda: spy.since(0))
        flood = time.monotonic()
        subprocess.run(["gdbus", "call", "--session", "--timeout", "60", "--dest",
                        "org.freedesktop.Notifications", "--object-path",
                        "/org/freedesktop/Notifications", "--method",
                        "invalid.minutka.StandIn.Repeat", str(first["id"]), "default",
                        str(REPEATS)], env=desktop.env, check=True, timeout=70,
                       capture_output=True)

        def taken(until):
            return [t for t, window in active_windows(spy, flood)
                    if window == int(desktop.window) and t < until]

        def second_notification():
            # An activation meanwhile would also keep the second completion from notifying.
            check(not taken(float("inf")),
                  f"the window was activated by a notification that was gone, at {taken(1e9)}")
            notes = desktop.received("notifications", "Notify")
            return notes[1] if len(notes) > 1 else None
        second = wait_for("the second notification", second_notification, 20)
        desktop.stand_in("Invoke", second["id"], "default", "")
        [invoked] = desktop.received("notifications", "Invoke")
        wait_for("the clicked notification's window to become active",
                 lambda: desktop.active_window() == int(desktop.window))
        check(not taken(invoked["t"]),
              f"the window was activated by a notification that was gone, at {taken(invoked['t'])}")
        check(len(desktop.received("notifications", "Notify")) == 2, "a third notification")


run(test)
