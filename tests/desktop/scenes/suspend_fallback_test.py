#!/usr/bin/python3
"""Suspend held where the desktop portal cannot hold it. On a private bus that activates
nothing but what each case names:
  - the real xdg-desktop-portal with its gtk backend, which outside a GNOME session
    refuses to inhibit suspend (Response 2), beside a stand-in power manager;
  - a stand-in portal that refuses in the same way, beside the stand-in power manager;
  - no portal at all, only the stand-in power manager;
  - a stand-in portal that accepts: the power manager is never asked.
Each countdown takes the power manager's cookie (when the portal cannot hold) and gives it
back at its completion and at STOP, also when the cookie comes only after the STOP. A
request the portal refused is never closed. A monitor on the bus records every call, and
the program prints nothing.

suspend_fallback_test.py MINUTKA [--table]: --table prints the calls of each case with
their times."""

import os
import re
import subprocess
import sys
import time

# The shared helpers live in tests/lib.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

import private_bus
from desktop_session import Failure, LIB, SECONDS_UP, START, STOP, Session, check, run, wait_for

PORTAL = "org.freedesktop.portal.Desktop"
GTK_BACKEND = "org.freedesktop.impl.portal.desktop.gtk"
REASON = "Minutka odpočítává čas"
# Long enough for the program's first call to go through the portal and its backend to
# the power manager on a busy machine before the countdown ends: a countdown over before
# the portal refuses has nothing left to hold, and rightly asks no one else.
COUNTDOWN_S = 5
# Long enough that a STOP clicked as the third countdown is held comes before the cookie.
LATE_COOKIE_MS = 3000
MONITORED = ["interface='org.freedesktop.portal.Inhibit'",
             "interface='org.freedesktop.impl.portal.Inhibit'",
             "interface='org.freedesktop.portal.Request'",
             "interface='org.freedesktop.impl.portal.Request'",
             "interface='org.freedesktop.PowerManagement.Inhibit'",
             "interface='org.gnome.SessionManager'"]


class PowerSession(Session):
    """The timer's desktop with the bus of one case: `portal` is "real", "refuse",
    "accept" or "none"."""

    def __init__(self, minutka, portal):
        self.portal = portal
        super().__init__(minutka)

    def _start_bus(self, services, notify_delays, inhibit_delay):
        activatable = {}
        bus_env = dict(self.env)
        if self.portal == "real":
            activatable = {PORTAL: "/usr/libexec/xdg-desktop-portal",
                           GTK_BACKEND: "/usr/libexec/xdg-desktop-portal-gtk"}
            # An Xfce session, whose settings live in memory, with no GNOME session manager.
            bus_env.update(XDG_CURRENT_DESKTOP="XFCE", GSETTINGS_BACKEND="memory",
                           GIO_USE_VFS="local")
        bus = private_bus.start_private_bus(bus_env, activatable=activatable, work=self.work)
        self.processes.append(bus)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus_env["DBUS_SESSION_BUS_ADDRESS"]
        self.monitor_path = os.path.join(self.work, "monitor.log")
        self._spawn(["dbus-monitor", "--session", *MONITORED], "monitor")
        wait_for("the bus monitor", lambda: os.path.getsize(os.path.join(self.work, "monitor.log")))
        stand_in_portal = self.portal if self.portal != "real" else "none"
        self._spawn(["/usr/bin/python3", os.path.join(LIB, "power_stand_ins.py"),
                     self.record_path, "--portal", stand_in_portal,
                     "--power-management-delays", f"0,0,{LATE_COOKIE_MS}"], "services")
        wait_for("the stand-in services", lambda: self.received(call="ready"))
        if self.portal == "real":
            self._start_real_portal()

    def _start_real_portal(self):
        # Started before the program, as a desktop session starts them: on a busy machine
        # the portal and its backend take seconds to start.
        for name in (PORTAL, GTK_BACKEND):
            path = "/" + name.replace(".", "/")
            subprocess.run(["gdbus", "call", "--session", "--dest", name, "--object-path", path,
                            "--method", "org.freedesktop.DBus.Peer.Ping"],
                           env=self.env, check=True, timeout=60, capture_output=True)
            wait_for(f"{name} to be owned", lambda: private_bus.name_has_owner(self.env, name))

    def bus_calls(self):
        """[(time, kind, sender, destination, path, member, first argument)] the monitor saw."""
        with open(os.path.join(self.work, "monitor.log"), errors="replace") as log:
            text = log.read()
        calls = []
        header = re.compile(r"^(method call|signal|method return|error) time=([\d.]+) "
                            r"sender=(\S+) -> destination=(\S+)(.*)$")
        for line in text.splitlines():
            found = header.match(line)
            if found:
                kind, stamp, sender, destination, rest = found.groups()
                path = re.search(r"path=([^;]+);", rest)
                member = re.search(r"member=(\S+)", rest)
                calls.append([float(stamp), kind, sender, destination,
                              path.group(1) if path else "", member.group(1) if member else "",
                              None])
            elif calls and calls[-1][6] is None and line.startswith("   "):
                calls[-1][6] = line.strip()
        return calls


def countdown_cases(desktop, portal):
    """A countdown to its completion, one stopped, and one stopped before the cookie."""
    pm = "power-management"
    desktop.activate(desktop.window)
    desktop.click(SECONDS_UP, times=COUNTDOWN_S)
    desktop.click(START)
    [inhibit] = desktop.wait_received("the power manager asked", pm, "Inhibit", 1)
    check(inhibit["application"] == "minutka", f"application {inhibit['application']!r}")
    check(inhibit["reason"] == REASON, f"reason {inhibit['reason']!r}")
    [release] = desktop.wait_received("the cookie given back at completion", pm, "UnInhibit", 1)
    check(release["cookie"] == inhibit["cookie"] and release["was_held"], f"gave back {release}")

    desktop.click(START)
    desktop.wait_received("the second countdown held", pm, "Inhibit", 2)
    [_, second] = desktop.received(pm, "Inhibit")
    desktop.click(STOP)
    [_, released] = desktop.wait_received("the cookie given back at STOP", pm, "UnInhibit", 2)
    check(released["cookie"] == second["cookie"], f"gave back {released}")

    desktop.click(START)
    desktop.wait_received("the third countdown held", pm, "Inhibit", 3)
    desktop.click(STOP)
    stopped = time.monotonic()
    [_, _, third] = desktop.received(pm, "Inhibit")
    check(stopped < third["t"] + LATE_COOKIE_MS / 1000, "STOP came only after the cookie")
    [_, _, late] = desktop.wait_received("the late cookie given back", pm, "UnInhibit", 3)
    check(late["cookie"] == third["cookie"] and late["t"] > third["t"] + LATE_COOKIE_MS / 1000 - 0.05,
          f"gave back {late} before it came")
    check(len(desktop.received(pm, "Inhibit")) == 3, "held with no countdown")


def check_portal_untouched(desktop, refused):
    """Every request of the program was refused (where a portal is there), and the program
    closed none."""
    calls = desktop.bus_calls()
    program = {c[2] for c in calls if c[1] == "method call" and c[3] == PORTAL}
    closes = [c for c in calls if c[5] == "Close" and c[2] in program]
    check(not closes, f"closed a refused request: {closes}")
    if refused:
        responses = [c for c in calls if c[1] == "signal" and c[5] == "Response"]
        check(len(responses) >= 3 and all(c[6] == "uint32 2" for c in responses),
              f"responses {responses}")


def print_table(name, desktop, file=sys.stdout):
    calls = desktop.bus_calls()
    if not calls:
        return
    start = calls[0][0]
    print(f"--- {name}", file=file)
    for stamp, kind, sender, destination, path, member, argument in calls:
        if kind in ("method call", "signal"):
            print(f"{stamp - start:8.3f}  {kind:11} {sender:>6} -> {destination:32} "
                  f"{member:10} {path} {argument or ''}", file=file)


def test(minutka):
    table = "--table" in sys.argv
    for portal in ("real", "refuse", "none"):
        with PowerSession(minutka, portal) as desktop:
            try:
                countdown_cases(desktop, portal)
            except Failure:
                print_table(portal, desktop, sys.stderr)  # what the bus saw until then
                raise
            check_portal_untouched(desktop, refused=portal != "none")
            check(desktop.app_log() == "", f"the program printed: {desktop.app_log()}")
            if table:
                print_table(portal, desktop)
    with PowerSession(minutka, "accept") as desktop:
        desktop.activate(desktop.window)
        desktop.click(START)
        desktop.wait_received("the portal's inhibition released", "portal", "Close", 1)
        desktop.click(START)
        desktop.click(STOP)
        desktop.wait_received("the second released", "portal", "Close", 2)
        check(desktop.received("power-management") == [],
              f"the power manager was asked beside a portal that held: "
              f"{desktop.received('power-management')}")
        if table:
            print_table("accept", desktop)


run(test)
