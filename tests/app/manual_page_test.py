"""Holds the manual page to the program, reading both as a user does.

OPTIONS in the page, as man renders it, must name the same options as --help with the same
descriptions, word for word. EXIT STATUS must list the status the program ends with where
there is no display, and say so. Every option under QT OPTIONS must be taken by the program,
written with one dash or two, with a value exactly when the page shows one: a flag the
program thought took a value would swallow the --version that follows it, and a value it
did not expect would be a stray argument.

Usage: manual_page_test.py MINUTKA MANUAL_PAGE
"""

import os
import re
import subprocess
import sys

HEADLESS = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
HEADLESS["QT_QPA_PLATFORM"] = ""


def run(minutka, *arguments):
    return subprocess.run([minutka, *arguments], capture_output=True, text=True, env=HEADLESS,
                          timeout=20)


def rendered_sections(page):
    """The page as man shows it, one line per paragraph: {section: [(indent, text)]}."""
    text = subprocess.run(
        ["groff", "-man", "-Tutf8", "-P-cbou", "-rLL=1000n", "-rHY=0", page],
        capture_output=True, text=True, check=True, env={**os.environ, "LC_ALL": "C.UTF-8"},
    ).stdout
    sections, current = {}, None
    for line in text.splitlines():
        if not line.strip():
            continue
        indent = len(line) - len(line.lstrip())
        if indent == 0:
            current = line.strip()
            sections[current] = []
        elif current is not None:
            sections[current].append((indent, " ".join(line.split())))
    return sections


def tagged_paragraphs(lines):
    """[(tag, description)] of the .TP paragraphs of a section: a tag is a line that the next
    line is indented under; plain paragraphs are left out."""
    entries, current = [], None
    for (indent, text), (below, _) in zip(lines, lines[1:] + [(0, "")]):
        if below > indent:
            current = [text, indent, ""]
            entries.append(current)
        elif current is not None and indent > current[1]:
            current[2] = (current[2] + " " + text).strip()
        else:
            current = None
    return [(tag, description) for tag, _, description in entries]


def help_options(help_text):
    """[(names, description)] from the Options: part of --help."""
    entries = []
    in_options = False
    for line in help_text.splitlines():
        if line == "Options:":
            in_options = True
        elif in_options and line.strip():
            match = re.match(r"^  (-\S.*?)  +(\S.*)$", line)
            if match:
                entries.append([match.group(1).strip(), match.group(2)])
            elif entries:  # a description wrapped onto the next line
                entries[-1][1] += " " + line.strip()
    return [(names, " ".join(text.split())) for names, text in entries]


def main():
    minutka, page = sys.argv[1:3]
    failures = []
    sections = rendered_sections(page)

    answer = run(minutka, "--help")
    if answer.returncode != 0:
        failures.append(f"--help: status {answer.returncode}")
    in_help = dict(help_options(answer.stdout))
    in_page = dict(tagged_paragraphs(sections.get("OPTIONS", [])))
    for names in sorted(in_help.keys() | in_page.keys()):
        if names not in in_page:
            failures.append(f"--help lists {names}, the manual page's OPTIONS do not")
        elif names not in in_help:
            failures.append(f"the manual page's OPTIONS list {names}, --help does not")
        elif in_help[names] != in_page[names]:
            failures.append(f"{names}: --help says '{in_help[names]}', "
                            f"the manual page '{in_page[names]}'")

    qt_options = tagged_paragraphs(sections.get("QT OPTIONS", []))
    if not qt_options:
        failures.append("the manual page lists no QT OPTIONS")
    for tag, _ in qt_options:
        option, *value = tag.split()
        for spelling in (option, "-" + option):
            arguments = [spelling, *(["x"] if value else []), "--version"]
            answer = run(minutka, *arguments)
            if answer.returncode != 0 or not answer.stdout.startswith("minutka "):
                failures.append(f"minutka {' '.join(arguments)}: status {answer.returncode}, "
                                f"{(answer.stderr or answer.stdout).splitlines()[:1]}")

    # A tag as short as a status number shares its line with the description.
    statuses = dict(text.split(None, 1) for _, text in sections.get("EXIT STATUS", [])
                    if re.match(r"^\d+ ", text))
    answer = run(minutka)
    if "display" not in statuses.get(str(answer.returncode), ""):
        failures.append(f"without a display the program ends with status {answer.returncode}, "
                        f"which EXIT STATUS does not give for a missing display: {statuses}")

    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if failures:
        return 1
    print(f"{len(in_help)} options agree with --help; {len(qt_options)} Qt options are taken")
    return 0


if __name__ == "__main__":
    sys.exit(main())
