#!/usr/bin/python3
"""Stand-ins for the session-bus services a desktop runs, on a private bus.

stand_in_services.py RECORD [--notify-delays MS,MS,...] [--inhibit-delay MS]
                      [--capabilities-delay MS] [--close-delay MS] [--only-notifications]

Owns org.freedesktop.Notifications and org.freedesktop.portal.Desktop (with its Inhibit
interface and one Request object per inhibition), listens for every LauncherEntry Update
signal, and appends what it receives to RECORD as JSON lines:
  {"t": seconds, "service": "notifications", "call": "Notify", ...}
  {"t": seconds, "service": "portal", "call": "Inhibit" | "Close", ...}
  {"t": seconds, "service": "launcher", "call": "Update", "path": ..., "sender": ..., ...}
"t" is the monotonic clock in seconds, as Python's time.monotonic() reads it in the test.
Every entry also names the stand-in's unique bus name ("instance"), which tells a restarted
service from the one before.
The n-th Notify reply comes after the n-th of --notify-delays (default 0), every Inhibit
reply after --inhibit-delay, so a client's replies can arrive after what it does next;
each Notify reply is recorded as {"call": "NotifyReplied", "id": ...} when it is sent, each
Inhibit reply as {"call": "InhibitReplied", "handle": ...}.
GetCapabilities and CloseNotification answer after --capabilities-delay and --close-delay
(default 0; -1: never). --only-notifications owns org.freedesktop.Notifications alone.
The notification object also serves invalid.minutka.StandIn: Invoke(id, action, token)
and Dismiss(id) stand for a person's click and close; Emit(member, first, second) sends a
signal of the notification interface with the signature "ss", as no service should;
Repeat(id, action, times) sends ActionInvoked that many times and records "Repeat" after.
GetCapabilities lists "sound".
--screen-saver also owns org.gnome.ScreenSaver: GetActive answers what the last
invalid.minutka.StandIn.SetActive(b) set (false at first), which sends ActiveChanged.
Writes {"call": "ready", "names": [...]} once every name is owned. Ends on SIGTERM.
"""

import argparse
import json
import os
import signal
import time

import dbus
import dbus.lowlevel
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NOTIFICATIONS = "org.freedesktop.Notifications"
PORTAL = "org.freedesktop.portal.Desktop"
INHIBIT = "org.freedesktop.portal.Inhibit"
REQUEST = "org.freedesktop.portal.Request"
LAUNCHER_ENTRY = "com.canonical.Unity.LauncherEntry"
SCREEN_SAVER = "org.gnome.ScreenSaver"
# The test's own handle on the notification service: what a person does with a notification.
STAND_IN = "invalid.minutka.StandIn"


def plain(value):
    """A D-Bus value as JSON, with the wire type of each variant kept beside it."""
    if isinstance(value, dbus.Dictionary):
        return {str(k): {"type": type(v).__name__, "value": plain(v)} for k, v in value.items()}
    if isinstance(value, (dbus.Array, list)):
        return [plain(v) for v in value]
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.Byte, dbus.Int32, dbus.UInt32, dbus.Int64, dbus.UInt64)):
        return int(value)
    if isinstance(value, dbus.Double):
        return float(value)
    return str(value)


class Recorder:
    def __init__(self, path, instance=None):
        self.file = open(path, "a", encoding="utf-8")
        self.instance = instance

    def __call__(self, service, call, **fields):
        entry = {"t": time.monotonic(), "service": service, "call": call, **fields}
        if self.instance:
            entry["instance"] = self.instance
        self.file.write(json.dumps(entry, ensure_ascii=False) + "\n")
        self.file.flush()


def answer_after(delay, answer):
    """Calls answer() after `delay` ms; never for a negative delay."""
    if delay >= 0:
        GLib.timeout_add(delay, lambda: answer() and False)


class Notifications(dbus.service.Object):
    def __init__(self, bus, record, delays, capabilities_delay=0, close_delay=0):
        super().__init__(bus, "/org/freedesktop/Notifications")
        self.bus = bus
        self.record = record
        self.delays = delays
        self.capabilities_delay = capabilities_delay
        self.close_delay = close_delay
        self.open = set()
        self.next_id = 1
        self.calls = 0

    @dbus.service.method(NOTIFICATIONS, in_signature="susssasa{sv}i", out_signature="u",
                         async_callbacks=("reply", "error"))
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, timeout,
               reply, error):
        # As desktops do: a notification still on screen is replaced in place, any other
        # number stands for a new one.
        if replaces_id in self.open:
            number = int(replaces_id)
        else:
            number = self.next_id
            self.next_id += 1
        self.open.add(number)
        delay = self.delays[self.calls] if self.calls < len(self.delays) else 0
        self.calls += 1
        self.record("notifications", "Notify", app_name=str(app_name),
                    replaces_id=int(replaces_id), app_icon=str(app_icon), summary=str(summary),
                    body=str(body), actions=plain(actions), hints=plain(hints),
                    timeout=int(timeout), id=number, reply_delay=delay)

        def replied():
            self.record("notifications", "NotifyReplied", id=number)
            reply(dbus.UInt32(number))
        answer_after(delay, replied)

    @dbus.service.method(NOTIFICATIONS, in_signature="u", async_callbacks=("reply", "error"))
    def CloseNotification(self, number, reply, error):
        self.record("notifications", "CloseNotification", id=int(number),
                    was_open=int(number) in self.open)
        self.open.discard(int(number))
        self.NotificationClosed(number, dbus.UInt32(3))
        answer_after(self.close_delay, reply)

    @dbus.service.signal(NOTIFICATIONS, signature="uu")
    def NotificationClosed(self, number, reason):
        pass

    @dbus.service.method(NOTIFICATIONS, out_signature="as", async_callbacks=("reply", "error"))
    def GetCapabilities(self, reply, error):
        self.record("notifications", "GetCapabilities")
        answer_after(self.capabilities_delay,
                     lambda: reply(["actions", "body", "persistence", "sound"]))

    @dbus.service.signal(NOTIFICATIONS, signature="us")
    def ActionInvoked(self, number, action):
        pass

    @dbus.service.signal(NOTIFICATIONS, signature="us")
    def ActivationToken(self, number, token):
        pass

    # What a person does with a notification on screen, asked for by the test.
    @dbus.service.method(STAND_IN, in_signature="uss")
    def Invoke(self, number, action, token):
        """Clicks it, as desktops do: the token first, then the action; then it goes."""
        self.record("notifications", "Invoke", id=int(number), action=str(action))
        if token:
            self.ActivationToken(number, token)
        self.ActionInvoked(number, action)
        self.open.discard(int(number))
        self.NotificationClosed(number, dbus.UInt32(2))

    @dbus.service.method(STAND_IN, in_signature="u")
    def Dismiss(self, number):
        """Closes it with its close button."""
        self.record("notifications", "Dismiss", id=int(number))
        self.open.discard(int(number))
        self.NotificationClosed(number, dbus.UInt32(2))

    @dbus.service.method(STAND_IN, in_signature="usu")
    def Repeat(self, number, action, times):
        """Sends ActionInvoked `times` times with nothing more, as a service gone wrong
        would, whether or not the notification is still shown."""
        for _ in range(times):
            self.ActionInvoked(number, action)
        self.record("notifications", "Repeat", id=int(number), action=str(action),
                    times=int(times))

    @dbus.service.method(STAND_IN, in_signature="sss")
    def Emit(self, member, first, second):
        """Sends `member` with two strings, as if the number were text."""
        self.record("notifications", "Emit", member=str(member), arguments=[first, second])
        message = dbus.lowlevel.SignalMessage("/org/freedesktop/Notifications", NOTIFICATIONS,
                                              str(member))
        message.append(str(first), str(second), signature="ss")
        self.bus.send_message(message)

    @dbus.service.method(NOTIFICATIONS, out_signature="ssss")
    def GetServerInformation(self):
        self.record("notifications", "GetServerInformation")
        return ["stand-in", "minutka tests", "1.0", "1.2"]


class ScreenSaver(dbus.service.Object):
    def __init__(self, bus, record):
        super().__init__(bus, "/org/gnome/ScreenSaver")
        self.record = record
        self.active = False

    @dbus.service.method(SCREEN_SAVER, out_signature="b")
    def GetActive(self):
        self.record("screensaver", "GetActive", active=self.active)
        return self.active

    @dbus.service.method(STAND_IN, in_signature="b")
    def SetActive(self, active):
        self.active = bool(active)
        self.record("screensaver", "SetActive", active=self.active)
        self.ActiveChanged(self.active)

    @dbus.service.signal(SCREEN_SAVER, signature="b")
    def ActiveChanged(self, active):
        pass


class Request(dbus.service.Object):
    def __init__(self, bus, path, record):
        super().__init__(bus, path)
        self.path = path
        self.record = record

    @dbus.service.method(REQUEST)
    def Close(self):
        self.record("portal", "Close", handle=self.path)
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus, record, delay):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.bus = bus
        self.record = record
        self.delay = delay
        self.requests = 0

    @dbus.service.method(INHIBIT, in_signature="sua{sv}", out_signature="o", sender_keyword="sender",
                         async_callbacks=("reply", "error"))
    def Inhibit(self, window, flags, options, sender, reply, error):
        self.requests += 1
        caller = str(sender)[1:].replace(".", "_")
        path = f"/org/freedesktop/portal/desktop/request/{caller}/minutka{self.requests}"
        Request(self.bus, path, self.record)
        self.record("portal", "Inhibit", window=str(window), flags=int(flags),
                    options=plain(options), handle=path, reply_delay=self.delay)

        def replied():
            reply(dbus.ObjectPath(path))
            self.record("portal", "InhibitReplied", handle=path)
        answer_after(self.delay, replied)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("record")
    parser.add_argument("--notify-delays", default="0")
    parser.add_argument("--inhibit-delay", type=int, default=0)
    parser.add_argument("--capabilities-delay", type=int, default=0)
    parser.add_argument("--close-delay", type=int, default=0)
    parser.add_argument("--only-notifications", action="store_true")
    parser.add_argument("--screen-saver", action="store_true")
    args = parser.parse_args()

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    record = Recorder(args.record, bus.get_unique_name())
    notifications = Notifications(bus, record, [int(d) for d in args.notify_delays.split(",")],
                                  args.capabilities_delay, args.close_delay)
    if args.only_notifications:
        serve(bus, record, (NOTIFICATIONS,))
        return
    portal = Portal(bus, record, args.inhibit_delay)

    def update(app_uri, properties, path=None, message=None):
        record("launcher", "Update", path=str(path), signature=message.get_signature(),
               sender=str(message.get_sender()), app_uri=str(app_uri),
               properties=plain(properties))

    bus.add_signal_receiver(update, signal_name="Update", dbus_interface=LAUNCHER_ENTRY,
                            path_keyword="path", message_keyword="message")
    names = (NOTIFICATIONS, PORTAL)
    if args.screen_saver:
        screen_saver = ScreenSaver(bus, record)  # noqa: F841 (serves while it lives)
        names += (SCREEN_SAVER,)
    serve(bus, record, names)


def serve(bus, record, names):
    """Owns the bus names, says so in the record, and serves until SIGTERM. Never queued
    behind another owner: a name this cannot have is a fault of the test's bus, reported
    at once."""
    owned = [dbus.service.BusName(name, bus, do_not_queue=True) for name in names]
    record("stand-in", "ready", names=[name.get_name() for name in owned])
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    loop.run()
    # Gone without releasing anything: the bus may be gone already, and what we own goes
    # with our connection.
    os._exit(0)


if __name__ == "__main__":
    main()
