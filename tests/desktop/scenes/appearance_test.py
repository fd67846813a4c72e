#!/usr/bin/python3
"""The desktop's light or dark choice on screen, with a stand-in settings portal
(tests/lib/settings_portal.py) on a private bus, each case on an Xvfb display of its own, with
XDG_CURRENT_DESKTOP=GNOME as a GNOME session sets it:
  - a portal that prefers dark: the form's face is dark from the start; it turns light
    when the portal announces no preference, and dark again when it announces dark; a
    change to another setting changes nothing;
  - a portal of the first version (Read, no ReadOne) that prefers dark: dark;
  - a portal that prefers light, one that has no color-scheme, and none at all: light.
The screens are kept for a person: appearance_test.py MINUTKA DIR writes DIR/dark.png and
DIR/light.png. The program prints nothing, and with QT_LOGGING_RULES switched on it says in
minutka.appearance which scheme the portal gave, or why it gave none."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

LIB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib")
sys.path.insert(0, LIB)
from private_bus import name_has_owner, start_private_bus  # noqa: E402
from xvfb import start_xvfb  # noqa: E402

PORTAL = "org.freedesktop.portal.Desktop"
# A corner of the form's own surface, under no control, in the client area.
FACE = (4, 4)


class Failure(Exception):
    pass


def wait_for(what, probe, seconds=15.0):
    """Polls probe() every 50 ms until it returns something true; returns that."""
    deadline = time.monotonic() + seconds
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {seconds} s waiting for {what}")
        time.sleep(0.05)


class Case:
    """Xvfb, a private bus, the stand-in portal when asked for, and the program."""

    def __init__(self, minutka, portal_arguments, logging=False):
        self.work = tempfile.mkdtemp(prefix="minutka-appearance-")
        self.record = os.path.join(self.work, "record.jsonl")
        self.processes = []
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("DBUS_", "XDG_", "WAYLAND_", "QT_", "GTK_"))}
        self.env.update(QT_QPA_PLATFORM="xcb", HOME=self.work, XDG_RUNTIME_DIR=self.work,
                        XDG_CURRENT_DESKTOP="GNOME")
        try:
            self._start_display()
            self.processes.append(start_private_bus(self.env))
            if portal_arguments is not None:
                self._spawn(["/usr/bin/python3", os.path.join(LIB, "settings_portal.py"),
                             self.record, *portal_arguments], "portal")
                wait_for("the stand-in portal", lambda: name_has_owner(self.env, PORTAL))
            app_env = dict(self.env)
            if logging:
                app_env["QT_LOGGING_RULES"] = "minutka.appearance=true"
            self.app = self._spawn([minutka], "app", env=app_env)
            self.window = wait_for("the timer's window", self._find_window)
        except BaseException:
            self.print_logs()
            self.close()
            raise

    def _spawn(self, argv, name, env=None, **kwargs):
        log = open(os.path.join(self.work, name + ".log"), "wb")
        process = subprocess.Popen(argv, env=env or self.env, stdout=log, stderr=log,
                                   stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def _start_display(self):
        with open(os.path.join(self.work, "xvfb.log"), "wb") as log:
            try:
                xvfb, display = start_xvfb(self.env, log)
            except RuntimeError as error:
                raise Failure(str(error)) from None
        self.processes.append(xvfb)
        self.env["DISPLAY"] = display

    def _find_window(self):
        if self.app.poll() is not None:
            raise Failure(f"the program ended with status {self.app.poll()}")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^minutka pro"],
                               env=self.env, capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    def shoot(self, path=None):
        path = path or os.path.join(self.work, "screen.png")
        subprocess.run(["import", "-window", self.window, path], env=self.env, check=True,
                       capture_output=True, timeout=20)
        return path

    def face(self):
        """The grey level of the form's face, 0 to 255."""
        shot = self.shoot()
        hexa = subprocess.run(["convert", shot, "-format", "%%[hex:p{%d,%d}]" % FACE, "info:-"],
                              capture_output=True, text=True, check=True).stdout.strip()
        red, green, blue = (int(hexa[i:i + 2], 16) for i in (0, 2, 4))
        return (red + green + blue) // 3

    def wait_face(self, what, dark):
        """Waits for the face to be dark (below 80) or light (above 200)."""
        def shown():
            level = self.face()
            return (level < 80) if dark else (level > 200)
        try:
            wait_for(what, shown)
        except Failure as failure:
            raise Failure(f"{failure}: the face's grey level is {self.face()}") from None

    def change(self, scheme):
        subprocess.run(["dbus-send", "--session", "--print-reply", f"--dest={PORTAL}",
                        "/org/freedesktop/portal/desktop",
                        "invalid.minutka.StandIn.SetColorScheme", f"uint32:{scheme}"],
                       env=self.env, check=True, capture_output=True, timeout=10)

    def calls(self):
        if not os.path.exists(self.record):
            return []
        with open(self.record, encoding="utf-8") as record:
            return [json.loads(line)["call"] for line in record if line.endswith("\n")]

    def printed(self):
        with open(os.path.join(self.work, "app.log"), errors="replace") as log:
            return log.read()

    def print_logs(self):
        for name in ("app", "portal", "xvfb"):
            path = os.path.join(self.work, name + ".log")
            if os.path.exists(path) and os.path.getsize(path):
                with open(path, errors="replace") as log:
                    sys.stderr.write(f"--- {name}.log\n{log.read()}")

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, kind, value, traceback):
        if kind is not None:
            self.print_logs()
        self.close()


def check(condition, message):
    if not condition:
        raise Failure(message)


def main():
    minutka, screens = sys.argv[1], sys.argv[2]
    os.makedirs(screens, exist_ok=True)

    with Case(minutka, ["--color-scheme", "1"]) as case:
        case.wait_face("a dark face where the portal prefers dark", dark=True)
        case.shoot(os.path.join(screens, "dark.png"))
        check(case.calls()[:1] == ["ReadOne"], f"the portal was asked {case.calls()}")
        case.change(0)
        case.wait_face("a light face after the portal announced no preference", dark=False)
        case.shoot(os.path.join(screens, "light.png"))
        case.change(1)
        case.wait_face("a dark face after the portal announced dark again", dark=True)
        check(case.printed() == "", f"the program printed: {case.printed()}")

    with Case(minutka, ["--color-scheme", "1", "--without-read-one"], logging=True) as case:
        case.wait_face("a dark face where a first-version portal prefers dark", dark=True)
        check(case.calls()[:2] == ["ReadOne", "Read"], f"the portal was asked {case.calls()}")
        wait_for("the program's word on the scheme",
                 lambda: "minutka.appearance: The desktop's color-scheme: dark" in case.printed())

    # Light where the portal prefers light or lacks the key, each once the program has had
    # the answer and said so; and where no portal answers, with nothing printed.
    for what, arguments, word in (
            ("prefers light", ["--color-scheme", "2"], "The desktop's color-scheme: light"),
            ("has no color-scheme", ["--color-scheme", "none"],
             "The settings portal gave no color-scheme: org.freedesktop.portal.Error.NotFound")):
        with Case(minutka, arguments, logging=True) as case:
            wait_for(f"the program's word where the portal {what}",
                     lambda: f"minutka.appearance: {word}" in case.printed())
            case.wait_face(f"a light face where the portal {what}", dark=False)
    with Case(minutka, None) as case:
        case.wait_face("a light face without a portal", dark=False)
        check(case.printed() == "", f"the program printed: {case.printed()}")
    print("appearance: dark, light, changes followed")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        sys.stderr.write(f"appearance_test: {failure}\n")
        sys.exit(1)
