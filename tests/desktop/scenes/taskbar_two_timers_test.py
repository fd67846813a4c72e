#!/usr/bin/python3
"""Timers that share one taskbar entry: real timers on one display and one private session
bus, with a stand-in task manager (LauncherEntry listener) recording what the entry is
told, while another window has the focus.

A 3-second egg and a 10-second egg count side by side: the entry shows the progress of the
3-second one, which ends first, and none of the other's. Its unattended completion turns
the entry urgent, and the 10-second one's steps keep the urgency. That one is killed
(SIGKILL): within 2 s the entry shows the first timer's state alone. A third timer starts
a 7-second egg, and the first timer's window is closed: within 2 s the entry shows the
third timer's progress without the urgency it left behind; closed in turn, the last timer
clears the entry. Each timer keeps its own notification and suspend inhibition."""

import os
import signal
import subprocess
import sys
import time

# The shared helpers live in tests/lib.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

from desktop_session import CB3, Session, check, run, wait_for

CB7 = (192, 284)
CB10 = (304, 284)
# What the bus and the timers may take to pass on a timer's end, on a loaded machine.
GONE_WITHIN_S = 2.0


def state(update):
    p = update["properties"]
    return (round(p["progress"]["value"], 6), p["progress-visible"]["value"], p["urgent"]["value"])


def steps(seconds):
    """The progress values a countdown of `seconds` can show."""
    return {round(k / seconds, 6) for k in range(seconds + 1)}


class Timers:
    def __init__(self, desktop, close_window):
        self.desktop = desktop
        self.close_window = close_window

    def start(self, name):
        return self.desktop.start_timer(name)

    def click(self, window, point):
        self.desktop.click_window(window, point)

    def close(self, window):
        subprocess.run([self.close_window, window], env=self.desktop.env, check=True, timeout=10)

    def updates(self, after=0.0):
        return self.desktop.updates(after)

    def wait(self, what, after, where, seconds=10.0):
        """The first update after `after` whose state satisfies `where`."""
        return wait_for(what, lambda: next((u for u in self.updates(after) if where(state(u))),
                                           None), seconds)


def test(minutka, close_window):
    with Session(minutka) as desktop:
        timers = Timers(desktop, close_window)
        first, first_window = desktop.app, desktop.window
        second, second_window = timers.start("second")

        desktop.activate(second_window)
        check(timers.updates() == [], "timers that only met told the entry something")
        began = time.monotonic()
        timers.click(first_window, CB3)
        timers.click(second_window, CB10)
        desktop.activate(desktop.other)

        # Until the 3-second egg completes, only its progress shows.
        done = timers.wait("the first completion", began, lambda s: s[2])
        running = [state(u) for u in timers.updates(began) if u["t"] < done["t"]]
        check(running and all(s[1] and not s[2] for s in running), f"while counting {running}")
        progress = [s[0] for s in running]
        check(set(progress) <= steps(3) and progress == sorted(progress),
              f"progress of the egg that ends first {progress}")

        # Unattended, it makes the entry urgent; the other's progress shows, and its steps
        # keep the urgency.
        check(state(done)[1] and state(done)[0] in steps(10), f"at the completion {state(done)}")
        later = wait_for("two of the second timer's steps",
                         lambda: (lambda u: u if len(u) >= 2 else None)(timers.updates(done["t"])))
        later = [state(u) for u in later]
        check(all(s[1] and s[2] and s[0] in steps(10) for s in later), f"after it {later}")
        check([s[0] for s in later] == sorted({s[0] for s in later}), f"steps {later}")

        # The second timer killed while counting: the entry shows the first alone.
        killed = time.monotonic()
        second.send_signal(signal.SIGKILL)
        alone = timers.wait("the first timer's state alone", killed, lambda s: not s[1])
        check(state(alone) == (1.0, False, True), f"after the kill {state(alone)}")
        check(alone["t"] - killed < GONE_WITHIN_S, f"took {alone['t'] - killed:.2f} s")

        # Each timer keeps its own notification and suspend inhibition.
        notes = desktop.received("notifications", "Notify")
        check(len(notes) == 1, f"notifications {notes}")
        check(len(desktop.received("portal", "Inhibit")) == 2, "not one inhibition per timer")

        # A third timer counts; the first, which sends for both, is closed.
        third, third_window = timers.start("third")
        joined = time.monotonic()
        timers.click(third_window, CB7)
        desktop.activate(desktop.other)
        timers.wait("the third timer's progress beside the urgency", joined,
                    lambda s: s[1] and s[2] and s[0] in steps(7))
        closed_first = time.monotonic()
        # The first timer leads: the third never sent its own state to the entry.
        beside = [state(u) for u in timers.updates(joined)]
        check(all(s[2] for s in beside), f"beside the urgency {beside}")
        timers.close(first_window)
        wait_for("the first timer to end", lambda: first.poll() is not None, 5)
        check(first.returncode == 0, f"the first timer ended with {first.returncode}")
        own = timers.wait("the third timer's state alone", closed_first, lambda s: not s[2])
        check(own["t"] - closed_first < GONE_WITHIN_S, f"took {own['t'] - closed_first:.2f} s")
        check(state(own)[1] and state(own)[0] in steps(7), f"after the close {state(own)}")
        # Unattended, it ends urgent like a timer alone.
        end = timers.wait("the third completion", own["t"], lambda s: s[2], 12)
        check(state(end) == (1.0, False, True), f"third completion {state(end)}")
        check(third.poll() is None, "the third timer ended")
        # The last timer, closed, clears the entry.
        closed = time.monotonic()
        timers.close(third_window)
        wait_for("the third timer to end", lambda: third.poll() is not None, 5)
        cleared = timers.wait("the entry cleared", closed, lambda s: not s[2])
        check(state(cleared) == (0.0, False, False), f"after the last close {state(cleared)}")
        print(f"the dock heard of the kill after {alone['t'] - killed:.3f} s, of the close "
              f"after {own['t'] - closed_first:.3f} s, of the last close after "
              f"{cleared['t'] - closed:.3f} s")
        for update in timers.updates():
            check(update["app_uri"] == f"application://{os.environ['MINUTKA_APP_ID']}.desktop",
                  f"uri {update['app_uri']}")


run(lambda minutka: test(minutka, sys.argv[2]))
