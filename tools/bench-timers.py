#!/usr/bin/python3
"""What timers sharing one taskbar entry cost: for 1, 2, 5 and 20 timers counting side by
side on one Xvfb with openbox, one private session bus and a stand-in dock (tests/lib),
the wake-ups and CPU of all the timers together, the bus daemon's CPU, and the messages
through the bus.

    tools/bench-timers.py build/test-release/app/minutka

Each timer counts MINUTES (default 10) from a start a few seconds after the one before;
the figures are taken over MEASURE_S (default 30) seconds, WARM_S (default 5) after the
last start, with another window active. COUNTS (default "1 2 5 20") names the numbers of
timers; each is measured ROUNDS (default 3) times, on a fresh display and bus each time,
and the medians are shown. Wakes are voluntary context switches of all threads (/proc/PID/task/*/status),
CPU the threads' time on the processor (schedstat); messages are those dbus-monitor sees
over as long again afterwards: each is one delivery, an Update's to the dock alone."""

import glob
import os
import statistics
import subprocess
import sys
import time

os.environ.setdefault("MINUTKA_APP_ID", "invalid.minutka.Minutka")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "lib"))

from desktop_session import START, Session, wait_for  # noqa: E402

MINUTES_UP = (464, 238)


def wakes(pid):
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(path, encoding="utf-8") as status:
                for line in status:
                    if line.startswith("voluntary_ctxt_switches"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def cpu_ns(pid):
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path, encoding="utf-8") as stat:
                total += int(stat.read().split()[0])
        except OSError:
            pass
    return total


def start_timer(desktop, name):
    process = desktop._spawn([desktop.minutka], name)

    def shown():
        return desktop.x(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                          str(process.pid), "--name", "^minutka pro"]).split()
    return process, wait_for(f"{name}'s window", shown, 30)[0]


def click(desktop, window, point, times=1):
    desktop.activate(window)
    subprocess.run(["xdotool", "mousemove", "--window", window, str(point[0]), str(point[1]),
                    "click", "--repeat", str(times), "--delay", "60", "1"],
                   env=desktop.env, check=True, timeout=60)


def measure(minutka, count, minutes, warm_s, measure_s):
    with Session(minutka) as desktop:
        timers = [(desktop.app, desktop.window)]
        for i in range(1, count):
            timers.append(start_timer(desktop, f"timer{i}"))
        for process, window in timers:
            click(desktop, window, MINUTES_UP, minutes)
            click(desktop, window, START)
        desktop.activate(desktop.other)
        bus = next(p for p in desktop.processes if p.args[0] == "dbus-daemon")
        time.sleep(warm_s)
        pids = [process.pid for process, _ in timers]
        wakes_before = sum(wakes(pid) for pid in pids)
        cpu_before = sum(cpu_ns(pid) for pid in pids)
        bus_before = cpu_ns(bus.pid)
        time.sleep(measure_s)
        woke = sum(wakes(pid) for pid in pids) - wakes_before
        cpu = sum(cpu_ns(pid) for pid in pids) - cpu_before
        bus_cpu = cpu_ns(bus.pid) - bus_before
        # The messages over as long again: a monitor on the bus makes the timers' own
        # threads wake more often, so it is not there while they are measured.
        monitor_log = os.path.join(desktop.work, "monitor.log")
        desktop._spawn(["stdbuf", "-oL", "dbus-monitor", "--profile"], "monitor")
        wait_for("the monitor", lambda: os.path.exists(monitor_log) and os.path.getsize(monitor_log))
        time.sleep(1)
        with open(monitor_log, encoding="utf-8", errors="replace") as log:
            seen_before = sum(1 for _ in log)
        time.sleep(measure_s)
        with open(monitor_log, encoding="utf-8", errors="replace") as log:
            lines = [line.split("\t") for line in log][seen_before:]
        messages = [f for f in lines if len(f) > 4 and not f[0].startswith("#")]
        for process, _ in timers:
            if process.poll() is not None:
                raise RuntimeError(f"a timer ended with {process.returncode}")
        return {"wakes": woke / measure_s, "cpu_ms": cpu / 1e6, "bus_cpu_ms": bus_cpu / 1e6,
                "messages": len(messages) / measure_s}


def main():
    minutka = sys.argv[1]
    minutes = int(os.environ.get("MINUTES", "10"))
    warm_s = float(os.environ.get("WARM_S", "5"))
    measure_s = float(os.environ.get("MEASURE_S", "30"))
    counts = [int(c) for c in os.environ.get("COUNTS", "1 2 5 20").split()]
    rounds = int(os.environ.get("ROUNDS", "3"))
    print(f"{minutes}-minute countdowns, {measure_s:.0f} s each, medians of {rounds}")
    print("| timers | wakes a second, all | ÷ one timer's | CPU ms, all | ÷ one's | "
          "bus daemon CPU ms | ÷ one's | messages a second | ÷ one's |")
    print("|---|---|---|---|---|---|---|---|---|")
    one = None
    for count in counts:
        runs = [measure(minutka, count, minutes, warm_s, measure_s) for _ in range(rounds)]
        figures = {k: statistics.median(run[k] for run in runs) for k in runs[0]}
        one = one or figures
        ratio = {k: (figures[k] / one[k] if one[k] else float("nan")) for k in figures}
        print(f"| {count} | {figures['wakes']:.2f} | {ratio['wakes']:.1f} | "
              f"{figures['cpu_ms']:.1f} | {ratio['cpu_ms']:.1f} | {figures['bus_cpu_ms']:.1f} | "
              f"{ratio['bus_cpu_ms']:.1f} | {figures['messages']:.2f} | "
              f"{ratio['messages']:.1f} |", flush=True)


main()
