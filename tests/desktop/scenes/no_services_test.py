#!/usr/bin/python3
"""The timer on a desktop without the services: first a session bus where nothing answers,
then no session bus at all. A countdown that completes while another window has the focus
still ends with the attention request, and the program prints nothing and keeps running."""

import os
import sys

# The shared helpers live in tests/lib.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

from desktop_session import CB3, START, STOP, Session, check, run, wait_for


def test(minutka):
    for bus in (True, False):
        with Session(minutka, bus=bus, services=False) as desktop:
            where = "a bus without services" if bus else "no session bus"
            desktop.activate(desktop.window)
            desktop.click(START)  # nothing set: completes at the first tick
            desktop.click(CB3)
            desktop.click(STOP)
            desktop.click(CB3)
            desktop.activate(desktop.other)
            wait_for(f"the attention state with {where}", desktop.demands_attention, 20)
            desktop.activate(desktop.window)
            check(desktop.app.poll() is None, f"the program ended with {where}")
            check(desktop.app_log() == "", f"with {where} the program printed: {desktop.app_log()}")


run(test)
