"""A private session bus for one desktop test: `session_bus.conf` beside this file, which
starts nothing on demand, so that the test meets only the services it starts itself.

    bus = start_private_bus(env)         # sets env["DBUS_SESSION_BUS_ADDRESS"]
    ... start the stand-ins, then poll name_has_owner(env, NAME) before the program ...
    bus.terminate(); bus.wait()

tests/desktop/private_bus.sh offers the same to the shell tests."""

import os
import subprocess

CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "session_bus.conf")


def start_private_bus(env, log=subprocess.DEVNULL):
    """Starts dbus-daemon with the closed configuration, puts its address into the
    environment dict `env` for everything started with it afterwards, and returns the
    process, which the caller ends. Raises RuntimeError if the bus did not start."""
    bus = subprocess.Popen(["dbus-daemon", f"--config-file={CONFIG}", "--nofork", "--nopidfile",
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
