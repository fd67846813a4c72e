#!/usr/bin/python3
"""The notification service as a shared one, under openbox with the stand-in notification
service on a private bus (and a private PulseAudio where the ring is heard):

restart  The service restarts under the timer, and another program's notification there
         gets the number the timer's had. Activating the window closes nothing of it, the
         next completion replaces nothing of it, and its close by the person leaves the
         ring going. Signals with the number as text ("ss") are no click and no close.
late     Notify answered only after 27 s (past Qt D-Bus's default 25 s), and
         GetCapabilities never: the notification still goes out with the completion, a
         withdrawal that came due meanwhile is sent once the number comes, and a click on
         the late one silences the ring and brings the window forward.
closed   The window closed with a notification on screen: CloseNotification is sent and
         the process is gone within a second, also where the service never answers the
         close, or never answers Notify, and as a GNOME, Xfce or KDE session.
logging  No notification service: with QT_LOGGING_RULES="minutka.*=true" the program
         says why on standard error; without, it prints nothing.

Usage: notification_shared_test.py MINUTKA CLOSE_WINDOW SCENE
"""

import os
import subprocess
import sys
import time

# The shared helpers live in tests/lib.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

from desktop_session import CB3, START, Failure, Session, check, wait_for
from private_bus import name_has_owner
from sound_server import SoundServer

NOTIFICATIONS = "org.freedesktop.Notifications"
SILENCE_LIMIT_S = 0.5
# Notify answered later than Qt D-Bus's default timeout of 25 s.
LATE_REPLY_MS = 27_000
EXIT_LIMIT_S = 1.0
# Within this of the ring's next stroke (every 3 s) the ring is heard going on.
NEXT_STROKE_S = 8


def complete_elsewhere(desktop, point, what):
    """A countdown from `point` that completes while the other window has the focus."""
    desktop.activate(desktop.window)
    desktop.click(point)
    desktop.activate(desktop.other)
    count = len(desktop.received("notifications", "Notify")) + 1
    return desktop.wait_received(f"the notification of {what}", "notifications", "Notify",
                                 count)[-1]


def other_program_notifies(desktop):
    """Another program's notification, as any program sends one; returns its number."""
    result = subprocess.run(
        ["gdbus", "call", "--session", "--dest", NOTIFICATIONS, "--object-path",
         "/org/freedesktop/Notifications", "--method", NOTIFICATIONS + ".Notify", "'other-program'",
         "uint32 0", "''", "'Pečivo'", "'upečeno'", "@as []", "@a{sv} {}", "int32 -1"],
        env=desktop.env, check=True, timeout=10, capture_output=True, text=True)
    return int(result.stdout.strip().strip("(),").split()[-1])


def of(instance, entries):
    return [e for e in entries if e.get("instance") == instance]


def ring_goes_on(desktop, sound, since, what):
    """The ring strikes again after `since`, a sink input's index."""
    try:
        return sound.wait_stroke_after(since, what, NEXT_STROKE_S)
    except Failure:
        raise Failure(f"the ring fell silent: {what}") from None


def restart(minutka, close_window):
    with Session(minutka, services=False) as desktop:
        sound = SoundServer(desktop)
        first = desktop.start_stand_in("--only-notifications", name="first-service")
        [ready] = desktop.received("stand-in", "ready")
        note = complete_elsewhere(desktop, CB3, "the first completion")
        check(note["instance"] == ready["instance"], "not sent to the service")
        sound.wait_ringing("the first completion")

        first.terminate()
        first.wait(timeout=10)
        wait_for("the service's name to be free", lambda: not name_has_owner(desktop.env, NOTIFICATIONS))
        desktop.start_stand_in("--only-notifications", name="second-service")
        second = desktop.received("stand-in", "ready")[-1]["instance"]
        theirs = other_program_notifies(desktop)
        check(theirs == note["id"], f"the other program's notification is {theirs}, not {note['id']}")

        # Closed by its person: the timer's ring is none of its business.
        stroke = max(sound.inputs(), default=-1)
        desktop.stand_in("Dismiss", theirs)
        stroke = ring_goes_on(desktop, sound, stroke, "the other program's notification closed")

        # Activating the window withdraws the timer's notification, which went with the
        # first service.
        started = time.monotonic()
        desktop.activate(desktop.window)
        took = sound.silenced_after(started)
        check(took <= SILENCE_LIMIT_S, f"activating the window silenced it after {took:.3f} s")

        # The program's calls reach the service in order: the next Notify comes after any
        # close the activation sent.
        mine = complete_elsewhere(desktop, START, "the second completion")
        check(mine["instance"] == second, "the second notification went elsewhere")
        check(mine["replaces_id"] == 0, f"the second notification replaces {mine['replaces_id']}")
        check(mine["id"] != theirs, "the other program's notification was replaced")
        closes = of(second, desktop.received("notifications", "CloseNotification"))
        check(not closes, f"the restarted service was asked to close {closes}")
        check(of(second, desktop.received("notifications", "GetCapabilities")),
              "the restarted service was not asked for its capabilities")
        stroke = sound.wait_ringing("the second completion")

        # The number as text is no number: neither a click nor a close.
        desktop.stand_in("Emit", "ActionInvoked", mine["id"], "default")
        desktop.stand_in("Emit", "NotificationClosed", mine["id"], "2")
        ring_goes_on(desktop, sound, stroke, "signals with the signature ss")
        check(desktop.active_window() == int(desktop.other), "an ss click raised the window")

        started = time.monotonic()
        desktop.stand_in("Invoke", mine["id"], "default", "")
        took = sound.silenced_after(started)
        check(took <= SILENCE_LIMIT_S, f"clicking the notification silenced it after {took:.3f} s")
        wait_for("the timer's window to become the active one",
                 lambda: desktop.active_window() == int(desktop.window), 5)
        print(f"restarted service: the other program's notification untouched; click "
              f"silent after {took * 1000:.0f} ms")
        check(desktop.app_log() == "", f"the program printed: {desktop.app_log()}")


def late(minutka, close_window):
    delays = f"{LATE_REPLY_MS},{LATE_REPLY_MS}"
    with Session(minutka, notify_delays=delays,
                 stand_in_args=("--capabilities-delay", "-1")) as desktop:
        sound = SoundServer(desktop)
        first = complete_elsewhere(desktop, CB3, "the first completion")
        [asked] = desktop.received("notifications", "GetCapabilities")
        check(first["t"] - asked["t"] < 1.0,
              f"the notification waited {first['t'] - asked['t']:.1f} s for the capabilities")
        check(first["hints"].get("suppress-sound") == {"type": "Boolean", "value": True},
              "the service, which has not said, was not asked to play no sound")
        sound.wait_ringing("the first completion")
        desktop.activate(desktop.window)  # the first is withdrawn before its number came
        sound.silenced_after(time.monotonic())

        second = complete_elsewhere(desktop, START, "the second completion")
        sound.wait_ringing("the second completion")
        seconds = LATE_REPLY_MS / 1000 + 10
        [replied] = desktop.wait_received("the first number", "notifications", "NotifyReplied", 1,
                                          seconds, lambda e: e["id"] == first["id"])
        [closed] = desktop.wait_received("the first notification withdrawn", "notifications",
                                         "CloseNotification", 1, 10,
                                         lambda e: e["id"] == first["id"])
        check(closed["t"] >= replied["t"], "closed before its number was sent")
        [replied] = desktop.wait_received("the second number", "notifications", "NotifyReplied", 1,
                                          seconds, lambda e: e["id"] == second["id"])
        check(replied["t"] - second["t"] >= 25, "the reply came sooner than Qt's default timeout")

        started = time.monotonic()
        desktop.stand_in("Invoke", second["id"], "default", "")
        took = sound.silenced_after(started)
        check(took <= SILENCE_LIMIT_S, f"clicking the late notification silenced it after {took:.3f} s")
        wait_for("the timer's window to become the active one",
                 lambda: desktop.active_window() == int(desktop.window), 5)
        print(f"Notify answered after {replied['t'] - second['t']:.1f} s: the earlier one "
              f"closed {(closed['t'] - first['t']):.1f} s after it went out, the click silent "
              f"after {took * 1000:.0f} ms")
        check(desktop.app_log() == "", f"the program printed: {desktop.app_log()}")


def closed(minutka, close_window):
    cases = [("a service that answers", (), True, None),
             ("a service that never answers a close", ("--close-delay", "-1"), True, None),
             ("a service that never answers Notify", ("--notify-delays", "-1"), False, None)]
    # Qt picks its platform theme by the desktop, which may hold the end up as well.
    cases += [(f"a service that answers on {desktop_name}", (), True, desktop_name)
              for desktop_name in ("GNOME", "XFCE", "KDE")]
    for what, arguments, answers, desktop_name in cases:
        app_env = {"XDG_CURRENT_DESKTOP": desktop_name} if desktop_name else None
        with Session(minutka, stand_in_args=arguments, app_env=app_env) as desktop:
            note = complete_elsewhere(desktop, CB3, f"the completion with {what}")
            if answers:
                desktop.wait_received(f"the number from {what}", "notifications", "NotifyReplied",
                                      1, 10, lambda e: e["id"] == note["id"])
            started = time.monotonic()
            subprocess.run([close_window, desktop.window], env=desktop.env, check=True, timeout=10)
            wait_for(f"the program to end with {what}", lambda: desktop.app.poll() is not None,
                     EXIT_LIMIT_S * 5)
            took = time.monotonic() - started
            check(desktop.app.returncode == 0, f"ended with status {desktop.app.returncode}")
            check(took <= EXIT_LIMIT_S, f"with {what} the program took {took:.3f} s to end")
            closes = [e for e in desktop.received("notifications", "CloseNotification")
                      if e["id"] == note["id"]]
            if answers:
                check(len(closes) == 1, f"with {what} the notification was closed {len(closes)} times")
            print(f"window closed with {what}: gone after {took * 1000:.0f} ms")
            printed = desktop.app_log()
            if desktop_name:
                # A desktop session has an accessibility bus, which this one lacks: Qt's
                # bridge to it says so there. Nothing of the program's own.
                printed = "\n".join(line for line in printed.splitlines()
                                     if line and "AT-SPI: Error retrieving accessibility bus" not in line)
            check(printed == "", f"the program printed: {printed}")


def logging(minutka, close_window):
    rules = {"QT_LOGGING_RULES": "minutka.*=true"}
    for app_env in (None, rules):
        with Session(minutka, services=False, app_env=app_env) as desktop:
            desktop.activate(desktop.window)
            desktop.click(CB3)
            desktop.activate(desktop.other)
            wait_for("the attention state", desktop.demands_attention, 10)
            if app_env:
                line = wait_for("the notification's failure on standard error", lambda: [
                    line for line in desktop.app_log().splitlines()
                    if line.startswith("minutka.notification: Notify failed:")])
                check("ServiceUnknown" in line[0], f"the failure does not say why: {line[0]}")
                others = [line for line in desktop.app_log().splitlines()
                          if not line.startswith("minutka.")]
                check(not others, f"lines of no category of the program's: {others}")
                print(f"with the rules: {line[0]}")
            # Ended, so that whatever it would print is printed.
            subprocess.run([close_window, desktop.window], env=desktop.env, check=True, timeout=10)
            wait_for("the program to end", lambda: desktop.app.poll() is not None)
            if not app_env:
                check(desktop.app_log() == "", f"without the rules it printed: {desktop.app_log()}")


SCENES = {"restart": restart, "late": late, "closed": closed, "logging": logging}


def main():
    minutka, close_window, scene = sys.argv[1:4]
    try:
        SCENES[scene](minutka, close_window)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    print("ok")


main()
