"""The real desktop portal (xdg-desktop-portal with its gtk backend) answering for the
desktop's light or dark choice, on a private bus, as on a GNOME session: the backend reads
org.gnome.desktop.interface color-scheme from GSettings, kept here in a key file of the
test's own, so that nothing of the machine's settings is read or changed.

    env = {...}                        # DISPLAY set: the gtk backend opens the display
    set_color_scheme(env, work, "prefer-dark")
    bus = start_real_portal(env, work)  # sets env["DBUS_SESSION_BUS_ADDRESS"]
    ... start the program with env ...
    set_color_scheme(env, work, "default")   # the portal announces the change

The portal of Debian 12 (1.16) has Read only, no ReadOne."""

import os
import subprocess
import time

from private_bus import name_has_owner, start_private_bus

PORTAL = "org.freedesktop.portal.Desktop"
GTK_BACKEND = "org.freedesktop.impl.portal.desktop.gtk"


def _settings_env(env, work):
    env.update(XDG_CURRENT_DESKTOP="GNOME", GSETTINGS_BACKEND="keyfile", GIO_USE_VFS="local",
               XDG_CONFIG_HOME=os.path.join(work, "config"))
    return env


def set_color_scheme(env, work, scheme):
    """Writes the GNOME setting ("prefer-dark", "prefer-light" or "default")."""
    subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "color-scheme", scheme],
                   env=_settings_env(env, work), check=True, timeout=20, capture_output=True)


def start_real_portal(env, work, seconds=60.0):
    """A private bus that starts only the portal and its backend, both started and owning
    their names before this returns (on a busy machine they take seconds to start).
    Returns the bus process, which the caller ends; it ends the portal with it."""
    _settings_env(env, work)
    bus = start_private_bus(env, activatable={PORTAL: "/usr/libexec/xdg-desktop-portal",
                                              GTK_BACKEND: "/usr/libexec/xdg-desktop-portal-gtk"},
                            work=work)
    for name in (PORTAL, GTK_BACKEND):
        path = "/" + name.replace(".", "/")
        subprocess.run(["gdbus", "call", "--session", "--dest", name, "--object-path", path,
                        "--method", "org.freedesktop.DBus.Peer.Ping"],
                       env=env, check=True, timeout=seconds, capture_output=True)
        deadline = time.monotonic() + seconds
        while not name_has_owner(env, name):
            if time.monotonic() > deadline:
                raise RuntimeError(f"{name} never owned")
            time.sleep(0.05)
    return bus


def read_color_scheme(env):
    """What the portal answers for org.freedesktop.appearance color-scheme: 0, 1 or 2."""
    answer = subprocess.run(["gdbus", "call", "--session", "--dest", PORTAL, "--object-path",
                             "/org/freedesktop/portal/desktop", "--method",
                             "org.freedesktop.portal.Settings.Read", "org.freedesktop.appearance",
                             "color-scheme"],
                            env=env, check=True, timeout=20, capture_output=True, text=True)
    return int(answer.stdout.split("uint32")[1].split(">")[0])
