#!/usr/bin/python3
"""A completion while another window has the focus, under openbox with a stand-in
notification service: the timer's window demands attention and one critical notification
comes with the menu entry; activating the window clears the attention state and withdraws
the notification. The next completion's notification replaces the first, and is withdrawn
on activation even when the service answers only after the window was activated."""

import os
import sys
import time

# The shared helpers live in tests/lib.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

from desktop_session import APP_ID, CB3, START, Session, check, run, wait_for

# Long enough that the window, activated on a busy machine once the second notification is
# sent, is active before the service answers.
NOTIFY_REPLY_DELAY_MS = 4000


def test(minutka):
    # The first reply comes at once, the second only after the window is activated.
    with Session(minutka, notify_delays=f"0,{NOTIFY_REPLY_DELAY_MS}") as desktop:
        desktop.activate(desktop.window)
        desktop.click(CB3)
        desktop.activate(desktop.other)
        check(not desktop.demands_attention(), "attention demanded before the completion")

        [first] = desktop.wait_received("the first notification", "notifications", "Notify", 1)
        check(first["app_name"] == "minutka", f"app_name {first['app_name']}")
        check(first["replaces_id"] == 0, f"first notification replaces {first['replaces_id']}")
        check(first["summary"] == "Vajíčka jsou hotová!", f"summary {first['summary']}")
        hints = first["hints"]
        check(hints.get("desktop-entry") == {"type": "String", "value": APP_ID},
              f"desktop-entry hint {hints.get('desktop-entry')}")
        check(hints.get("urgency") == {"type": "Byte", "value": 2}, f"urgency hint {hints.get('urgency')}")
        wait_for("_NET_WM_STATE_DEMANDS_ATTENTION on the timer's window",
                 desktop.demands_attention, 5)
        check(desktop.active_window() == int(desktop.other), "the other window lost the focus")

        desktop.activate(desktop.window)
        wait_for("the attention state to clear", lambda: not desktop.demands_attention(), 5)
        [closed] = desktop.wait_received("the first notification withdrawn", "notifications",
                                         "CloseNotification", 1, 5)
        check(closed["id"] == first["id"], f"closed {closed['id']}, shown {first['id']}")

        desktop.click(START)  # the seconds bar still holds the egg's 3 s
        desktop.activate(desktop.other)
        [_, second] = desktop.wait_received("the second notification", "notifications", "Notify", 2)
        activated = time.monotonic()
        desktop.activate(desktop.window)
        check(time.monotonic() < second["t"] + NOTIFY_REPLY_DELAY_MS / 1000,
              "the window was activated only after the service answered")
        check(second["replaces_id"] == first["id"],
              f"second notification replaces {second['replaces_id']}, not {first['id']}")
        check(second["summary"] == "Jídlo máme hotové!", f"summary {second['summary']}")
        [_, late] = desktop.wait_received("the second notification withdrawn", "notifications",
                                          "CloseNotification", 2, 10)
        check(late["id"] == second["id"], f"closed {late['id']}, shown {second['id']}")
        check(late["t"] >= second["t"] + NOTIFY_REPLY_DELAY_MS / 1000 - 0.1 and late["t"] > activated,
              "closed before its number was known")
        check(len(desktop.received("notifications", "Notify")) == 2, "more than two notifications")
        check(len(desktop.received("notifications", "CloseNotification")) == 2, "closed again")
        check(desktop.app_log() == "", f"the program printed: {desktop.app_log()}")


run(test)
