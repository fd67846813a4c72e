#!/usr/bin/python3
"""window_watch.py WINDOW GEOMETRY COLOUR=NAME...: what happens on one X window, each event
stamped with the X server's own time of it, so that a late reader on a busy machine stamps
nothing late. One line an event, the time in wall-clock milliseconds (the clock of bash's
$EPOCHREALTIME and `date +%s%3N`):

    MS NAME     the area GEOMETRY (WxH+X+Y in the window) turned to COLOUR (hex RRGGBB):
                more than --pixels of its pixels have it; "none" where no colour does
    MS press    a pointer button went down, anywhere on the display

The first line is the area as it is when the watch begins, stamped then. Otherwise the time
of a change is that of the first drawing in the area the server reported after the last
look that saw it otherwise: the drawing that changed it came at that time or a few
milliseconds after, in the same repaint. Runs until killed or the server ends. Needs
python3-xlib; DISPLAY names the server."""

import argparse
import struct
import sys
import time

from Xlib import X, display, error
from Xlib.ext import damage, xinput


def wall_ms(server_ms):
    """The X server's time (its CLOCK_MONOTONIC in ms, in 32 bits) on the wall clock."""
    monotonic = time.clock_gettime_ns(time.CLOCK_MONOTONIC) // 1_000_000
    wall = time.clock_gettime_ns(time.CLOCK_REALTIME) // 1_000_000
    ago = (monotonic - server_ms) % 2**32
    if ago >= 2**31:  # stamped a moment "after" our reading: the same millisecond
        ago -= 2**32
    return wall - ago


def parse_geometry(text):
    size, x, y = text.split("+")
    width, height = size.split("x")
    return int(x), int(y), int(width), int(height)


class Area:
    def __init__(self, window, geometry, colours, pixels):
        self.window = window
        self.x, self.y, self.width, self.height = geometry
        self.colours = colours  # {(r, g, b): name}
        self.pixels = pixels

    def overlaps(self, rect):
        return (rect.x < self.x + self.width and self.x < rect.x + rect.width and
                rect.y < self.y + self.height and self.y < rect.y + rect.height)

    def look(self):
        """The name of the colour that fills the area now, or "none"."""
        try:
            image = self.window.get_image(self.x, self.y, self.width, self.height,
                                          X.ZPixmap, 0xFFFFFFFF)
        except error.XError:
            return "none"  # unmapped or off the screen: nothing shows
        counts = {}
        data = image.data
        for offset in range(0, len(data) - 3, 4):  # 32 bits a pixel: B, G, R, unused
            pixel = (data[offset + 2], data[offset + 1], data[offset])
            if pixel in self.colours:
                counts[pixel] = counts.get(pixel, 0) + 1
        best = max(counts.items(), key=lambda item: item[1], default=(None, 0))
        return self.colours[best[0]] if best[1] > self.pixels else "none"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("window", type=lambda text: int(text, 0))
    parser.add_argument("geometry", type=parse_geometry)
    parser.add_argument("colours", nargs="+")
    parser.add_argument("--pixels", type=int, default=50)
    args = parser.parse_args()
    colours = {}
    for entry in args.colours:
        hex_colour, name = entry.split("=")
        value = int(hex_colour, 16)
        colours[(value >> 16, (value >> 8) & 0xFF, value & 0xFF)] = name

    screen = display.Display()
    for extension in ("DAMAGE", "XInputExtension"):
        if not screen.has_extension(extension):
            sys.exit(f"window_watch: the X server has no {extension} extension")
    screen.damage_query_version()
    screen.xinput_query_version()
    window = screen.create_resource_object("window", args.window)
    window.damage_create(damage.DamageReportRawRectangles)
    screen.screen().root.xinput_select_events([(xinput.AllMasterDevices,
                                                xinput.RawButtonPressMask)])
    area = Area(window, args.geometry, colours, args.pixels)
    shown = area.look()
    print(time.clock_gettime_ns(time.CLOCK_REALTIME) // 1_000_000, shown, flush=True)

    damage_notify = screen.extension_event.DamageNotify
    xinput_opcode = screen.query_extension("XInputExtension").major_opcode
    last_press = None
    while True:
        # Every event the server has sent so far, then one look at the area.
        try:
            events = [screen.next_event()]
            while screen.pending_events():
                events.append(screen.next_event())
        except error.ConnectionClosedError:
            return
        first_drawing = None
        for event in events:
            if event.type == damage_notify:
                if first_drawing is None and area.overlaps(event.area):
                    first_drawing = event.timestamp
            elif (getattr(event, "extension", None) == xinput_opcode and
                  event.evtype == xinput.RawButtonPress):
                _device, server_ms = struct.unpack_from("<HI", event.data, 0)
                if server_ms != last_press:  # one press, however many devices report it
                    print(wall_ms(server_ms), "press", flush=True)
                    last_press = server_ms
        if first_drawing is None:
            continue
        now = area.look()
        if now != shown:
            print(wall_ms(first_drawing), now, flush=True)
            shown = now


if __name__ == "__main__":
    main()
