#!/usr/bin/python3
"""The ring and the notification, under openbox with the stand-in notification service and
a private PulseAudio with a null sink: each completion while another window has the focus
rings and sends a notification that offers its default action and asks the service to
play no sound of its own. Closing the notification, clicking it, and activating the window
each silence the ring within half a second; clicking it also makes the timer's window the
active one. Each silence is timed from where the cause happened (the stand-in's record
of the close or the click, the window manager's change of the active window, read with
`xprop -spy`) to the sound server's report that the last stroke ended (`pactl
subscribe`), each stamped as it comes."""

import os
import sys
import time

# The shared helpers live in tests/lib.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

from desktop_session import CB3, START, Session, check, run, wait_for
from sound_server import SoundServer
from stamped_lines import StampedLines

SILENCE_LIMIT_S = 0.5


class Sound(SoundServer):
    """The shared private PulseAudio, with its events stamped as they come."""

    def __init__(self, desktop):
        super().__init__(desktop)
        self.events = StampedLines(["pactl", "subscribe"], self.env)
        desktop.processes.append(self.events.process)
        # The server reports each new client, the pactl below among them.
        wait_for("pactl subscribe to listen", lambda: self.pactl("info") is not None and any(
            "on client" in line for _, line in self.events.since()))

    def silenced_after(self, started, asked=None):
        """Seconds from `started` (time.monotonic()) to the end of the last sink input that
        ended after `asked` (by default `started`), once none is left."""
        def ended():
            removed = [t for t, line in self.events.since(started if asked is None else asked)
                       if "'remove' on sink-input" in line]
            return removed[-1] if removed and not self.inputs() else None
        return wait_for("the ring to fall silent", ended, 5) - started


def complete_elsewhere(desktop, sound, point, count, what):
    desktop.activate(desktop.window)
    desktop.click(point)
    desktop.activate(desktop.other)
    notes = desktop.wait_received(f"the notification of {what}", "notifications", "Notify", count)
    sound.wait_ringing(what)
    return notes[-1]


def active_since(active, start, window):
    """When the window manager made `window` the active one, after `start`."""
    def reported():
        for stamp, line in active.since(start):
            _, _, number = line.partition("# ")
            if number and int(number.split(",")[0], 16) == int(window):
                return stamp
        return None
    return wait_for("xprop -spy to report the activation", reported, 5)


def test(minutka):
    with Session(minutka) as desktop:
        sound = Sound(desktop)
        active = StampedLines(["xprop", "-root", "-spy", "_NET_ACTIVE_WINDOW"], desktop.env)
        desktop.processes.append(active.process)

        # Closed by the person: silenced, and the window stays where it is.
        note = complete_elsewhere(desktop, sound, CB3, 1, "the first completion")
        check(note["actions"] == ["default", "Zobrazit minutku"], f"actions {note['actions']}")
        check(note["hints"].get("suppress-sound") == {"type": "Boolean", "value": True},
              f"suppress-sound hint {note['hints'].get('suppress-sound')}")
        check(note["hints"].get("urgency") == {"type": "Byte", "value": 2}, "urgency hint lost")
        desktop.stand_in("Dismiss", note["id"])
        [dismissed] = desktop.wait_received("the close", "notifications", "Dismiss", 1)
        took = sound.silenced_after(dismissed["t"])
        check(took <= SILENCE_LIMIT_S, f"closing the notification silenced it after {took:.3f} s")
        check(desktop.active_window() == int(desktop.other), "closing it activated the timer")
        print(f"notification closed: silent after {took * 1000:.0f} ms")

        # Clicked: silenced, and the timer's window becomes the active one.
        note = complete_elsewhere(desktop, sound, START, 2, "the second completion")
        desktop.stand_in("Invoke", note["id"], "default", "")
        [invoked] = desktop.wait_received("the click", "notifications", "Invoke", 1)
        started = invoked["t"]
        took = sound.silenced_after(started)
        check(took <= SILENCE_LIMIT_S, f"clicking the notification silenced it after {took:.3f} s")
        wait_for("the timer's window to become the active one",
                 lambda: desktop.active_window() == int(desktop.window), 5)
        print(f"notification clicked: silent after {took * 1000:.0f} ms, the timer's window "
              f"active after {(time.monotonic() - started) * 1000:.0f} ms")

        # The window activated: silenced.
        complete_elsewhere(desktop, sound, START, 3, "the third completion")
        asked = time.monotonic()
        desktop.activate(desktop.window)
        # The window manager gives the focus before it tells of it: the ring may end first.
        started = active_since(active, asked, desktop.window)
        took = sound.silenced_after(started, asked)
        check(took <= SILENCE_LIMIT_S, f"activating the window silenced it after {took:.3f} s")
        print(f"window activated: silent after {took * 1000:.0f} ms")
        check(desktop.app_log() == "", f"the program printed: {desktop.app_log()}")


run(test)
