#!/usr/bin/env python3
"""Checks of the Wine scenario that read what the download-manager stand-in left: its downloads in
the Downloads folder, its records in its own folder (RECORDS: `records` of wine_desktop.sh). Each
prints nothing when the check holds and says what differs otherwise (exit status 1).

  road_checks.py starts RECORDS FIRST PATH SHARE NAME...
      The stand-in's starts FIRST, FIRST+1, ... (its start records) were one per file of SHARE, in
      the share's order, each with exactly the arguments PATH, /d, the file's link, /n, /f, NAME.
  road_checks.py files DOWNLOADS SHARE FILE...
      Each file of SHARE lies in DOWNLOADS as FILE (same order) with the bytes the resolver served.
  road_checks.py clicks RECORDS FILE...
      The click records of the stand-in's details dialogs for these files hold at least one click
      and only clicks in the caption.
  road_checks.py downloads-only DOWNLOADS FILE...
      DOWNLOADS holds these files and nothing else.
  road_checks.py handed RECORDS FIRST PATH
      The stand-in's starts from FIRST on were one per row of the share 1HostileNames that must be
      handed over (resolver_standin.HOSTILE_NAMES), in the page's order, each with exactly the
      arguments PATH, /d, the row's link, /n, /f and the file name expected for it, and no more.

The stand-in writes its records in the system code page, 936 under the scenario's locale.
"""

import os
import sys
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "standins",
                                "resolver"))
import resolver_standin  # noqa: E402

RESOLVER_HOST = "resolver.example.com"
CAPTION = "2"  # HTCAPTION


def read_lines(path):
    with open(path, "rb") as record:
        return record.read().decode("gbk").splitlines()


# Every check reads what the stand-in received through this one function.
def start_records(records):
    folder = os.path.join(records, "starts")
    if not os.path.isdir(folder):  # no stand-in has started yet
        return {}
    numbers = sorted(int(name[:-4]) for name in os.listdir(folder) if name.endswith(".txt"))
    return {number: read_lines(os.path.join(folder, "%d.txt" % number)) for number in numbers}


def link_of(share, name):
    # The hand-off escapes a quotation mark in a link; the page carried the rest decoded.
    return "http://%s/files/%s/%s" % (RESOLVER_HOST, share, name.replace('"', "%22"))


def check_starts(records_folder, first, path, share, names):
    records = start_records(records_folder)
    files = resolver_standin.SHARES[share][1]
    problems = []
    expected_numbers = list(range(first, first + len(files)))
    if sorted(n for n in records if n >= first) != expected_numbers:
        problems.append("starts from %d: %s, expected %s"
                        % (first, sorted(n for n in records if n >= first), expected_numbers))
    for number, (served_name, _), name in zip(expected_numbers, files, names):
        expected = [path, "/d", link_of(share, served_name), "/n", "/f", name]
        expected = ["argument %d: %s" % (i, value) for i, value in enumerate(expected)]
        got = records.get(number)
        if got != expected:
            problems.append("start %d: %s, expected %s" % (number, got, expected))
    return problems


def check_handed(records_folder, first, path):
    records = start_records(records_folder)
    rows = [(resolver_standin.hostile_name_link(link, RESOLVER_HOST), name)
            for _, link, name in resolver_standin.HOSTILE_NAMES if name is not None]
    problems = []
    numbers = sorted(n for n in records if n >= first)
    expected_numbers = list(range(first, first + len(rows)))
    if numbers != expected_numbers:
        problems.append("starts from %d: %s, expected %s" % (first, numbers, expected_numbers))
    for number, (link, name) in zip(expected_numbers, rows):
        expected = ["argument %d: %s" % (i, value)
                    for i, value in enumerate([path, "/d", link, "/n", "/f", name])]
        got = records.get(number)
        if got != expected:
            problems.append("start %d: %s, expected %s" % (number, shortened(got), shortened(expected)))
    return problems


def shortened(lines):
    return None if lines is None else [line if len(line) < 120 else line[:100] + "..." for line in lines]


def check_files(downloads, share, names):
    problems = []
    for (served_name, content), name in zip(resolver_standin.SHARES[share][1], names):
        path = os.path.join(downloads, name)
        if not os.path.isfile(path):
            problems.append("%s (served as %r): missing" % (name, served_name))
            continue
        with open(path, "rb") as downloaded:
            got = downloaded.read()
        if got != content:
            problems.append("%s: %d bytes that differ from the %d served" % (name, len(got), len(content)))
    return problems


def check_clicks(records, names):
    problems = []
    for name in names:
        path = os.path.join(records, name + ".clicks")
        lines = read_lines(path) if os.path.isfile(path) else []
        if not lines:
            problems.append("%s: no click recorded" % name)
        for line in lines:
            # "<message> <hit-test> <x>,<y>"
            if line.split()[1:2] != [CAPTION]:
                problems.append("%s: a click outside the caption: %s" % (name, line))
    return problems


def check_downloads_only(downloads, names):
    others = sorted(set(os.listdir(downloads)) - set(names))
    return ["the Downloads folder holds more than the downloads: %s" % others] if others else []


def main(arguments):
    command, folder = arguments[0], arguments[1]
    if command == "starts":
        problems = check_starts(folder, int(arguments[2]), arguments[3], arguments[4],
                                arguments[5:])
    elif command == "files":
        problems = check_files(folder, arguments[2], arguments[3:])
    elif command == "clicks":
        problems = check_clicks(folder, arguments[2:])
    elif command == "downloads-only":
        problems = check_downloads_only(folder, arguments[2:])
    elif command == "handed":
        problems = check_handed(folder, int(arguments[2]), arguments[3])
    else:
        sys.exit("road_checks.py: unknown check " + command)
    for problem in problems:
        print("        " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
