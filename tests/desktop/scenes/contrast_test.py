#!/usr/bin/python3
"""The window's contrast under the real desktop portal (xdg-desktop-portal with its gtk
backend, tests/lib/real_settings_portal.py), read from screenshots of an Xvfb display.

The program is started with --start 2, so that it shows a countdown's end: the food message
blinking, "00:00:00", the clock, the seconds' 2. Each colour is read from the pixels: in a
control's rectangle the most common colour is what lies behind, and the text's ink is the
colour furthest from it in WCAG contrast that covers 3 pixels at least (a glyph's
anti-aliased edges lie between the two).

  - dark (color-scheme prefer-dark): every label and START's text reach 4.5:1; the message
    reaches 3:1 in both phases of its blink, one green and one red; each scroll bar's box
    reaches 3:1 against its trough;
  - the portal then announces "default", and the window turns light: the message is drawn
    in the form's own colours exactly, #00C000 and #C00000, as in a window light from the
    start, the second case.

contrast_test.py MINUTKA DIR: the screens of both phases in both schemes are kept in DIR
for a person, and the figures printed."""

import os
import subprocess
import sys
from collections import Counter

LIB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib")
sys.path.insert(0, LIB)
from desktop_session import Failure, check, wait_for  # noqa: E402
from processes import Processes  # noqa: E402
from real_settings_portal import read_color_scheme, set_color_scheme, start_real_portal  # noqa: E402
from xvfb import start_xvfb  # noqa: E402

# Rectangles of the client area, in pixels (the description's twips / 15): (x, y, w, h).
# An AutoSize label is given the room its text takes here.
MESSAGE = (240, 72, 165, 35)  # short of STOP, which stands where the message ends
TEXTS = {
    "lbcas": (32, 24, 193, 33), "lbminut": (32, 88, 150, 24), "lbs": (488, 322, 40, 22),
    "hodin": (488, 160, 73, 17), "minuty": (488, 232, 73, 17), "sekund": (488, 304, 65, 17),
    "lb3": (32, 184, 97, 17), "lb7": (144, 184, 97, 25), "lb10": (256, 184, 97, 25),
    "cbstart": (410, 26, 173, 29),
}
BARS = {"vsh": (448, 160, 33, 57), "vsm": (448, 232, 33, 57), "vss": (448, 304, 33, 57)}
ARROW = 18  # each end of a bar, its arrow button


def luminance(rgb):
    def channel(v):
        c = v / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def hexa(rgb):
    return "#%02X%02X%02X" % rgb


class Screen:
    """One screenshot's pixels."""

    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True,
                              check=True).stdout
        magic, width, height, _, pixels = data.split(maxsplit=4)
        check(magic == b"P6", "not a PPM")
        self.width, self.height, self.pixels = int(width), int(height), pixels

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def colours(self, rect):
        x0, y0, w, h = rect
        return Counter(self.pixel(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w))

    def text(self, rect):
        """(ink, ground, contrast) of the text in rect; the ink is None where none shows."""
        counts = self.colours(rect)
        ground = counts.most_common(1)[0][0]
        inks = [c for c, n in counts.items() if n >= 3 and c != ground]
        if not inks:
            return None, ground, 1.0
        ink = max(inks, key=lambda c: contrast(c, ground))
        return ink, ground, contrast(ink, ground)

    def bar(self, rect):
        """(box, trough, contrast) down the middle of a scroll bar, between its arrows."""
        x0, y0, w, h = rect
        column = Counter(self.pixel(x0 + w // 2, y) for y in range(y0 + ARROW, y0 + h - ARROW))
        (trough, _), (box, _) = column.most_common(2)
        return box, trough, contrast(box, trough)


class Case(Processes):
    """Xvfb, the real portal on a private bus with the scheme given, and the program."""

    def __init__(self, minutka, scheme):
        super().__init__("minutka-contrast-")
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("DBUS_", "XDG_", "WAYLAND_", "QT_", "GTK_", "GSETTINGS_"))}
        self.env.update(QT_QPA_PLATFORM="xcb", HOME=self.work, XDG_RUNTIME_DIR=self.work)
        try:
            with open(os.path.join(self.work, "xvfb.log"), "wb") as log:
                xvfb, display = start_xvfb(self.env, log)
            self.processes.append(xvfb)
            self.env["DISPLAY"] = display
            set_color_scheme(self.env, self.work, scheme)
            self.processes.append(start_real_portal(self.env, self.work))
            wanted = {"prefer-dark": 1, "default": 0}[scheme]
            check(read_color_scheme(self.env) == wanted, "the portal answers another scheme")
            self.app = self._spawn([minutka, "--start", "2"], "app")
            self.window = wait_for("the timer's window", self._find_window, 20)
        except BaseException:
            self.close()
            raise

    def _find_window(self):
        check(self.app.poll() is None, f"the program ended with status {self.app.poll()}")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^minutka pro"],
                               env=self.env, capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    def shoot(self, path):
        subprocess.run(["import", "-window", self.window, path], env=self.env, check=True,
                       capture_output=True, timeout=20)
        return Screen(path)

    def phases(self, screens, name):
        """The screens of the message's two phases, green and red, once each has shown:
        {"green": (Screen, ink, ground, contrast), "red": ...}."""
        seen = {}

        def both():
            path = os.path.join(screens, f"{name}-{len(seen)}.png")
            screen = self.shoot(path)
            ink, ground, ratio = screen.text(MESSAGE)
            # Before the countdown ends the message is hidden: no colour of its own shows.
            shown = ink is not None and max(ink) - min(ink) >= 96
            hue = "green" if shown and ink[1] > ink[0] else "red"
            if shown and hue not in seen and ground == screen.pixel(4, 4):
                final = os.path.join(screens, f"{name}-{hue}.png")
                os.replace(path, final)
                seen[hue] = (screen, ink, ground, ratio)
            elif os.path.exists(path):
                os.remove(path)
            return len(seen) == 2
        wait_for(f"both phases of the message ({name})", both, 20)
        return seen


def dark_figures(seen):
    screen = seen["green"][0]
    lines = []
    for hue, (_, ink, ground, ratio) in sorted(seen.items()):
        lines.append(f"  message {hue}: {hexa(ink)} on {hexa(ground)} {ratio:.2f}:1")
        check(ratio >= 3.0, f"the message's {hue} phase {hexa(ink)} on {hexa(ground)}: "
                            f"{ratio:.2f}:1, under 3:1")
    green, red = seen["green"][1], seen["red"][1]
    check(green[1] > max(green[0], green[2]), f"the green phase drawn {hexa(green)}")
    check(red[0] > max(red[1], red[2]) and abs(red[1] - red[2]) <= 2,
          f"the red phase drawn {hexa(red)}, not a red")
    for name, rect in TEXTS.items():
        ink, ground, ratio = screen.text(rect)
        check(ink is not None, f"no text in {name}")
        lines.append(f"  {name}: {hexa(ink)} on {hexa(ground)} {ratio:.2f}:1")
        check(ratio >= 4.5, f"{name} {hexa(ink)} on {hexa(ground)}: {ratio:.2f}:1, under 4.5:1")
    for name, rect in BARS.items():
        box, trough, ratio = screen.bar(rect)
        lines.append(f"  {name} box: {hexa(box)} on {hexa(trough)} {ratio:.2f}:1")
        check(ratio >= 3.0, f"{name}'s box {hexa(box)} on {hexa(trough)}: {ratio:.2f}:1, under 3:1")
    return lines


def light_figures(seen):
    lines = []
    for hue, own in (("green", (0x00, 0xC0, 0x00)), ("red", (0xC0, 0x00, 0x00))):
        _, ink, ground, ratio = seen[hue]
        lines.append(f"  message {hue}: {hexa(ink)} on {hexa(ground)} {ratio:.2f}:1")
        check(ink == own, f"the light message's {hue} phase drawn {hexa(ink)}, not {hexa(own)}")
    box, trough, ratio = seen["green"][0].bar(BARS["vss"])
    lines.append(f"  vss box: {hexa(box)} on {hexa(trough)} {ratio:.2f}:1")
    return lines


def main():
    minutka, screens = sys.argv[1], sys.argv[2]
    os.makedirs(screens, exist_ok=True)
    report = []
    case = Case(minutka, "prefer-dark")
    try:
        dark = case.phases(screens, "dark")
        face = dark["green"][0].pixel(4, 4)
        check(luminance(face) < 0.1, f"the face is {hexa(face)} where the portal prefers dark")
        report += ["dark:"] + dark_figures(dark)
        set_color_scheme(case.env, case.work, "default")
        wait_for("the light face after the portal's change",
                 lambda: luminance(case.shoot(os.path.join(case.work, "s.png")).pixel(4, 4)) > 0.7,
                 20)
        report += ["light after dark:"] + light_figures(case.phases(screens, "light-after-dark"))
    finally:
        case.close()
    case = Case(minutka, "default")
    try:
        report += ["light:"] + light_figures(case.phases(screens, "light"))
    finally:
        case.close()
    print("\n".join(report))


if __name__ == "__main__":
    try:
        main()
    except (Failure, RuntimeError, subprocess.CalledProcessError) as failure:
        sys.stderr.write(f"contrast_test: {failure}\n")
        sys.exit(1)
