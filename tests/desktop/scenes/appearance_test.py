#!/usr/bin/python3
"""The desktop's light or dark choice on screen, with a stand-in settings portal
(tests/lib/settings_portal.py), each case on a private desktop of its own
(tests/lib/desktop_session.py) and with XDG_CURRENT_DESKTOP=GNOME as a GNOME session sets it:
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
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

from desktop_session import LIB, Failure, Session, check, wait_for  # noqa: E402
from private_bus import name_has_owner, start_private_bus  # noqa: E402

PORTAL = "org.freedesktop.portal.Desktop"
# A corner of the form's own surface, under no control, in the client area.
FACE = (4, 4)
# Screens and their conversion take their time on a busy machine.
FACE_SECONDS = 15.0


class Case(Session):
    """The timer's desktop with the stand-in portal when asked for (its arguments), or no
    portal at all (None), on a GNOME session's bus."""

    def __init__(self, minutka, portal_arguments, logging=False):
        self.portal_arguments = portal_arguments
        app_env = {"XDG_CURRENT_DESKTOP": "GNOME"}
        if logging:
            app_env["QT_LOGGING_RULES"] = "minutka.appearance=true"
        super().__init__(minutka, app_env=app_env, other=False)

    def _start_bus(self, services, notify_delays, inhibit_delay):
        try:
            self.processes.append(start_private_bus(self.env))
        except RuntimeError as error:
            raise Failure(str(error)) from None
        self.portal_record = os.path.join(self.work, "portal.jsonl")
        if self.portal_arguments is not None:
            self._spawn(["/usr/bin/python3", os.path.join(LIB, "settings_portal.py"),
                         self.portal_record, *self.portal_arguments], "portal")
            wait_for("the stand-in portal", lambda: name_has_owner(self.env, PORTAL))

    def _print_logs(self):
        super()._print_logs()
        self.print_logs(("portal",))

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
            wait_for(what, shown, FACE_SECONDS)
        except Failure as failure:
            raise Failure(f"{failure}: the face's grey level is {self.face()}") from None

    def change(self, scheme):
        subprocess.run(["dbus-send", "--session", "--print-reply", f"--dest={PORTAL}",
                        "/org/freedesktop/portal/desktop",
                        "invalid.minutka.StandIn.SetColorScheme", f"uint32:{scheme}"],
                       env=self.env, check=True, capture_output=True, timeout=10)

    def calls(self):
        if not os.path.exists(self.portal_record):
            return []
        with open(self.portal_record, encoding="utf-8") as record:
            return [json.loads(line)["call"] for line in record if line.endswith("\n")]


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
        check(case.app_log() == "", f"the program printed: {case.app_log()}")

    with Case(minutka, ["--color-scheme", "1", "--without-read-one"], logging=True) as case:
        case.wait_face("a dark face where a first-version portal prefers dark", dark=True)
        check(case.calls()[:2] == ["ReadOne", "Read"], f"the portal was asked {case.calls()}")
        wait_for("the program's word on the scheme",
                 lambda: "minutka.appearance: The desktop's color-scheme: dark" in case.app_log())

    # Light where the portal prefers light or lacks the key, each once the program has had
    # the answer and said so; and where no portal answers, with nothing printed.
    for what, arguments, word in (
            ("prefers light", ["--color-scheme", "2"], "The desktop's color-scheme: light"),
            ("has no color-scheme", ["--color-scheme", "none"],
             "The settings portal gave no color-scheme: org.freedesktop.portal.Error.NotFound")):
        with Case(minutka, arguments, logging=True) as case:
            wait_for(f"the program's word where the portal {what}",
                     lambda: f"minutka.appearance: {word}" in case.app_log())
            case.wait_face(f"a light face where the portal {what}", dark=False)
    with Case(minutka, None) as case:
        case.wait_face("a light face without a portal", dark=False)
        check(case.app_log() == "", f"the program printed: {case.app_log()}")
    print("appearance: dark, light, changes followed")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        sys.stderr.write(f"appearance_test: {failure}\n")
        sys.exit(1)
