#!/usr/bin/python3
"""A bus that never answers holds neither the window nor the program's end. Three cases,
each on a display of its own:
  - socket: the session bus is a socket that takes connections and never answers;
  - stopped: the session bus is a real dbus-daemon, stopped (SIGSTOP) before the timer
    starts;
  - accessibility: the session bus answers, the accessibility bus that AT_SPI_BUS_ADDRESS
    names is such a socket.
In each, the window shows within 3 s of the program's start, SIGTERM ends the program
within a second, and so does a second timer's window closed as a person closes it. The
program says once, under minutka.bus, that it runs without that bus.

silent_bus_test.py MINUTKA CLOSE_WINDOW"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The shared helpers live in tests/lib.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

import private_bus
from desktop_session import LIB, Session, check, run, wait_for

SHOWN_WITHIN_S = 3.0
ENDED_WITHIN_S = 1.0
SAID = {"socket": "the session bus did not answer", "stopped": "the session bus did not answer",
        "accessibility": "the accessibility bus did not answer"}


class SilentBus:
    """The bus of one case, started before the display: its variables for the program."""

    def __init__(self, case):
        self.work = tempfile.mkdtemp(prefix="minutka-silent-bus-")
        self.processes = []
        self.env = {}
        if case in ("socket", "accessibility"):
            path = os.path.join(self.work, "silent")
            silent = subprocess.Popen(["/usr/bin/python3", os.path.join(LIB, "silent_bus.py"), path],
                                      stdout=subprocess.PIPE, stdin=subprocess.DEVNULL)
            self.processes.append(silent)
            check(silent.stdout.readline().strip() == b"ready", "the silent socket did not start")
            variable = "DBUS_SESSION_BUS_ADDRESS" if case == "socket" else "AT_SPI_BUS_ADDRESS"
            self.env[variable] = f"unix:path={path}"
        if case in ("stopped", "accessibility"):
            env = {k: v for k, v in os.environ.items() if not k.startswith("DBUS_")}
            bus = private_bus.start_private_bus(env)
            self.processes.append(bus)
            self.env["DBUS_SESSION_BUS_ADDRESS"] = env["DBUS_SESSION_BUS_ADDRESS"]
            if case == "stopped":
                bus.send_signal(signal.SIGSTOP)

    def close(self):
        for process in self.processes:
            process.send_signal(signal.SIGCONT)
            process.terminate()
            process.wait(timeout=5)
        shutil.rmtree(self.work, ignore_errors=True)


class TimedSession(Session):
    """Stamps each start of the program, where it happens."""

    def _spawn(self, argv, name, env=None, **kwargs):
        started = time.monotonic()
        process = super()._spawn(argv, name, env, **kwargs)
        process.started = started
        return process


def ended_within(process, what):
    wait_for(what, lambda: process.poll() is not None, 10)
    # The poll is 50 ms; the bound is the program's.
    took = time.monotonic() - process.signalled
    check(took < ENDED_WITHIN_S + 0.06, f"{what} took {took:.2f} s")
    check(process.returncode == 0, f"{what}: status {process.returncode}")
    return took


def case(minutka, close_window, name):
    bus = SilentBus(name)
    app_env = {**bus.env, "QT_LOGGING_RULES": "minutka.*=true"}
    try:
        with TimedSession(minutka, bus=False, app_env=app_env) as desktop:
            shown = time.monotonic() - desktop.app.started
            check(shown < SHOWN_WITHIN_S, f"{name}: the window showed after {shown:.2f} s")
            desktop.app.send_signal(signal.SIGTERM)
            desktop.app.signalled = time.monotonic()
            by_signal = ended_within(desktop.app, f"{name}: the end at SIGTERM")
            log = desktop.app_log()
            check(log.count(SAID[name]) == 1, f"{name}: the program said {log!r}")

            second = desktop._spawn([minutka], "second", env={**desktop.env, **app_env})
            window = desktop._find_window("^minutka pro", "the second timer's window", second)
            second_shown = time.monotonic() - second.started
            check(second_shown < SHOWN_WITHIN_S,
                  f"{name}: the second window showed after {second_shown:.2f} s")
            second.signalled = time.monotonic()
            subprocess.run([close_window, window], env=desktop.env, check=True, timeout=10)
            by_close = ended_within(second, f"{name}: the end at the window's close")
            print(f"{name}: shown after {shown:.2f} s and {second_shown:.2f} s, ended "
                  f"{by_signal:.2f} s after SIGTERM, {by_close:.2f} s after the close")
    finally:
        bus.close()


def test(minutka):
    close_window = sys.argv[2]
    for name in ("socket", "stopped", "accessibility"):
        case(minutka, close_window, name)


run(test)
