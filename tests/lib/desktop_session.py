"""The real timer on a private desktop for one test: an Xvfb display of its own, the
openbox window manager, a private session bus that starts nothing on demand
(private_bus.py) with the stand-in services, and a second window ("other") that can take
the focus away from the timer.

Everything started here is ended when the session closes. Waits poll with a deadline."""

import json
import os
import subprocess
import sys
import time

from private_bus import name_has_owner, start_private_bus
from processes import Processes
from xvfb import start_xvfb

# This folder: the tests' shared helpers, the stand-in services among them.
LIB = os.path.dirname(os.path.abspath(__file__))
# The program's name on the desktop, from the build (the tests' environment).
APP_ID = os.environ["MINUTKA_APP_ID"]

# Window coordinates of the controls the tests press.
CB3 = (80, 284)
START = (496, 40)
STOP = (496, 88)
SECONDS_UP = (464, 310)


class Failure(Exception):
    pass


def wait_for(what, probe, seconds=10.0):
    """Polls probe() every 50 ms until it returns something true; returns that."""
    deadline = time.monotonic() + seconds
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {seconds} s waiting for {what}")
        time.sleep(0.05)


def check(condition, message):
    if not condition:
        raise Failure(message)


class Session(Processes):
    def __init__(self, minutka, bus=True, services=True, notify_delays="0", inhibit_delay=0,
                 stand_in_args=(), app_env=None, other=True):
        """stand_in_args: more arguments for stand_in_services.py; app_env: more of the
        environment for the program alone (the session's own leaves out every QT_ variable);
        other: whether the second window is there (it may cover a part of the timer's)."""
        super().__init__("minutka-desktop-")
        self.minutka = minutka
        self.record_path = os.path.join(self.work, "record.jsonl")
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("DBUS_", "XDG_", "WAYLAND_", "QT_", "GTK_"))}
        self.env["QT_QPA_PLATFORM"] = "xcb"
        self.env["HOME"] = self.work
        self.env["XDG_RUNTIME_DIR"] = self.work
        # Until a bus of the test's own starts, an address where nothing listens, so that no
        # library launches a session bus for the display (dbus-launch's autolaunch).
        self.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={self.work}/no-session-bus"
        try:
            self._start_display()
            if bus:
                self.stand_in_args = stand_in_args
                self._start_bus(services, notify_delays, inhibit_delay)
            self.app = self._spawn([minutka], "app", env={**self.env, **(app_env or {})})
            self.window = self._find_window("^minutka pro", "the timer's window", self.app)
            if other:
                other = self._spawn(["xmessage", "-name", "other", "-geometry", "+700+500",
                                     "other window"], "other")
                self.other = self._find_window("^other$", "the other window", other)
        except BaseException:
            self._print_logs()
            self.close()
            raise

    # -- processes --------------------------------------------------------------------
    def _start_display(self):
        with open(os.path.join(self.work, "xvfb.log"), "wb") as log:
            try:
                xvfb, display = start_xvfb(self.env, log)
            except RuntimeError as error:
                raise Failure(str(error)) from None
        self.processes.append(xvfb)
        self.env["DISPLAY"] = display
        # openbox claims the screen before its start is over, and a window mapped in
        # between can wait in its queue, never managed, with both programs idle (seen about
        # once in 130 starts beside a full CPU load). Its start is over once it runs the
        # --startup command, just before it handles events as they come.
        started = os.path.join(self.work, "openbox-started")
        openbox = self._spawn(["openbox", "--sm-disable", "--startup", f"touch {started}"],
                              "openbox")

        def managed():
            check(xvfb.poll() is None, f"Xvfb on {display} ended with status {xvfb.poll()}")
            check(openbox.poll() is None, f"openbox ended with status {openbox.poll()}")
            return os.path.exists(started) and "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.x(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"])
        wait_for(f"openbox to manage the screen {display}", managed)

    def _start_bus(self, services, notify_delays, inhibit_delay):
        # A bus that starts nothing on demand: the machine's own notification daemon or
        # portal must neither answer for a missing service nor take a stand-in's name.
        try:
            self.processes.append(start_private_bus(self.env))
        except RuntimeError as error:
            raise Failure(str(error)) from None
        if services:
            self.start_stand_in("--notify-delays", notify_delays,
                                "--inhibit-delay", str(inhibit_delay), *self.stand_in_args)

    def start_stand_in(self, *arguments, name="services"):
        """Starts stand_in_services.py with `arguments`, recording where the others do, and
        returns its process once it owns every name it serves."""
        started = len(self.received(call="ready"))
        process = self._spawn(["/usr/bin/python3", os.path.join(LIB, "stand_in_services.py"),
                               self.record_path, *arguments], name)
        ready = self.wait_received("the stand-in services", "stand-in", "ready", started + 1)[-1]
        # The program must find every service there from its first call.
        for owned in ready["names"]:
            wait_for(f"{owned} to be owned", lambda: name_has_owner(self.env, owned))
        return process

    def _print_logs(self):
        sys.stderr.write(f"--- on display {self.env.get('DISPLAY')}, session bus "
                         f"{self.env['DBUS_SESSION_BUS_ADDRESS']}\n")
        self.print_logs(("app", "services", "openbox", "xvfb"))
        # What the stand-in services heard, with the instant of each: the order of the calls
        # tells most failures of timing.
        heard = self.received()
        if heard:
            sys.stderr.write(f"--- what the stand-ins heard, the last {min(len(heard), 40)}\n")
            for entry in heard[-40:]:
                sys.stderr.write(json.dumps(entry, ensure_ascii=False) + "\n")

    # -- the X display ----------------------------------------------------------------
    def x(self, argv):
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True)
        return result.stdout if result.returncode == 0 else ""

    def _find_window(self, name, what, owner):
        def shown():
            check(owner.poll() is None, f"{what} never showed: its program ended ({owner.poll()})")
            return self.x(["xdotool", "search", "--onlyvisible", "--name", name]).split()
        # A deadline for a window that never shows, not for a start's speed: the timer shows
        # its window a fifth of a second after it starts here.
        try:
            return wait_for(what, shown, 30)[0]
        except Failure as failure:
            hidden = self.x(["xdotool", "search", "--name", name]).split()
            try:
                with open(f"/proc/{owner.pid}/stat", encoding="utf-8") as stat:
                    state = stat.read().rsplit(")", 1)[1].split()[0]
            except OSError:
                state = "gone"
            raise Failure(f"{failure} (windows of that name not shown: {hidden or 'none'}; "
                          f"its process: {state})") from None

    def activate(self, window):
        # xdotool complains when it reads the active window while the manager switches it.
        subprocess.run(["xdotool", "windowactivate", "--sync", window], env=self.env,
                       check=True, timeout=10, capture_output=True)
        wait_for("the window to become active", lambda: self.active_window() == int(window))

    def active_window(self):
        text = self.x(["xprop", "-root", "_NET_ACTIVE_WINDOW"])
        try:
            return int(text.split("#")[1].split(",")[0], 16)
        except (IndexError, ValueError):
            return None

    def click(self, point, times=1):
        """A click on the timer's window, which the window manager then activates."""
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(point[0]),
                        str(point[1]), "click", "--repeat", str(times), "--delay", "150", "1"],
                       env=self.env, check=True, timeout=10)

    def wm_state(self, window=None):
        return self.x(["xprop", "-id", window or self.window, "_NET_WM_STATE"])

    def demands_attention(self):
        return "_NET_WM_STATE_DEMANDS_ATTENTION" in self.wm_state()

    # -- what the services received -----------------------------------------------------
    def received(self, service=None, call=None):
        if not os.path.exists(self.record_path):
            return []
        with open(self.record_path, encoding="utf-8") as record:
            entries = [json.loads(line) for line in record if line.endswith("\n")]
        return [e for e in entries
                if (service is None or e["service"] == service) and (call is None or e["call"] == call)]

    def wait_received(self, what, service, call, count, seconds=10.0, where=lambda e: True):
        """The first `count` entries of a kind that satisfy `where`, once there are so many."""
        def enough():
            found = [e for e in self.received(service, call) if where(e)]
            return found if len(found) >= count else None
        return wait_for(what, enough, seconds)

    def stand_in(self, method, *args):
        """Calls the notification stand-in's test interface (Invoke, Dismiss)."""
        subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.Notifications",
                        "--object-path", "/org/freedesktop/Notifications", "--method",
                        "invalid.minutka.StandIn." + method, *[str(a) for a in args]],
                       env=self.env, check=True, timeout=10, capture_output=True)

    def app_log(self):
        return self.log("app")

    # -- more timers beside the first --------------------------------------------------
    def start_timer(self, name, *arguments):
        """Another timer on the same display and bus, and its window once it shows."""
        process = self._spawn([self.minutka, *arguments], name)

        def shown():
            check(process.poll() is None, f"{name} ended with status {process.poll()}")
            return self.x(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                           str(process.pid), "--name", "^minutka pro"]).split()
        return process, wait_for(f"{name}'s window", shown)[0]

    def click_window(self, window, point):
        """A click on a timer's window, raised first: the timers' windows overlap."""
        self.activate(window)
        subprocess.run(["xdotool", "mousemove", "--window", window, str(point[0]), str(point[1]),
                        "click", "1"], env=self.env, check=True, timeout=10)

    def updates(self, after=0.0):
        """The stand-in dock's LauncherEntry Updates heard after the instant `after`."""
        return [u for u in self.received("launcher", "Update") if u["t"] > after]


def run(test):
    """Runs test(minutka) as a CTest script: the binary's path is the first argument."""
    try:
        test(sys.argv[1])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    print("ok")
