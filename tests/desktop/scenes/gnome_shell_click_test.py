#!/usr/bin/python3
"""A click on the completion's notification in GNOME Shell 43 itself, headless on Wayland.

GNOME's notification service passes no activation token with the click (ActionInvoked and
NotificationClosed only), so the program asks the compositor for a token of its own and
activates its window with it. The compositor will not hand over the focus for a token made
without an input event, and says instead that the window wants it: the shell's banner
"... is ready". A click on that banner brings the window forward.

The shell runs on a private session bus and a private system bus, with PipeWire for its
screen cast and remote desktop (tests/lib/mutter_screen.py gives the input and reads the
screen), and its notification service (org.gnome.Shell.Notifications) started by hand.
The program's Wayland requests and events are logged (WAYLAND_DEBUG) and read back: the
activation request, and the keyboard focus that the second click gives the window.
Screens are kept beside the test's build folder for a person to look at.

Usage: gnome_shell_click_test.py MINUTKA SCREEN_DIR
Exit status 77 where gnome-shell, gjs or PipeWire is missing.
"""

import itertools
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

from desktop_session import Failure, check, wait_for
from private_bus import name_has_owner, start_private_bus
from processes import Processes

LIB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib")
NOTIFICATIONS_SERVICE = "/usr/share/gnome-shell/org.gnome.Shell.Notifications"
SOCKET = "minutka-wayland"
# The egg button's place in the window, from the top left corner of the three pictures.
CB3_FROM_PICTURES = (46, 74)
# The minimise button of the program's own title bar, likewise.
MINIMISE_FROM_PICTURES = (530, -224)
# Where the shell shows a banner, and a place where the desktop always shows.
BANNER = (512, 100)
DESKTOP = (100, 700)


class Shell(Processes):
    def __init__(self, minutka, screens):
        super().__init__("minutka-gnome-")
        os.chmod(self.work, 0o700)
        self.screens = screens
        self.env = {"PATH": "/usr/bin:/bin", "HOME": self.work, "XDG_RUNTIME_DIR": self.work,
                    "XDG_CONFIG_HOME": os.path.join(self.work, "config"),
                    "XDG_CURRENT_DESKTOP": "GNOME", "GSETTINGS_BACKEND": "keyfile",
                    "LANG": "C.UTF-8"}
        try:
            self._start(minutka)
        except BaseException:
            self._print_logs()
            self.close()
            raise

    def _start(self, minutka):
        system = dict(self.env)
        self.processes.append(start_private_bus(system))
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = system["DBUS_SESSION_BUS_ADDRESS"]
        self.processes.append(start_private_bus(self.env))
        self._spawn(["pipewire"], "pipewire")
        wait_for("PipeWire", lambda: os.path.exists(os.path.join(self.work, "pipewire-0")))
        self._spawn(["wireplumber"], "wireplumber")
        shell = self._spawn(["gnome-shell", "--wayland", "--headless", "--virtual-monitor",
                            "1024x768", "--no-x11", "--wayland-display", SOCKET], "shell")

        def shell_up():
            check(shell.poll() is None, f"gnome-shell ended: {self.log('shell')[-2000:]}")
            return name_has_owner(self.env, "org.gnome.Shell") and os.path.exists(
                os.path.join(self.work, SOCKET))
        wait_for("gnome-shell", shell_up, 30)
        self._spawn(["gjs", NOTIFICATIONS_SERVICE], "notifications")
        wait_for("the notification service",
                 lambda: name_has_owner(self.env, "org.freedesktop.Notifications"), 15)
        self._spawn(["dbus-monitor", "--session",
                    "type='signal',interface='org.freedesktop.Notifications'",
                    "type='method_call',interface='org.freedesktop.Notifications'"], "monitor")
        for name in ("org.gnome.Mutter.RemoteDesktop", "org.gnome.Mutter.ScreenCast"):
            wait_for(name, lambda: name_has_owner(self.env, name), 15)
        self.remote = subprocess.Popen(["/usr/bin/python3", os.path.join(LIB, "mutter_screen.py")],
                                       env=self.env, stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, text=True,
                                       stderr=open(os.path.join(self.work, "remote.log"), "wb"))
        self.processes.append(self.remote)
        check(self.remote.stdout.readline().strip() == "ready",
              f"mutter's screen cast: {self.log('remote')}")
        app_env = {**self.env, "QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": SOCKET,
                   "WAYLAND_DEBUG": "client"}
        self.app = self._spawn([minutka], "app", env=app_env)

    def leave_overview(self):
        """Headless, the shell starts in the overview, where no window has the focus; it
        may enter it again as its start-up ends, so this is asked until it holds."""
        self.gdbus("--dest", "org.gnome.Shell", "--object-path", "/org/gnome/Shell", "--method",
                   "org.freedesktop.DBus.Properties.Set", "org.gnome.Shell", "OverviewActive",
                   "<false>")

    def gdbus(self, *argv):
        result = subprocess.run(["gdbus", "call", "--session", *argv], env=self.env,
                                capture_output=True, text=True, timeout=10)
        return result.stdout if result.returncode == 0 else None

    def ask(self, *command):
        self.remote.stdin.write(" ".join(str(c) for c in command) + "\n")
        self.remote.stdin.flush()
        answer = self.remote.stdout.readline().strip()
        check(answer == "ok", f"{command[0]}: {answer} {self.log('remote')}")

    def shot(self, name):
        path = os.path.join(self.work, name + ".png")
        self.ask("shot", path)
        if self.screens:
            os.makedirs(self.screens, exist_ok=True)
            shutil.copy(path, os.path.join(self.screens, f"gnome-shell-{name}.png"))
        return path

    def _print_logs(self):
        self.print_logs(("shell", "notifications", "monitor", "remote"), tail=3000)
        app = self.log("app")
        if app:
            sys.stderr.write("--- app.log (its Wayland requests left out)\n" + "\n".join(
                line for line in app.splitlines() if not line.startswith("[")) + "\n")


def pictures_at(png):
    """X Y of the navy area of the window's three egg pictures, where it has their size."""
    result = subprocess.run(["convert", png, "-fill", "black", "+opaque", "navy", "-fill",
                             "white", "-opaque", "navy", "-trim", "-format", "%w %h %X %Y",
                             "info:-"], capture_output=True, text=True)
    fields = result.stdout.split()
    if len(fields) == 4 and fields[:2] == ["317", "149"]:
        return int(fields[2]), int(fields[3])
    return None


def test(minutka, screens):
    for tool in ("gnome-shell", "gjs", "pipewire", "wireplumber"):
        if shutil.which(tool) is None:
            print(f"SKIP: {tool} is not installed")
            sys.exit(77)
    with Shell(minutka, screens) as shell:
        def window_shown():
            shell.leave_overview()
            return pictures_at(shell.shot("window"))
        at = wait_for("the window's pictures outside the overview", window_shown, 30)
        # The shell's own notices of the session (a privileged user, no screen lock) go by
        # first, each in its turn; a banner stays while the person seems away, so the
        # pointer moves meanwhile.
        moves = itertools.cycle([(100, 700), (150, 700)])

        def notices_gone():
            shell.ask("move", *next(moves))
            return not banner_shown(shell.shot("notices"))
        wait_for("the shell's notices to go by", notices_gone, 60)
        shell.ask("click", at[0] + CB3_FROM_PICTURES[0], at[1] + CB3_FROM_PICTURES[1])
        # Minimised before the end, as a person leaves the timer to count.
        shell.ask("click", at[0] + MINIMISE_FROM_PICTURES[0], at[1] + MINIMISE_FROM_PICTURES[1])
        wait_for("the notification", lambda: "member=Notify" in shell.log("monitor"), 15)
        # The timer's banner has a title only; the shell's notices have a line below it.
        def own_banner():
            shell.ask("move", *next(moves))
            return settled(shell, "banner", lambda png: banner_shown(png) and not banner_has_body(png))
        wait_for("the notification's banner", own_banner, 30)
        requests = len(activations(shell))
        shell.ask("click", *BANNER)
        wait_for("the click's ActionInvoked", lambda: "member=ActionInvoked" in shell.log("monitor"))
        check("member=ActivationToken" not in shell.log("monitor"),
              "GNOME Shell passed a token: this test is for one that passes none")
        wait_for("the window's activation request", lambda: len(activations(shell)) > requests)
        focused = len(focus_entered(shell))
        wait_for("the shell's banner that the window is ready",
                 lambda: settled(shell, "ready", banner_has_body), 15)
        check(len(focus_entered(shell)) == focused, "the window took the focus without a click")
        shell.ask("click", *BANNER)
        wait_for("the window to have the focus", lambda: len(focus_entered(shell)) > focused, 10)
        wait_for("the window on screen", lambda: pictures_at(shell.shot("forward")), 10)
        print("GNOME Shell: the click asked for the window's activation; the shell said it is "
              "ready, and its banner brought the window forward")


def banner_signature(png):
    return subprocess.run(["convert", png, "-crop", "500x80+262+34", "-format", "%#", "info:-"],
                          capture_output=True, text=True).stdout.strip()


def settled(shell, name, shown):
    """Whether a banner that `shown` recognises has come to rest: the same in two screens
    one after the other. A banner still sliding in takes no click."""
    first = shell.shot(name)
    if not shown(first):
        return False
    signature = banner_signature(first)
    return banner_signature(shell.shot(name)) == signature


def pixel(png, x, y):
    return subprocess.run(["convert", png, "-format", f"%[pixel:p{{{x},{y}}}]", "info:-"],
                          capture_output=True, text=True).stdout.strip()


def banner_shown(png):
    """Whether a banner covers the top middle of the screen, where the desktop shows else."""
    return pixel(png, *BANNER) != pixel(png, *DESKTOP)


def banner_has_body(png):
    """Whether the banner has a line of text below its title, as the shell's own notice
    that the window is ready has and the timer's notification has not."""
    spread = subprocess.run(["convert", png, "-crop", "380x14+320+79", "-format",
                             "%[fx:standard_deviation]", "info:-"],
                            capture_output=True, text=True).stdout.strip()
    try:
        return banner_shown(png) and float(spread) > 0.05
    except ValueError:  # one colour only: "nan"
        return False


def activations(shell):
    return re.findall(r"-> xdg_activation_v1@\d+\.activate\(", shell.log("app"))


def focus_entered(shell):
    return re.findall(r"wl_keyboard@\d+\.enter\(", shell.log("app"))


def main():
    try:
        test(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    print("ok")


main()
