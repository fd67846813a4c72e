"""A private session bus for one desktop test: `session_bus.conf` beside this file, which
starts nothing on demand, so that the test meets only the services it starts itself.

    bus = start_private_bus(env)         # sets env["DBUS_SESSION_BUS_ADDRESS"]
    ... start the stand-ins, then poll name_has_owner(env, NAME) before the program ...
    bus.terminate(); bus.wait()

A test that needs a real service started on demand (the desktop portal and its backend)
names it: start_private_bus(env, activatable={bus name: command line}, work=scratch dir).

private_bus.sh beside this file offers the same to the shell tests."""

import os
import subprocess
from xml.sax.saxutils import escape

CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "session_bus.conf")


# The closed configuration with one service directory, which holds only the services named.
ACTIVATING_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <include>{base}</include>
  <servicedir>{services}</servicedir>
</busconfig>
"""


def _activating_config(work, activatable):
    services = os.path.join(work, "bus-services")
    os.makedirs(services, exist_ok=True)
    for name, command in activatable.items():
        with open(os.path.join(services, name + ".service"), "w", encoding="utf-8") as entry:
            entry.write(f"[D-BUS Service]\nName={name}\nExec={command}\n")
    config = os.path.join(work, "bus.conf")
    with open(config, "w", encoding="utf-8") as file:
        file.write(ACTIVATING_CONFIG.format(base=escape(CONFIG), services=escape(services)))
    return config


def start_private_bus(env, log=subprocess.DEVNULL, activatable=None, work=None):
    """Starts dbus-daemon with the closed configuration, puts its address into the
    environment dict `env` for everything started with it afterwards, and returns the
    process, which the caller ends. Raises RuntimeError if the bus did not start.
    `activatable` ({bus name: command line}, with a scratch folder `work` for their service
    files) are the only services the bus starts on demand."""
    config = _activating_config(work, activatable) if activatable else CONFIG
    bus = subprocess.Popen(["dbus-daemon", f"--config-file={config}", "--nofork", "--nopidfile",
                            "--print-address=1"],
                           env=env, stdout=subprocess.PIPE, stderr=log, stdin=subprocess.DEVNULL)
    address = bus.stdout.readline().decode().strip()
    bus.stdout.close()
    if not address:
        bus.wait()
        raise RuntimeError("dbus-daemon did not start")
    env["DBUS_SESSION_BUS_ADDRESS"] = address
    return bus


def name_has_owner(env, name):
    """Whether `name` has an owner on the session bus of `env` now (never starting one)."""
    result = subprocess.run(["dbus-send", "--session", "--print-reply",
                             "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
                            env=env, capture_output=True, text=True, timeout=10)
    return result.returncode == 0 and result.stdout.split()[-1:] == ["true"]
