#!/usr/bin/python3
"""The desktop portal's answers to the suspend inhibition, taken only from the portal, on
a private bus with a stand-in portal and power manager:
  - spoofed: another program sends Response 2 on the timer's request path, once before
    the portal's reply (which comes after 1.5 s) and once after it. The timer neither
    says the portal refused nor asks the power manager, and closes the portal's request
    at the completion.
  - own-path: a portal that makes each request at a path of its own, as older portals
    do: six countdowns, to their completion or to STOP, each close that request once,
    at the path the portal gave, and nothing else.

portal_answers_test.py MINUTKA [CASE...]: the cases named, or both."""

import os
import subprocess
import sys

# The shared helpers live in tests/lib.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

import private_bus
from desktop_session import LIB, SECONDS_UP, START, STOP, Session, check, run, wait_for

REPLY_DELAY_MS = 1500
COUNTDOWNS = 6
PM = "power-management"


class PortalSession(Session):
    """The timer beside power_stand_ins.py with `arguments`."""

    def __init__(self, minutka, arguments):
        self.arguments = arguments
        super().__init__(minutka, app_env={"QT_LOGGING_RULES": "minutka.power=true"})

    def _start_bus(self, services, notify_delays, inhibit_delay):
        self.processes.append(private_bus.start_private_bus(self.env))
        self._spawn(["/usr/bin/python3", os.path.join(LIB, "power_stand_ins.py"),
                     self.record_path, *self.arguments], "services")
        [ready] = self.wait_received("the stand-in services", "stand-in", "ready", 1)
        for name in ready["names"]:
            wait_for(f"{name} to be owned", lambda: private_bus.name_has_owner(self.env, name))

    def spoof(self, path):
        """Response 2 on `path`, from a connection of its own."""
        subprocess.run(["gdbus", "emit", "--session", "--object-path", path, "--signal",
                        "org.freedesktop.portal.Request.Response", "uint32 2", "@a{sv} {}"],
                       env=self.env, check=True, timeout=10, capture_output=True)


def spoofed(minutka):
    with PortalSession(minutka, ["--portal", "accept", "--inhibit-delay",
                                 str(REPLY_DELAY_MS)]) as desktop:
        desktop.activate(desktop.window)
        desktop.click(SECONDS_UP, times=4)
        desktop.click(START)
        [inhibit] = desktop.wait_received("the portal asked", "portal", "Inhibit", 1)
        desktop.spoof(inhibit["handle"])
        [replied] = desktop.received("portal", "InhibitReplied") or [None]
        check(replied is None, "the portal replied before the first spoof: the case is lost")
        desktop.wait_received("the portal's reply", "portal", "InhibitReplied", 1)
        desktop.spoof(inhibit["handle"])
        [close] = desktop.wait_received("the portal's request closed at completion", "portal",
                                        "Close", 1)
        check(close["handle"] == inhibit["handle"], f"closed {close}, held {inhibit}")
        check(desktop.received(PM) == [], f"the power manager asked: {desktop.received(PM)}")
        check("refused" not in desktop.app_log(), f"the program said {desktop.app_log()!r}")


def own_path(minutka):
    with PortalSession(minutka, ["--portal", "own-path"]) as desktop:
        desktop.activate(desktop.window)
        desktop.click(SECONDS_UP, times=2)
        # Each request's two paths fell in a hash's order: more countdowns, more chances.
        for countdown in range(1, COUNTDOWNS + 1):
            desktop.click(START)
            inhibit = desktop.wait_received("the portal asked", "portal", "Inhibit",
                                            countdown)[-1]
            check(not inhibit["handle"].endswith(f"/minutka{countdown}"),
                  f"the stand-in took the token: {inhibit}")
            if countdown % 3 == 2:
                desktop.click(STOP)
            closes = desktop.wait_received("the request closed", "portal", "Close", countdown)
            check(closes[-1]["handle"] == inhibit["handle"], f"closed {closes}, held {inhibit}")
        # The last close is in before the program ends: a second close of any would come
        # with it, in order on the program's one connection.
        desktop.app.terminate()
        desktop.app.wait(timeout=5)
        handles = [c["handle"] for c in desktop.received("portal", "Close")]
        check(handles == [i["handle"] for i in desktop.received("portal", "Inhibit")],
              f"closed {handles}")
        check(desktop.received(PM) == [], f"the power manager asked: {desktop.received(PM)}")


def test(minutka):
    cases = {"spoofed": spoofed, "own-path": own_path}
    for name in sys.argv[2:] or cases:
        cases[name](minutka)


run(test)
