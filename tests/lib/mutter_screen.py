#!/usr/bin/python3
"""mutter_screen.py: the screen and the pointer of a headless mutter, for a test to drive.

Opens a remote desktop session with a screen cast of the virtual monitor on the session
bus mutter owns (DBUS_SESSION_BUS_ADDRESS), prints "ready", then answers one command a line
on stdin with "ok" or "error WHY" on stdout:

    shot PATH             one frame of the screen, as PNG (through PipeWire)
    click X Y             the pointer to X, Y in screen pixels; the left button pressed and
                          released there
    press X Y             the pointer to X, Y; the left button pressed there and held
    move X Y              the pointer to X, Y in steps, as a hand moves it
    release               the left button released
    keys NAME...          each key pressed and released in turn, to the window with the
                          focus: Tab, Up, Down, space
"""

import subprocess
import sys
import time

import dbus
import dbus.mainloop.glib
from gi.repository import GLib

BUTTON_LEFT = 0x110  # the kernel's BTN_LEFT, as mutter expects
KEYSYMS = {"Tab": 0xFF09, "Up": 0xFF52, "Down": 0xFF54, "space": 0x20}
SHIFT = 0xFFE1
REMOTE = "org.gnome.Mutter.RemoteDesktop"
CAST = "org.gnome.Mutter.ScreenCast"


def open_session(bus):
    desktop = dbus.Interface(bus.get_object(REMOTE, "/org/gnome/Mutter/RemoteDesktop"), REMOTE)
    session_path = desktop.CreateSession()
    session_object = bus.get_object(REMOTE, session_path)
    session = dbus.Interface(session_object, REMOTE + ".Session")
    session_id = session_object.Get(REMOTE + ".Session", "SessionId",
                                    dbus_interface="org.freedesktop.DBus.Properties")
    cast = dbus.Interface(bus.get_object(CAST, "/org/gnome/Mutter/ScreenCast"), CAST)
    cast_session = dbus.Interface(
        bus.get_object(CAST, cast.CreateSession({"remote-desktop-session-id": session_id})),
        CAST + ".Session")
    stream = cast_session.RecordMonitor("", {"cursor-mode": dbus.UInt32(0)})

    nodes = []
    loop = GLib.MainLoop()

    def added(node):
        nodes.append(int(node))
        loop.quit()

    bus.add_signal_receiver(added, "PipeWireStreamAdded", CAST + ".Stream", path=stream)
    session.Start()
    GLib.timeout_add_seconds(10, loop.quit)
    loop.run()
    if not nodes:
        raise RuntimeError("the screen cast never started")
    return session, stream, nodes[0]


def shoot(node, path):
    subprocess.run(["gst-launch-1.0", "-q", "pipewiresrc", f"path={node}", "num-buffers=1",
                    "!", "videoconvert", "!", "pngenc", "!", "filesink", f"location={path}"],
                   check=True, timeout=20, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    try:
        session, stream, node = open_session(dbus.SessionBus())
    except (dbus.DBusException, RuntimeError) as error:
        print(f"error {error}", flush=True)
        return 1
    pointer = [0.0, 0.0]

    def move(x, y):
        pointer[:] = [float(x), float(y)]
        session.NotifyPointerMotionAbsolute(stream, pointer[0], pointer[1])

    # mutter makes its virtual pointer and keyboard at their first input, and a client that
    # is already there learns of them only after that input: so both are made now, before
    # the client under test starts, with the pointer in a corner and a lone Shift.
    move(0, 0)
    session.NotifyKeyboardKeysym(dbus.UInt32(SHIFT), True)
    session.NotifyKeyboardKeysym(dbus.UInt32(SHIFT), False)
    print("ready", flush=True)

    def button(pressed):
        session.NotifyPointerButton(BUTTON_LEFT, pressed)

    for line in sys.stdin:
        words = line.split()
        try:
            if words[0] == "shot":
                shoot(node, words[1])
            elif words[0] == "click":
                move(*words[1:3])
                button(True)
                button(False)
            elif words[0] == "press":
                move(*words[1:3])
                button(True)
            elif words[0] == "move":
                x0, y0 = pointer
                x1, y1 = float(words[1]), float(words[2])
                for step in range(1, 11):
                    # Paced like a hand, so that the compositor sees a drag, not a jump.
                    time.sleep(0.02)
                    move(x0 + (x1 - x0) * step / 10, y0 + (y1 - y0) * step / 10)
            elif words[0] == "release":
                button(False)
            elif words[0] == "keys":
                for name in words[1:]:
                    time.sleep(0.03)  # one key at a time, as typed
                    session.NotifyKeyboardKeysym(dbus.UInt32(KEYSYMS[name]), True)
                    session.NotifyKeyboardKeysym(dbus.UInt32(KEYSYMS[name]), False)
            else:
                raise ValueError(f"unknown command {words[0]}")
        except (dbus.DBusException, subprocess.SubprocessError, ValueError, IndexError,
                KeyError) as error:
            print(f"error {error}".replace("\n", " "), flush=True)
            continue
        print("ok", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
