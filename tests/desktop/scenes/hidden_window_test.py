#!/usr/bin/python3
"""Two timers side by side under openbox on a private session bus, one of them hidden in
turn: minimised it stops waking while the other wakes each second; restored, its clock
reads as the other's in the same second; a screen-saver signal from a program that does
not own org.gnome.ScreenSaver changes nothing, the owner's stops both clocks and its end
starts them again, drawing nothing meanwhile, and so does the X server's own screen saver
(`xset s activate`); an egg ending while the timer is minimised sends its notification on
the countdown's own last second."""

import os
import subprocess
import sys
import time

# The shared helpers live in tests/lib.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

from desktop_session import CB3, Session, check, run, wait_for

# The clock label lbcas in the client area.
CLOCK_SIZE = "193x33"
CLOCK_AT = (32, 24)
# Long enough to tell one wake a second from none on a busy machine.
MEASURE_S = 4


def wakes(pid):
    """Voluntary context switches of all the process's threads so far."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status", encoding="utf-8") as status:
                for line in status:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except OSError:
            pass  # a thread that ended meanwhile
    return total


def wakes_over(seconds, *processes):
    before = [wakes(p.pid) for p in processes]
    time.sleep(seconds)  # a rate needs a span; nothing is waited for here
    return [wakes(p.pid) - b for p, b in zip(processes, before)]


def test(minutka):
    with Session(minutka, stand_in_args=("--screen-saver",)) as desktop:
        hidden, hidden_window = desktop.app, desktop.window
        seen = desktop._spawn([minutka], "seen")

        def seen_window_shown():
            for line in desktop.x(["wmctrl", "-lp"]).splitlines():
                window, _, pid, *_ = line.split()
                if int(pid) == seen.pid:
                    return str(int(window, 16))
            return None
        seen_window = wait_for("the second timer's window", seen_window_shown, 30)
        # Side by side, neither over the other's clock.
        for window, place in ((hidden_window, ("0", "0")), (seen_window, ("415", "420"))):
            desktop.x(["xdotool", "windowmove", "--sync", window, *place])

        def minimised():
            return "_NET_WM_STATE_HIDDEN" in desktop.wm_state(hidden_window)

        def clock(window):
            """The clock label as the screen shows it (a picture of the window alone can
            come back blank)."""
            place = desktop.x(["xwininfo", "-id", window])
            at = [int(line.split(":")[1]) for line in place.splitlines()
                  if "Absolute upper-left" in line]
            crop = f"{CLOCK_SIZE}+{at[0] + CLOCK_AT[0]}+{at[1] + CLOCK_AT[1]}"
            return subprocess.run(["import", "-window", "root", "-crop", crop, "rgb:-"],
                                  env=desktop.env, capture_output=True, check=True).stdout

        def pictures_in_one_second():
            """The two clocks' pictures and the wall second they were both taken in."""
            while True:
                second = int(time.time())
                first, other = clock(hidden_window), clock(seen_window)
                if int(time.time()) == second:
                    return first, other, second

        def clocks_agree():
            """Both clocks read alike, taken within one wall-clock second, clear of its turn
            (each draws within a few ms of it)."""
            wait_for("a quiet part of the second", lambda: 0.15 < time.time() % 1 < 0.5)
            first, other, _ = pictures_in_one_second()
            return first == other

        def restored_at_once():
            """Restored early in a second, the window's clock reads as the other's before
            that second is over: it needs no tick of its own second to catch up."""
            wait_for("the start of a second", lambda: 0.05 < time.time() % 1 < 0.3)
            restored = int(time.time())
            desktop.activate(hidden_window)
            wait_for("the restored window", lambda: not minimised())
            while True:
                first, other, second = pictures_in_one_second()
                if second != restored:
                    return False
                if first == other:
                    return True

        # Minimised and idle: no wake for a clock nobody sees.
        wait_for("both clocks", clocks_agree)
        subprocess.run(["xdotool", "windowminimize", "--sync", hidden_window], env=desktop.env,
                       check=True, timeout=10)
        wait_for("the minimised window", minimised)
        hidden_wakes, seen_wakes = wakes_over(MEASURE_S, hidden, seen)
        check(seen_wakes >= MEASURE_S - 1, f"the visible timer woke {seen_wakes} times")
        check(hidden_wakes <= 1, f"the minimised timer woke {hidden_wakes} times in {MEASURE_S} s")

        # Restored, it shows the time at once.
        check(restored_at_once(), "the restored clock fell behind the visible one")

        # The screen saver, said by a program that does not own the name: ignored.
        subprocess.run(["gdbus", "emit", "--session", "--object-path", "/org/gnome/ScreenSaver",
                        "--signal", "org.gnome.ScreenSaver.ActiveChanged", "true"],
                       env=desktop.env, check=True, timeout=10, capture_output=True)
        sent, before = int(time.time()), clock(hidden_window)
        wait_for("two seconds more", lambda: time.time() >= sent + 2)
        check(clock(hidden_window) != before and clocks_agree(),
              "a spoofed screen saver stopped the clocks")

        # Said by its owner: both timers rest, and wake again when it ends.
        def screen_saver(active):
            subprocess.run(["gdbus", "call", "--session", "--dest", "org.gnome.ScreenSaver",
                            "--object-path", "/org/gnome/ScreenSaver", "--method",
                            "invalid.minutka.StandIn.SetActive", active],
                           env=desktop.env, check=True, timeout=10, capture_output=True)
        screen_saver("true")
        wait_for("the owner's word", lambda: desktop.received("screensaver", "SetActive"))
        under = clock(hidden_window)
        hidden_wakes, seen_wakes = wakes_over(MEASURE_S, hidden, seen)
        check(clock(hidden_window) == under, "the clock was drawn under the screen saver")
        check(hidden_wakes <= 1 and seen_wakes <= 1,
              f"under the screen saver the timers woke {hidden_wakes} and {seen_wakes} times")
        screen_saver("false")
        wait_for("both clocks again", clocks_agree)

        # The X server's own screen saver, as idle blanking starts it: both rest again.
        def xset(*arguments):
            subprocess.run(["xset", "s", *arguments], env=desktop.env, check=True, timeout=10)
        xset("activate")
        under = clock(hidden_window)
        hidden_wakes, seen_wakes = wakes_over(MEASURE_S, hidden, seen)
        check(clock(hidden_window) == under, "the clock was drawn under the X screen saver")
        check(hidden_wakes <= 1 and seen_wakes <= 1,
              f"under the X screen saver the timers woke {hidden_wakes} and {seen_wakes} times")
        xset("reset")
        wait_for("both clocks after the X screen saver", clocks_agree)

        # An egg ending while the timer is minimised: its notification on its last second.
        before = time.time()
        desktop.click(CB3)
        after = time.time()
        subprocess.run(["xdotool", "windowminimize", "--sync", hidden_window], env=desktop.env,
                       check=True, timeout=10)
        wait_for("the minimised window", minimised)
        check(time.time() < int(before) + 3, "minimised too late for the test")
        notify = desktop.wait_received("the notification", "notifications", "Notify", 1)[0]
        notified = notify["t"] + (time.time() - time.monotonic())
        # The countdown ends 3 s after the start of the wall second it started in.
        earliest, latest = int(before) + 3, int(after) + 3
        check(earliest - 0.05 <= notified <= latest + 0.75,
              f"notified at {notified % 60:.3f} s past the minute, the end at "
              f"{earliest % 60}..{latest % 60}")
        check(minimised(), "the window came up by itself")
        wait_for("the call for attention", desktop.demands_attention)


if __name__ == "__main__":
    run(test)
