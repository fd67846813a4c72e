#!/usr/bin/python3
"""A stand-in for the desktop portal's settings, on a private bus.

settings_portal.py RECORD [--color-scheme N|none] [--without-read-one]

Owns org.freedesktop.portal.Desktop with org.freedesktop.portal.Settings at
/org/freedesktop/portal/desktop. org.freedesktop.appearance color-scheme is N (a uint32:
1 prefers dark, 2 light), or unknown with "none", which ReadOne and Read answer with the
portal's NotFound error, as a portal does for a key it does not have. --without-read-one
is a portal of the first version, which has Read only (its value wrapped in one variant
more) and answers ReadOne with UnknownMethod.

The test's own handle, invalid.minutka.StandIn on the same object: SetColorScheme(u)
changes the value and emits SettingChanged for it, after a SettingChanged of another
namespace's key that the program must ignore.

Appends each call to RECORD as a JSON line: {"t": monotonic seconds, "call": "ReadOne",
"namespace": ..., "key": ...}. Ends on SIGTERM.
"""

import argparse
import json
import signal
import time

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.Desktop"
SETTINGS = "org.freedesktop.portal.Settings"
STAND_IN = "invalid.minutka.StandIn"
APPEARANCE = "org.freedesktop.appearance"
COLOR_SCHEME = "color-scheme"


class NotFound(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.portal.Error.NotFound"


class UnknownMethod(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.DBus.Error.UnknownMethod"


class Settings(dbus.service.Object):
    def __init__(self, bus, record, scheme, read_one):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.record = record
        self.scheme = scheme
        self.read_one = read_one

    def _value(self, namespace, key, variant_level):
        if namespace != APPEARANCE or key != COLOR_SCHEME or self.scheme is None:
            raise NotFound(f"{namespace} {key} is not known")
        return dbus.UInt32(self.scheme, variant_level=variant_level)

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def ReadOne(self, namespace, key):
        self.record("ReadOne", namespace=str(namespace), key=str(key))
        if not self.read_one:
            raise UnknownMethod("No such method ReadOne")
        return self._value(namespace, key, 1)

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def Read(self, namespace, key):
        self.record("Read", namespace=str(namespace), key=str(key))
        return self._value(namespace, key, 2)

    @dbus.service.method(SETTINGS, in_signature="as", out_signature="a{sa{sv}}")
    def ReadAll(self, namespaces):
        self.record("ReadAll")
        if self.scheme is None:
            return dbus.Dictionary({}, signature="sa{sv}")
        return {APPEARANCE: {COLOR_SCHEME: dbus.UInt32(self.scheme)}}

    @dbus.service.signal(SETTINGS, signature="ssv")
    def SettingChanged(self, namespace, key, value):
        pass

    @dbus.service.method(STAND_IN, in_signature="u")
    def SetColorScheme(self, scheme):
        self.record("SetColorScheme", scheme=int(scheme))
        self.scheme = int(scheme)
        # Another namespace's key, with a number the program would take for dark.
        self.SettingChanged("org.gnome.desktop.interface", "cursor-size", dbus.UInt32(1))
        self.SettingChanged(APPEARANCE, COLOR_SCHEME, dbus.UInt32(self.scheme))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("record")
    parser.add_argument("--color-scheme", default="1")
    parser.add_argument("--without-read-one", action="store_true")
    arguments = parser.parse_args()

    record_file = open(arguments.record, "a", encoding="utf-8")

    def record(call, **fields):
        record_file.write(json.dumps({"t": time.monotonic(), "call": call, **fields}) + "\n")
        record_file.flush()

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    scheme = None if arguments.color_scheme == "none" else int(arguments.color_scheme)
    settings = Settings(bus, record, scheme, not arguments.without_read_one)
    name = dbus.service.BusName(PORTAL, bus, do_not_queue=True)
    loop = GLib.MainLoop()
    signal.signal(signal.SIGTERM, lambda *_: loop.quit())
    loop.run()
    del settings, name


if __name__ == "__main__":
    main()
