#!/usr/bin/python3
"""damage-times WINDOW: every rectangle the X server reports drawn on WINDOW, one a line:
"NS X Y W H", NS being the wall clock (CLOCK_REALTIME, ns) as the report arrived. Runs
until killed. Needs python3-xlib; DISPLAY names the server."""

import sys
import time

from Xlib import display, error
from Xlib.ext import damage


def main():
    screen = display.Display()
    if not screen.has_extension("DAMAGE"):
        sys.exit("damage-times: the X server has no DAMAGE extension")
    screen.damage_query_version()
    window = screen.create_resource_object("window", int(sys.argv[1], 0))
    window.damage_create(damage.DamageReportRawRectangles)
    screen.flush()
    notify = screen.extension_event.DamageNotify
    while True:
        try:
            event = screen.next_event()
        except error.ConnectionClosedError:
            return  # the server has gone: the benchmark run is over
        if event.type != notify:
            continue
        now = time.clock_gettime_ns(time.CLOCK_REALTIME)
        area = event.area
        print(now, area.x, area.y, area.width, area.height, flush=True)


if __name__ == "__main__":
    main()
