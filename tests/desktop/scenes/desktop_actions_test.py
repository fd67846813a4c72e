#!/usr/bin/python3
"""The menu entry's actions, run as a desktop runs them: the entry is read as a desktop's
menu reads a .desktop file (its groups, the escapes of a string value, the quoting of
Exec and its field codes), and each action's Exec line is started with the program found
on PATH, under openbox on an Xvfb display with a private bus and a stand-in task manager.

  - Actions lists one action per egg, named as the labels above the egg buttons;
  - the 10-second egg's action starts a timer beside the one already open, which stays;
    the 7-second egg's action starts another while it counts: two more windows, all of the
    program's class (so a dock keeps one entry for them), none asking for attention, and
    the shared entry shows the countdown that ends first, the 7-second one;
  - the 3-second egg's action, run beside the idle timer alone, counts its 3 seconds: the
    entry shows its progress and then its end. A countdown this short shows one step at
    most (a step comes no sooner than a second after the start's message), so its steps
    are not what is checked.

desktop_actions_test.py MINUTKA DESKTOP_ENTRY"""

import os
import shlex
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))

from desktop_session import Session, check, run, wait_for

LABELS = {"namekko": "naměkko", "nahnilicku": "na hniličku", "natvrdo": "natvrdo"}
EGG_SECONDS = {"namekko": 3, "nahnilicku": 7, "natvrdo": 10}


def read_entry(path):
    """{group: {key: value}} with the escapes of string values undone."""
    groups, current = {}, None
    with open(path, encoding="utf-8") as entry:
        for line in entry.read().splitlines():
            if not line.strip() or line.startswith("#"):
                continue
            if line.startswith("["):
                current = groups.setdefault(line.strip()[1:-1], {})
                continue
            key, value = line.split("=", 1)
            current[key.strip()] = unescape(value.strip())
    return groups


def unescape(value):
    out, chars = [], iter(value)
    for c in chars:
        if c == "\\":
            c = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(next(chars, ""), "")
        out.append(c)
    return "".join(out)


def exec_argv(line, name, icon, entry_path):
    """The command line of an Exec value, its field codes replaced: no files or URLs are
    given, %i is the icon, %c the name, %k the entry's path; a deprecated code is dropped."""
    check('"' not in line or line.count('"') % 2 == 0, f"unbalanced quotes in Exec={line}")
    argv = []
    for word in shlex.split(line, posix=True):
        if word in ("%f", "%F", "%u", "%U"):
            continue
        if word == "%i":
            argv += ["--icon", icon] if icon else []
            continue
        expanded, i = "", 0
        while i < len(word):
            if word[i] == "%" and i + 1 < len(word):
                expanded += {"%": "%", "c": name, "k": entry_path}.get(word[i + 1], "")
                i += 2
            else:
                expanded += word[i]
                i += 1
        argv.append(expanded)
    return argv


def windows(desktop):
    return desktop.x(["xdotool", "search", "--onlyvisible", "--name", "^minutka pro"]).split()


def progress_updates(desktop, after):
    return [u for u in desktop.received("launcher", "Update") if u["t"] > after]


def test(minutka, entry_path):
    groups = read_entry(entry_path)
    main = groups["Desktop Entry"]
    ids = [a for a in main.get("Actions", "").split(";") if a]
    check(sorted(ids) == sorted(LABELS), f"Actions={main.get('Actions')}")
    for action in ids:
        group = groups.get(f"Desktop Action {action}", {})
        check(group.get("Name") == LABELS[action], f"{action}: Name={group.get('Name')}")

    def launch(desktop, action):
        """Starts the action's Exec line as a desktop does, with the program found by its
        name on PATH; returns the process and its window once it shows."""
        group = groups[f"Desktop Action {action}"]
        argv = exec_argv(group["Exec"], group["Name"], main.get("Icon"), entry_path)
        check(argv[0] == "minutka", f"{action} runs {argv}")
        path_dir = os.path.join(desktop.work, "bin")
        if not os.path.isdir(path_dir):
            os.makedirs(path_dir)
            os.symlink(os.path.abspath(minutka), os.path.join(path_dir, "minutka"))
        env = {**desktop.env, "PATH": path_dir + os.pathsep + desktop.env.get("PATH", "")}
        before = set(windows(desktop))
        process = desktop._spawn(argv, action, env=env)

        def shown():
            check(process.poll() is None, f"{action} ended with status {process.poll()}")
            return [w for w in windows(desktop) if w not in before]
        return process, wait_for(f"the window of {action}'s timer", shown, 30)[0]

    with Session(minutka) as desktop:

        first_open = desktop.window
        began = time.monotonic()
        hard, hard_window = launch(desktop, "natvrdo")
        medium, medium_window = launch(desktop, "nahnilicku")
        shown = windows(desktop)
        check(len(shown) == 3 and {first_open, hard_window, medium_window} <= set(shown),
              f"windows shown {shown}")
        for window in shown:
            klass = desktop.x(["xprop", "-id", window, "WM_CLASS"])
            check('"minutka"' in klass, f"window {window}: {klass.strip()}")
            check("DEMANDS_ATTENTION" not in desktop.wm_state(window),
                  f"window {window} asks for attention: {desktop.wm_state(window).strip()}")
        check(hard.poll() is None and desktop.app.poll() is None, "a timer ended")

        # Both count: the entry shows the 7-second egg, which ends first; at its end (its
        # window the active one) the 10-second egg's steps follow, and that one's end,
        # unattended, turns the entry urgent.
        def step(u):
            return round(u["properties"]["progress"]["value"], 6)
        sevenths = {round(k / 7, 6) for k in range(1, 7)}
        tenths = {round(k / 10, 6) for k in range(1, 10)}
        shared = wait_for("the 7-second egg's progress on the shared entry",
                          lambda: [u for u in progress_updates(desktop, began)
                                   if step(u) in sevenths], 15)
        wait_for("the 10-second egg's steps after it",
                 lambda: [u for u in progress_updates(desktop, shared[-1]["t"])
                          if step(u) in tenths], 15)
        wait_for("the 10-second egg's end",
                 lambda: [u for u in progress_updates(desktop, began)
                          if u["properties"]["urgent"]["value"]], 15)
        check(medium.poll() is None and hard.poll() is None, "a counting timer ended")

    with Session(minutka) as desktop:
        began = time.monotonic()
        soft, _ = launch(desktop, "namekko")

        def visible(u):
            return u["properties"]["progress-visible"]["value"]
        counting = wait_for("the 3-second egg's progress on the entry",
                            lambda: [u for u in progress_updates(desktop, began) if visible(u)])
        wait_for("the 3-second egg's end on the entry",
                 lambda: [u for u in progress_updates(desktop, counting[0]["t"])
                          if not visible(u)], 15)
        check(soft.poll() is None, "the 3-second timer ended")
    print("actions: " + ", ".join(f"{a} ({EGG_SECONDS[a]} s)" for a in ids))


run(lambda minutka: test(minutka, sys.argv[2]))
