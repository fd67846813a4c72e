#!/usr/bin/python3
"""The timer's window read and driven over the accessibility bus, as a screen reader does.

screen_reader.py LISTENING: run by screen_reader.sh, which starts the program once this
script has created the file LISTENING. Prints the window's tree at start, the events a
listener receives in the three seconds around a completion, and what arrives per second of
a countdown; exits 1 on the first difference from what a screen-reader user must get: the
window a frame named by its caption that is announced as it is activated, with the focus
on the first egg button; every control named; the scroll bars' values the numbers they
set, moved by value and by Increase and Decrease; the completion message a notification
that shows, and a countdown that tells each second once.
"""

import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION = "minutka"
CAPTION = "minutka pro vaření vajíček i jiných pokrmů"
EGG_MESSAGE = "Vajíčka jsou hotová!"
FOOD_MESSAGE = "Jídlo máme hotové!"
COUNTDOWN_SECONDS = 3
# Name, the number's range.
BARS = [("Hodin:", 24), ("Minut:", 59), ("Sekund:", 59)]


def fail(message):
    print(f"screen_reader: {message}", file=sys.stderr)
    sys.exit(1)


def pump(seconds):
    """Lets the bus deliver events for SECONDS."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(what, probe, seconds=10):
    """Pumps until PROBE returns something true, and returns it; fails after SECONDS.
    WHAT names what is awaited, or is a function that says it at the time of failing."""
    end = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except GLib.Error:
            found = None  # the object went away while it was read; read again
        if found:
            return found
        if time.monotonic() >= end:
            fail(f"no {what() if callable(what) else what} within {seconds} s")
        pump(0.05)


class Recorder:
    """Every object:* and window:* event of the program, stamped in seconds of the monotonic
    clock. The bus tells those of every application, and of the registry's own desktop
    (which, for one, reports each application that comes or goes); only the program's own
    are judged here."""

    def __init__(self):
        self.events = []
        pyatspi.Registry.registerEventListener(self.on_event, "object", "window")

    def on_event(self, event):
        try:
            if event.source.get_application().name != APPLICATION:
                return
        except GLib.Error:
            return  # an application that went away: not the program, which stays
        try:
            role, name = event.source.getRoleName(), event.source.name
        except GLib.Error:
            role, name = "?", "?"
        self.events.append(
            {"t": time.monotonic(), "type": event.type, "source": event.source,
             "role": role, "name": name, "detail1": event.detail1})


def find_window():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APPLICATION and app.childCount > 0:
            return app[0]
    return None


def children(window):
    return [child for child in window if child is not None]


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def place(accessible):
    extents = accessible.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return extents.x, extents.y


def describe(accessible):
    text = f"{accessible.getRoleName()} {accessible.name!r}"
    try:
        value = accessible.queryValue()
        text += (f" value={value.currentValue:g}"
                 f" [{value.minimumValue:g}..{value.maximumValue:g}]")
    except NotImplementedError:
        pass
    return text + (" showing" if showing(accessible) else "")


def with_role(window, role):
    return [child for child in children(window) if child.getRole() == role]


def named(window, role, name):
    for child in with_role(window, role):
        if child.name == name:
            return child
    fail(f"no {role} named {name!r}")


def label_below(window, above):
    """The label just below ABOVE, on its left edge: how the window sets a caption's value."""
    x, y = place(above)
    below = [(place(label)[1], label) for label in with_role(window, pyatspi.ROLE_LABEL)
             if place(label)[0] == x and place(label)[1] > y]
    if not below:
        fail(f"no label below {above.name!r}")
    return min(below, key=lambda entry: entry[0])[1]


def do_action(accessible, name):
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if name not in names:
        fail(f"{accessible.name!r} offers {names}, not {name}")
    actions.doAction(names.index(name))


def value_of(bar):
    return bar.queryValue().currentValue


def expect_number(bar, label, number, how):
    """After HOW, BAR's value and the label beside it both show NUMBER."""
    if value_of(bar) != number:
        fail(f"{how}: {bar.name} reads {value_of(bar):g}, not {number}")
    wait_for(lambda: f"{number} beside {bar.name} after {how} (it reads {label.name!r})",
             lambda: label.name == str(number))


def check_start(window):
    if window.getRole() != pyatspi.ROLE_FRAME:
        fail(f"the window is a {window.getRoleName()}, not a frame")
    if window.name != CAPTION:
        fail(f"the window is named {window.name!r}")
    for child in children(window):
        if child.getRole() in (pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL, pyatspi.ROLE_UNKNOWN):
            fail(f"a {child.getRoleName()} {child.name!r} says nothing of what it is")
        if child.getRole() != pyatspi.ROLE_LABEL and not child.name:
            fail(f"an unnamed {child.getRoleName()}")
    for name in ("naměkko", "na hniličku", "natvrdo", "START"):
        if not showing(named(window, pyatspi.ROLE_PUSH_BUTTON, name)):
            fail(f"the button {name!r} is not showing")
    for name, highest in BARS:
        value = named(window, pyatspi.ROLE_SCROLL_BAR, name).queryValue()
        got = (value.currentValue, value.minimumValue, value.maximumValue)
        if got != (0, 0, highest):
            fail(f"{name} reads {got[0]:g} in {got[1]:g}..{got[2]:g}, not 0 in 0..{highest}")
    message = named(window, pyatspi.ROLE_NOTIFICATION, EGG_MESSAGE)
    if showing(message):
        fail("the completion message shows before any countdown")
    if not with_role(window, pyatspi.ROLE_IMAGE):
        fail("the pictures are not images")


def check_scroll_bars(window):
    bars = {name: named(window, pyatspi.ROLE_SCROLL_BAR, name) for name, _ in BARS}
    labels = {name: label_below(window, named(window, pyatspi.ROLE_LABEL, name))
              for name, _ in BARS}
    hours = ("Hodin:", bars["Hodin:"], labels["Hodin:"])
    minutes = ("Minut:", bars["Minut:"], labels["Minut:"])
    # Value, action or value, the number it must make.
    steps = [
        (minutes, 5, 5),
        (minutes, "Increase", 6),
        (minutes, "Decrease", 5),
        (minutes, 59, 59),
        (minutes, "Increase", 59),  # at the top of the range
        (minutes, 0, 0),
        (hours, "Increase", 1),
        (hours, 30, 24),  # beyond the range: the nearest end
        (hours, 2.6, 3),  # a number between two: the nearest whole one
        (hours, 0, 0),
        (hours, "Decrease", 0),  # at the bottom of the range
    ]
    for (name, bar, label), move, number in steps:
        how = f"{move} on {name}" if isinstance(move, str) else f"setting {name} to {move}"
        if isinstance(move, str):
            do_action(bar, move)
        else:
            bar.queryValue().currentValue = move
        expect_number(bar, label, number, how)


def run_countdown(window, recorder):
    seconds = named(window, pyatspi.ROLE_SCROLL_BAR, "Sekund:")
    seconds.queryValue().currentValue = COUNTDOWN_SECONDS
    expect_number(seconds, label_below(window, named(window, pyatspi.ROLE_LABEL, "Sekund:")),
                  COUNTDOWN_SECONDS, f"setting Sekund: to {COUNTDOWN_SECONDS}")
    clock = [label for label in with_role(window, pyatspi.ROLE_LABEL)
             if len(label.name) == 8 and label.name[2] == ":" and label.name[5] == ":"]
    if len(clock) != 1:
        fail(f"no one clock label: {[label.name for label in clock]}")
    countdown = label_below(window, clock[0])
    pump(0.3)
    recorder.events.clear()
    pressed = time.monotonic()
    do_action(named(window, pyatspi.ROLE_PUSH_BUTTON, "START"), "Press")

    def alert():
        for event in recorder.events:
            if event["type"] == "object:state-changed:showing" and event["detail1"] == 1 \
                    and event["role"] == "notification":
                return event
        return None

    shown = wait_for("notification showing", alert, COUNTDOWN_SECONDS + 5)
    if shown["name"] != FOOD_MESSAGE:
        fail(f"the notification that showed says {shown['name']!r}")
    pump(1.5)
    message = named(window, pyatspi.ROLE_NOTIFICATION, FOOD_MESSAGE)
    if not showing(message):
        fail("the completion message is not showing in the tree")
    if countdown.name != "00:00:00":
        fail(f"the countdown reads {countdown.name!r} after completion")
    return pressed, shown, countdown


def report_events(recorder, pressed, shown, countdown):
    print("events around the completion (ms from the notification showing):")
    for event in recorder.events:
        offset = event["t"] - shown["t"]
        if -1.5 <= offset <= 1.5:
            print(f"  {offset * 1000:+6.0f} {event['type']} {event['role']} {event['name']!r}"
                  f" {event['detail1']}")

    during = [event for event in recorder.events if event["t"] < shown["t"]]
    print("events per second of the countdown (from pressing START):")
    for second in range(COUNTDOWN_SECONDS + 1):
        kinds = {}
        for event in during:
            if second <= event["t"] - pressed < second + 1:
                key = f"{event['type']} {event['role']}"
                kinds[key] = kinds.get(key, 0) + 1
        print(f"  {second}-{second + 1} s: "
              + (", ".join(f"{count} × {key}" for key, count in sorted(kinds.items())) or "-"))

    told = [event for event in during if event["source"] == countdown]
    kinds = {event["type"] for event in told}
    if kinds - {"object:property-change:accessible-name"}:
        fail(f"the countdown label sends {sorted(kinds)}")
    # Its first text, then one a second.
    if len(told) > COUNTDOWN_SECONDS + 2:
        fail(f"the countdown label changed its name {len(told)} times in "
             f"{COUNTDOWN_SECONDS} s: {[event['name'] for event in told]}")
    for before, after in zip(during, during[1:]):
        if (before["source"], before["type"], before["name"]) == \
                (after["source"], after["type"], after["name"]):
            fail(f"{after['type']} {after['name']!r} told twice in a row")


def event_from(recorder, kind, role, name, detail1):
    def probe():
        for event in recorder.events:
            if (event["type"], event["role"], event["name"], event["detail1"]) == \
                    (kind, role, name, detail1):
                return event
        return None
    return probe


def check_opening(recorder):
    """What a screen reader announces as the window opens: its name, then the focus."""
    wait_for(f"window:activate of a frame named {CAPTION!r}",
             event_from(recorder, "window:activate", "frame", CAPTION, 0))
    wait_for("focus on the button 'naměkko'",
             event_from(recorder, "object:state-changed:focused", "push button", "naměkko", 1))


def main():
    recorder = Recorder()
    with open(sys.argv[1], "w"):
        pass
    window = wait_for("window of minutka on the accessibility bus", find_window, 20)
    wait_for("scroll bars", lambda: len(with_role(window, pyatspi.ROLE_SCROLL_BAR)) == 3)
    print("the window at start:")
    print(f"  {describe(window)}")
    for child in children(window):
        print(f"    {describe(child)}")
    check_start(window)
    check_opening(recorder)
    check_scroll_bars(window)
    pressed, shown, countdown = run_countdown(window, recorder)
    report_events(recorder, pressed, shown, countdown)
    print("screen_reader: frame, names, values, actions and the completion notification as told")


if __name__ == "__main__":
    main()
