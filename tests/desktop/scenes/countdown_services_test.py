#!/usr/bin/python3
"""A 5-second countdown finishing while another window has the focus, with a stand-in
task manager (LauncherEntry listener) and a stand-in desktop portal: the taskbar entry's
progress grows from 0 in messages at least a second apart, the completion turns it
urgent, activating the window clears it, and a STOP clears it too; a countdown that
completes in the active window leaves the entry plain. Each countdown inhibits suspend
(never the screen saver) once, and releases it at its completion or STOP, also when the
STOP comes before the portal has answered."""

import os
import sys
import time

# The shared helpers live in tests/lib.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

from desktop_session import APP_ID, SECONDS_UP, START, STOP, Session, check, run, wait_for

# Long enough that a STOP clicked once the third countdown asked comes before the answer.
INHIBIT_REPLY_DELAY_MS = 3000
SUSPEND = 4


def state(update):
    p = update["properties"]
    return (p["progress"]["value"], p["progress-visible"]["value"], p["urgent"]["value"])


def check_update_format(update):
    check(update["signature"] == "sa{sv}", f"signature {update['signature']}")
    check(update["path"].startswith("/com/canonical/unity/launcherentry/"), f"path {update['path']}")
    check(update["app_uri"] == f"application://{APP_ID}.desktop", f"uri {update['app_uri']}")
    types = {name: value["type"] for name, value in update["properties"].items()}
    check(types == {"progress": "Double", "progress-visible": "Boolean", "urgent": "Boolean"},
          f"properties {types}")


def test(minutka):
    with Session(minutka, inhibit_delay=INHIBIT_REPLY_DELAY_MS) as desktop:
        desktop.activate(desktop.window)
        desktop.click(SECONDS_UP, times=5)
        check(desktop.received("launcher") == [] and desktop.received("portal") == [],
              "services told something before any countdown")
        desktop.click(START)
        desktop.activate(desktop.other)

        # One countdown of 5 s, to its completion.
        updates = desktop.wait_received("the urgent taskbar entry", "launcher", "Update", 1, 12,
                                        where=lambda u: state(u)[2])
        updates = desktop.received("launcher", "Update")
        for update in updates:
            check_update_format(update)
        states = [state(u) for u in updates]
        *running, done = states
        # Urgent with the progress hidden; its value says the whole time has gone.
        check(done == (1.0, False, True), f"completion shows {done}")
        check([s[1:] for s in running] == [(True, False)] * len(running), f"running {states}")
        # The label turns once a second, the first time less than a second after the
        # start's message, too soon for a step: the bar moves from the second turn on (or
        # the third, where the first came in the start's own second), a fifth at a time.
        progress = [round(s[0], 6) for s in running]
        check(progress in ([0.0, 0.4, 0.6, 0.8], [0.0, 0.6, 0.8]), f"progress {progress}")
        # The first step comes a second or more after the start's message, and each after
        # it on the label's next turn: step k a whole k seconds after the first, judged by
        # that offset rather than the gap to the one before, so that one message a loaded
        # machine delivered late leaves the next on time. The margins are for the stand-in's
        # late stamps; a step every two seconds, or two in one second, is still caught.
        first_gap = updates[1]["t"] - updates[0]["t"]
        offsets = [u["t"] - updates[1]["t"] for u in updates[1:-1]]
        check(0.9 <= first_gap < 2.3 and
              all(-0.1 <= offset - k < 0.6 for k, offset in enumerate(offsets)),
              f"first step {first_gap:.3f} s after the start, steps at {offsets} s after it")

        [inhibit] = desktop.received("portal", "Inhibit")
        check(inhibit["flags"] == SUSPEND, f"flags {inhibit['flags']}")
        check(inhibit["options"].get("reason", {}).get("type") == "String", f"options {inhibit['options']}")
        check(inhibit["t"] < updates[1]["t"], "inhibited only after the countdown began")
        [release] = desktop.wait_received("the inhibition released", "portal", "Close", 1, 5)
        check(release["handle"] == inhibit["handle"], f"closed {release['handle']}")
        check(abs(release["t"] - updates[-1]["t"]) < 0.5, "released long before or after the end")

        desktop.activate(desktop.window)
        cleared = desktop.wait_received("the entry cleared on activation", "launcher", "Update",
                                        len(updates) + 1)[-1]
        check(state(cleared) == (0.0, False, False), f"after activation {state(cleared)}")

        # A second countdown, watched in the window itself, stopped after two seconds.
        desktop.click(START)
        seen = len(desktop.received("launcher", "Update"))
        desktop.wait_received("the second countdown's progress", "launcher", "Update", seen + 2)
        desktop.click(STOP)
        stopped = desktop.wait_received("the entry cleared by STOP", "launcher", "Update", 1,
                                        where=lambda u: u["t"] > cleared["t"] and not state(u)[1])
        check(state(stopped[0]) == (0.0, False, False), f"after STOP {state(stopped[0])}")
        [_, second] = desktop.received("portal", "Inhibit")
        [_, released] = desktop.wait_received("the second inhibition released", "portal", "Close", 2)
        check(released["handle"] == second["handle"], f"closed {released['handle']}")

        # A STOP before the portal answers: the handle is closed once it arrives.
        desktop.click(START)
        desktop.wait_received("the third inhibition", "portal", "Inhibit", 3)
        desktop.click(STOP)
        stopped_at = time.monotonic()
        [_, _, third] = desktop.received("portal", "Inhibit")
        check(stopped_at < third["t"] + INHIBIT_REPLY_DELAY_MS / 1000,
              "STOP came only after the portal answered")
        [_, _, late] = desktop.wait_received("the third inhibition released", "portal", "Close", 3)
        check(late["handle"] == third["handle"], f"closed {late['handle']}")
        check(len(desktop.received("portal", "Inhibit")) == 3, "inhibited with no countdown")

        # A countdown watched to its completion in the active window: plain at the end,
        # with no urgency that no activation would come to clear.
        wait_for("the entry cleared by the third STOP",
                 lambda: not state(desktop.received("launcher", "Update")[-1])[1])
        watched_from = time.monotonic()
        desktop.click(START)
        desktop.wait_received("the watched countdown's completion", "launcher", "Update", 1, 12,
                              where=lambda u: u["t"] > watched_from and not state(u)[1])
        watched = [state(u) for u in desktop.received("launcher", "Update")
                   if u["t"] > watched_from]
        check(watched[-1] == (0.0, False, False) and not any(s[2] for s in watched),
              f"the watched countdown showed {watched}")
        check(desktop.active_window() == int(desktop.window), "the window lost the focus")
        check(desktop.app_log() == "", f"the program printed: {desktop.app_log()}")


run(test)
