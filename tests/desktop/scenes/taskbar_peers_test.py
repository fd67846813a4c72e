#!/usr/bin/python3
"""The shared taskbar entry against peers that are broken, hostile, silent or stopped: real
timers on one display and one private session bus, a stand-in task manager (LauncherEntry
listener) recording every Update with its sender, and the test itself as the hostile peer.

taskbar_peers_test.py MINUTKA SCENE, where SCENE is one of:
  malformed  a peer tells the leader states no timer has (a progress of NaN, -5, 1e308 or
             infinity, an end long past or days ahead, told in the future), 200 of each,
             while a 10-second egg counts: the dock hears that egg's steps alone, paced and
             never repeated.
  silent     a peer tells one well-formed state that ends before the egg, then nothing: its
             progress shows until its end has long passed, then the egg's own.
  squatter   another program owns the leader's name before the timer starts and never
             answers: the timer shows its own countdown after a second's wait.
  stopped    the leader is stopped (SIGSTOP) while the follower's progress shows: the
             follower sends its own within about a second of its next step, and the
             leader, continued, sends only its state as it is then, never a replay.
  flood      floods of every kind at a lone counting timer: its memory stays within 48 MB
             and it sends at most 1,000 messages, the dock four a second at most.
  lone       a lone timer counting 20 seconds sends the dock one Update per step and
             nothing else to the bus but its services' calls: no State, no call to
             another timer, and it hears nothing it sent itself."""

import math
import os
import signal
import subprocess
import sys
import time

# The shared helpers live in tests/lib.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

import dbus
import dbus.lowlevel

from desktop_session import APP_ID, SECONDS_UP, START, Session, check, run, wait_for
from private_bus import name_has_owner

CB7 = (192, 284)
CB10 = (304, 284)
LEADER = APP_ID + ".TaskbarLeader"
PATH = "/" + APP_ID.replace(".", "/") + "/Timer"
INTERFACE = APP_ID + ".Timer"
# What a busy machine adds to the protocol's own second: scheduling, the bus, the record.
SLACK_S = 1.0


def state(update):
    p = update["properties"]
    return (p["progress"]["value"], p["progress-visible"]["value"], p["urgent"]["value"])


def steps(seconds):
    """The progress values a countdown of `seconds` can show."""
    return {round(k / seconds, 6) for k in range(seconds + 1)}


def boottime_ms():
    """The steady clock every timer on the machine measures its end on."""
    return int(time.clock_gettime(time.CLOCK_BOOTTIME) * 1000)


def check_paced(updates):
    """The rules of a single timer: well formed, nothing repeated, steps 800 ms apart as
    sent (a little less as received), other changes a quarter of a second."""
    for update in updates:
        progress, shown, urgent = state(update)
        check(math.isfinite(progress) and 0 <= progress <= 1, f"progress {progress}")
    for before, after in zip(updates, updates[1:]):
        check(state(before) != state(after), f"repeated {state(after)} at {after['t']:.3f}")
        gap = after["t"] - before["t"]
        step = state(before)[1] and state(after)[1] and state(before)[2] == state(after)[2]
        check(gap >= (0.65 if step else 0.15),
              f"{state(before)} then {state(after)} {gap:.3f} s apart")


class Peer:
    """A program on the bus that speaks the timers' protocol, well or badly, and never
    reads what comes back."""

    def __init__(self, env):
        self.bus = dbus.bus.BusConnection(env["DBUS_SESSION_BUS_ADDRESS"])

    def tell(self, shown, progress, urgent, ends_at, told_at=None, alone=False,
             destination=LEADER):
        message = dbus.lowlevel.MethodCallMessage(destination, PATH, INTERFACE, "State")
        message.append(dbus.Boolean(shown), dbus.Double(progress), dbus.Boolean(urgent),
                       dbus.Int64(ends_at),
                       dbus.Int64(boottime_ms() if told_at is None else told_at),
                       dbus.Boolean(alone), signature="bdbxxb")
        self.bus.send_message(message)

    def call(self, member, destination=LEADER, interface=INTERFACE):
        self.bus.send_message(dbus.lowlevel.MethodCallMessage(destination, PATH, interface,
                                                              member))

    def signal(self):
        message = dbus.lowlevel.SignalMessage(PATH, INTERFACE, "State")
        message.append(True, True, 0.5, False, dbus.Int64(0), signature="bbdbx")
        self.bus.send_message(message)

    def flush(self):
        self.bus.flush()


def name_owner(env, name):
    result = subprocess.run(["dbus-send", "--session", "--print-reply=literal",
                             "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus.GetNameOwner", f"string:{name}"],
                            env=env, capture_output=True, text=True, timeout=10)
    return result.stdout.strip() if result.returncode == 0 else ""


def status(pid, field):
    with open(f"/proc/{pid}/status", encoding="utf-8") as file:
        for line in file:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(field)


class Monitor:
    """dbus-monitor on the test's bus, recording every message one connection sends."""

    def __init__(self, desktop, sender):
        self.path = os.path.join(desktop.work, f"monitor-{sender}.log")
        self.sender = sender
        desktop._spawn(["stdbuf", "-oL", "dbus-monitor", "--profile", f"sender='{sender}'"],
                       f"monitor-{sender}")
        # Its header comes once it is connected; its match is in place a moment after.
        wait_for("the monitor", lambda: self.lines())
        time.sleep(0.5)

    def lines(self):
        with open(self.path, encoding="utf-8", errors="replace") as log:
            return [line.rstrip("\n").split("\t") for line in log if line.endswith("\n")]

    def sent(self):
        """(type, interface, member) of each message the connection sent."""
        return [(f[0], f[6] if len(f) > 6 else "", f[7] if len(f) > 7 else "")
                for f in self.lines() if len(f) > 3 and f[3] == self.sender]


class Timers:
    def __init__(self, desktop):
        self.desktop = desktop

    def start(self, name):
        return self.desktop.start_timer(name)

    def click(self, window, point):
        self.desktop.click_window(window, point)

    def updates(self, after=0.0):
        return self.desktop.updates(after)

    def wait(self, what, after, where, seconds=15.0):
        return wait_for(what, lambda: next((u for u in self.updates(after) if where(u)), None),
                        seconds)


def count_an_egg(desktop, timers, point=CB10):
    began = time.monotonic()
    timers.click(desktop.window, point)
    desktop.activate(desktop.other)
    return began


def malformed(desktop, timers):
    wait_for("the timer to lead", lambda: name_has_owner(desktop.env, LEADER))
    peer = Peer(desktop.env)
    began = count_an_egg(desktop, timers)
    timers.wait("the egg's start", began, lambda u: state(u)[1])
    now = boottime_ms()
    hostile = [(True, float("nan"), False, now + 5000), (True, -5.0, False, now + 5000),
               (True, 1e308, False, now + 5000), (True, float("inf"), False, now + 5000),
               (False, float("-inf"), True, 0), (False, float("nan"), True, 0),
               (True, 0.9, False, -2**63), (True, 0.9, True, now - 60_000),
               (True, 0.9, False, now + 30 * 3600 * 1000)]
    for _ in range(200):
        for told in hostile:
            peer.tell(*told)
        peer.tell(True, 0.9, True, now + 2000, told_at=now + 3_600_000)
    peer.flush()
    done = timers.wait("the egg's completion", began, lambda u: state(u)[2])
    check(state(done) == (1.0, False, True), f"at the completion {state(done)}")
    check(done["t"] - began < 10 + 2 * SLACK_S, f"completed after {done['t'] - began:.2f} s")
    updates = timers.updates(began)
    check_paced(updates)
    running = [round(state(u)[0], 6) for u in updates if u["t"] < done["t"]]
    check(set(running) <= steps(10) and running == sorted(running), f"the egg's steps {running}")
    print(f"{len(updates)} updates for a 10-second egg beside {len(hostile) * 200 + 200} "
          "malformed states")


def silent(desktop, timers):
    wait_for("the timer to lead", lambda: name_has_owner(desktop.env, LEADER))
    peer = Peer(desktop.env)
    began = count_an_egg(desktop, timers)
    timers.wait("the egg's start", began, lambda u: state(u)[1])
    ends = time.monotonic() + 3
    peer.tell(True, 0.875, False, boottime_ms() + 3000)
    peer.flush()
    timers.wait("the silent peer's progress", began, lambda u: state(u)[0] == 0.875)
    # Its end long past, the egg's own progress shows again.
    own = timers.wait("the egg's progress again", ends,
                      lambda u: state(u)[1] and round(state(u)[0], 6) in steps(10) - {0.875})
    check(own["t"] - ends < 2 + 1 + SLACK_S, f"the silent peer shown {own['t'] - ends:.2f} s "
          "past its end")
    done = timers.wait("the egg's completion", began, lambda u: state(u)[2])
    check(state(done) == (1.0, False, True), f"at the completion {state(done)}")
    later = [state(u)[0] for u in timers.updates(own["t"])]
    check(0.875 not in later, f"the silent peer after its end {later}")
    check_paced(timers.updates(began))


class SquattedSession(Session):
    """A session where another program owns the leader's name before the timer starts,
    and never answers: it reads nothing from the bus."""

    def _start_bus(self, *args):
        super()._start_bus(*args)
        self.squatter = self._spawn(["/usr/bin/python3", "-c", (
            "import dbus, sys, time\n"
            "bus = dbus.SessionBus()\n"
            f"bus.request_name({LEADER!r}, dbus.bus.NAME_FLAG_DO_NOT_QUEUE)\n"
            "print('owned', flush=True)\n"
            "time.sleep(3600)\n")], "squatter")
        wait_for("the squatter to own the name", lambda: name_has_owner(self.env, LEADER))


def squatter(desktop, timers):
    began = count_an_egg(desktop, timers)
    start = timers.wait("the egg's start", began, lambda u: state(u)[1])
    check(start["t"] - began < 1 + SLACK_S + 1, f"the start shown after {start['t'] - began:.2f} s")
    done = timers.wait("the egg's completion", began, lambda u: state(u)[2])
    check(state(done) == (1.0, False, True), f"at the completion {state(done)}")
    updates = timers.updates(began)
    check_paced(updates)
    running = [round(state(u)[0], 6) for u in updates if u["t"] < done["t"]]
    check(len(running) >= 5 and set(running) <= steps(10), f"the egg's steps {running}")
    check(desktop.squatter.poll() is None, "the squatter ended")
    print(f"the dock heard the start {start['t'] - began:.3f} s after the click")


def stopped(desktop, timers):
    leader, leader_window = desktop.app, desktop.window
    wait_for("the first timer to lead", lambda: name_has_owner(desktop.env, LEADER))
    leader_name = name_owner(desktop.env, LEADER)
    follower, follower_window = timers.start("follower")
    began = time.monotonic()
    timers.click(leader_window, CB10)
    timers.click(follower_window, CB7)
    desktop.activate(desktop.other)
    # The 7-second egg ends first: the leader shows its steps.
    theirs = steps(7) - {0.0, 1.0}
    timers.wait("the follower's progress from the leader", began,
                lambda u: u["sender"] == leader_name and round(state(u)[0], 6) in theirs)
    paused = time.monotonic()
    leader.send_signal(signal.SIGSTOP)
    own = timers.wait("the follower's own state", paused, lambda u: u["sender"] != leader_name)
    # Its next step was due within a second; the leader's answer is waited for a second.
    check(own["t"] - paused < 2 + SLACK_S, f"the dock waited {own['t'] - paused:.2f} s")
    done = timers.wait("the follower's completion", paused, lambda u: state(u)[2])
    check(state(done) == (1.0, False, True), f"the follower's completion {state(done)}")
    during = [paused] + [u["t"] for u in timers.updates(paused) if u["t"] <= done["t"]]
    gaps = [b - a for a, b in zip(during, during[1:])]
    check(max(gaps) < 2 + SLACK_S, f"the dock waited {max(gaps):.2f} s while the leader "
          "was stopped")
    time.sleep(1)
    resumed = time.monotonic()
    leader.send_signal(signal.SIGCONT)
    # Continued, it sends what it shows now: its own progress beside the urgency.
    back = timers.wait("the leader's state as it is now", resumed,
                       lambda u: u["sender"] == leader_name)
    soon = [u for u in timers.updates(resumed) if u["t"] < back["t"] + 1]
    check(len(soon) <= 3, f"a replay after the continue: {[state(u) for u in soon]}")
    current = timers.wait("the leader's progress with the follower's urgency", resumed,
                          lambda u: u["sender"] == leader_name and state(u)[2], 5)
    check(state(current)[1] or state(current) == (1.0, False, True), f"{state(current)}")
    end = timers.wait("the leader's completion", resumed,
                      lambda u: state(u) == (1.0, False, True) and u["sender"] == leader_name)
    # Each sender keeps the rules; between two, only the moment of the hand-over is shared.
    for sender in {u["sender"] for u in timers.updates(began)}:
        check_paced([u for u in timers.updates(began) if u["sender"] == sender])
    check(follower.poll() is None and leader.poll() is None, "a timer ended")
    print(f"the dock waited {own['t'] - paused:.3f} s for the follower, at most "
          f"{max(gaps):.3f} s between updates; the continued leader sent {len(soon)} in its "
          f"first second, completing {end['t'] - resumed:.2f} s after the continue")


def flood(desktop, timers):
    wait_for("the timer to lead", lambda: name_has_owner(desktop.env, LEADER))
    timer = name_owner(desktop.env, LEADER)
    pid = desktop.app.pid
    time.sleep(1)
    before = status(pid, "VmRSS")
    monitor = Monitor(desktop, timer)
    peer = Peer(desktop.env)
    began = count_an_egg(desktop, timers)
    timers.wait("the egg's start", began, lambda u: state(u)[1])
    sent_before = len(monitor.sent())
    floods = {
        "alternating states": lambda i: peer.tell(i % 2 == 0, 0.5, False, boottime_ms() + 3000),
        "malformed states": lambda i: peer.tell(True, float("nan"), i % 2 == 0, 0),
        "stale states": lambda i: peer.tell(True, 0.5, False, 0, told_at=0),
        "asks": lambda i: peer.call("Ask"),
        "unknown calls": lambda i: peer.call("Nothing"),
        "broadcast states": lambda i: peer.signal(),
        "calls of another interface": lambda i: peer.call("Ping", interface="invalid.Other"),
    }
    counts = {}
    flood_began = time.monotonic()
    for name, send in floods.items():
        count = 100_000 if name == "alternating states" else 30_000
        for i in range(count):
            send(i)
        peer.flush()
        counts[name] = count
    flooded = time.monotonic()
    # The timer works through what the bus queued for it.
    done = timers.wait("the egg's completion", began, lambda u: state(u)[2], 60)
    time.sleep(2)
    peak = status(pid, "VmHWM")
    sent = monitor.sent()[sent_before:]
    updates = timers.updates(began)
    check(peak - before <= 48 * 1024, f"memory grew from {before} kB to {peak} kB")
    check(len(sent) <= 1000, f"the timer sent {len(sent)} messages")
    check(len(updates) <= 4 * (time.monotonic() - began) + 1, f"{len(updates)} updates")
    for update in updates:
        progress, shown, urgent = state(update)
        check(math.isfinite(progress) and 0 <= progress <= 1, f"progress {progress}")
    for before_, after in zip(updates, updates[1:]):
        check(state(before_) != state(after), f"repeated {state(after)}")
        check(after["t"] - before_["t"] >= 0.15, f"{after['t'] - before_['t']:.3f} s apart")
    check(desktop.app.poll() is None, "the timer ended")
    kinds = {}
    for kind, interface, member in sent:
        kinds[f"{kind} {member}"] = kinds.get(f"{kind} {member}", 0) + 1
    print(f"{sum(counts.values())} messages in {flooded - flood_began:.1f} s: VmRSS {before} kB, "
          f"peak {peak} kB (+{(peak - before) / 1024:.1f} MB); the timer sent {len(sent)} "
          f"({kinds}), the dock heard {len(updates)}; completion {state(done)}")


def lone(desktop, timers):
    wait_for("the timer to lead", lambda: name_has_owner(desktop.env, LEADER))
    timer = name_owner(desktop.env, LEADER)
    monitor = Monitor(desktop, timer)
    desktop.activate(desktop.window)
    desktop.click(SECONDS_UP, times=20)
    mark = len(monitor.sent())
    began = time.monotonic()
    desktop.click(START)
    desktop.activate(desktop.other)
    done = timers.wait("the completion", began, lambda u: state(u)[2], 30)
    time.sleep(1)
    sent = monitor.sent()[mark:]
    updates = timers.updates(began)
    check_paced(updates)
    running = [round(state(u)[0], 6) for u in updates if u["t"] < done["t"]]
    # One step a label's turn (each a 20th), the first turn too soon after the start.
    check(len(running) >= 15 and set(running) <= steps(20) and running == sorted(set(running)),
          f"steps {running}")
    signals = [(i, m) for kind, i, m in sent if kind == "sig"]
    check(signals == [("com.canonical.Unity.LauncherEntry", "Update")] * len(updates),
          f"signals {signals}")
    to_timers = [(k, i, m) for k, i, m in sent if i == INTERFACE or m == "State"]
    check(to_timers == [], f"the timers' protocol alone: {to_timers}")
    calls = [m for k, i, m in sent if k == "mc"]
    heard = [f for f in monitor.lines() if len(f) > 4 and f[0] == "sig" and f[4] == timer]
    check(heard == [], f"the timer heard its own signals {heard}")
    seconds = done["t"] - began
    print(f"{len(sent)} messages in {seconds:.1f} s: {len(updates)} updates "
          f"({len(updates) / seconds:.2f} a second), calls {calls}")


SCENES = {"malformed": malformed, "silent": silent, "squatter": squatter, "stopped": stopped,
          "flood": flood, "lone": lone}


def test(minutka, scene):
    session = SquattedSession if scene == "squatter" else Session
    with session(minutka) as desktop:
        SCENES[scene](desktop, Timers(desktop))


run(lambda minutka: test(minutka, sys.argv[2]))
