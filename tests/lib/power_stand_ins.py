#!/usr/bin/python3
"""Stand-ins for the services that hold a machine awake, on a private bus.

power_stand_ins.py RECORD [--portal accept|own-path|refuse|none] [--inhibit-delay MS]
                    [--power-management-delays MS,...]

Owns org.freedesktop.PowerManagement, whose Inhibit interface (at
/org/freedesktop/PowerManagement/Inhibit, as xfce4-power-manager, mate-power-manager and
LXQt's power management serve it) hands out a cookie per Inhibit and takes it back with
UnInhibit; the n-th Inhibit reply comes after the n-th of --power-management-delays
(default 0). With --portal accept, also the desktop portal of stand_in_services.py, which
holds every inhibition, its replies after --inhibit-delay (default 0); with --portal
own-path, one that holds them as older portals do, at a path of its own in place of the
token's; with --portal refuse, a portal whose backend cannot inhibit
suspend: it answers each Inhibit with a request object and then that object's Response 2,
as the gtk backend does outside a GNOME session, and the request is gone. Records as
stand_in_services.py does:
  {"t": seconds, "service": "power-management", "call": "Inhibit" | "UnInhibit", ...}
  {"t": seconds, "service": "portal", "call": "Inhibit" | "Close", ...}
"""

import argparse
import os
import signal

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

from stand_in_services import (INHIBIT, PORTAL, REQUEST, Portal, Recorder, Request, plain,
                               serve)

POWER_MANAGEMENT = "org.freedesktop.PowerManagement"
POWER_MANAGEMENT_INHIBIT = "org.freedesktop.PowerManagement.Inhibit"
REFUSED = 2


class PowerManagement(dbus.service.Object):
    def __init__(self, bus, record, delays):
        super().__init__(bus, "/org/freedesktop/PowerManagement/Inhibit")
        self.record = record
        self.delays = delays
        self.held = set()
        self.calls = 0

    @dbus.service.method(POWER_MANAGEMENT_INHIBIT, in_signature="ss", out_signature="u",
                         sender_keyword="sender", async_callbacks=("reply", "error"))
    def Inhibit(self, application, reason, sender, reply, error):
        delay = self.delays[self.calls] if self.calls < len(self.delays) else 0
        self.calls += 1
        cookie = 1000 + self.calls
        self.held.add(cookie)
        self.record("power-management", "Inhibit", application=str(application),
                    reason=str(reason), sender=str(sender), cookie=cookie, reply_delay=delay)
        GLib.timeout_add(delay, lambda: reply(dbus.UInt32(cookie)) and False)

    @dbus.service.method(POWER_MANAGEMENT_INHIBIT, in_signature="u", sender_keyword="sender")
    def UnInhibit(self, cookie, sender):
        self.record("power-management", "UnInhibit", cookie=int(cookie), sender=str(sender),
                    was_held=int(cookie) in self.held)
        self.held.discard(int(cookie))

    @dbus.service.method(POWER_MANAGEMENT_INHIBIT, out_signature="b")
    def HasInhibit(self):
        return bool(self.held)


class RefusedRequest(dbus.service.Object):
    def __init__(self, bus, path, record):
        super().__init__(bus, path)
        self.path = path
        self.record = record

    @dbus.service.method(REQUEST)
    def Close(self):
        self.record("portal", "Close", handle=self.path)

    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass


class RefusingPortal(dbus.service.Object):
    def __init__(self, bus, record):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.bus = bus
        self.record = record

    @dbus.service.method(INHIBIT, in_signature="sua{sv}", out_signature="o",
                         sender_keyword="sender", async_callbacks=("reply", "error"))
    def Inhibit(self, window, flags, options, sender, reply, error):
        caller = str(sender)[1:].replace(".", "_")
        token = str(options.get("handle_token", "t"))
        path = f"/org/freedesktop/portal/desktop/request/{caller}/{token}"
        request = RefusedRequest(self.bus, path, self.record)
        self.record("portal", "Inhibit", window=str(window), flags=int(flags),
                    options=plain(options), handle=path)
        reply(dbus.ObjectPath(path))

        def refuse():
            request.Response(dbus.UInt32(REFUSED), dbus.Dictionary({}, signature="sv"))
            self.record("portal", "Response", handle=path, response=REFUSED)
            request.remove_from_connection()
            return False

        GLib.idle_add(refuse)


class OwnPathPortal(dbus.service.Object):
    """Makes each request at a path of its own, whatever token it is given."""

    def __init__(self, bus, record):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.bus = bus
        self.record = record
        self.requests = 0

    @dbus.service.method(INHIBIT, in_signature="sua{sv}", out_signature="o",
                         sender_keyword="sender")
    def Inhibit(self, window, flags, options, sender):
        self.requests += 1
        caller = str(sender)[1:].replace(".", "_")
        path = f"/org/freedesktop/portal/desktop/request/{caller}/own{self.requests}"
        Request(self.bus, path, self.record)
        self.record("portal", "Inhibit", window=str(window), flags=int(flags),
                    options=plain(options), handle=path)
        return dbus.ObjectPath(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("record")
    parser.add_argument("--portal", choices=("accept", "own-path", "refuse", "none"),
                        default="none")
    parser.add_argument("--inhibit-delay", type=int, default=0)
    parser.add_argument("--power-management-delays", default="0")
    args = parser.parse_args()

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    record = Recorder(args.record)
    services = [PowerManagement(bus, record,
                                [int(d) for d in args.power_management_delays.split(",")])]
    names = [POWER_MANAGEMENT]
    if args.portal == "accept":
        services.append(Portal(bus, record, args.inhibit_delay))
    elif args.portal == "own-path":
        services.append(OwnPathPortal(bus, record))
    elif args.portal == "refuse":
        services.append(RefusingPortal(bus, record))
    if args.portal != "none":
        names.append(PORTAL)
    serve(bus, record, names)

if __name__ == "__main__":
    main()
