#!/usr/bin/env python3
"""The console at a real terminal (tmux), as a newcomer types the road: Chinese through the line
editor under a locale that names no encoding, the road's lines appearing while the prompt waits,
above a half-typed line that stays as it was, a pasted escape sequence leaving nothing behind, and
the endings with their exit statuses (quit, Ctrl+C).

The screen, scrolled-off lines included and wrapped lines joined, is compared with
tests/app/console/typed_road.expected, the desktop's times blanked (it runs on the real clock);
LORNETTE_RECORD_TRANSCRIPTS=1 writes it anew. Every step waits for what it expects on the screen,
within a generous bound for a busy machine; nothing sleeps to let time pass.

Usage: terminal_road_test.py <lornette binary> <share domain> <transcripts folder>
Exit status 77 (skipped) without tmux, or for addresses other than the default ones.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

DEADLINE = 60  # seconds for one step, on a busy two-core machine
SKIPPED = 77
PROMPT = "desktop> "
# A locale that names no encoding: the console must still take UTF-8.
NO_LOCALE = ["-u", "LANG", "-u", "LC_ALL", "-u", "LC_CTYPE", "-u", "LANGUAGE"]


class Terminal:
    def __init__(self, name, command):
        self.socket = "lornette-test-%d-%s" % (os.getpid(), name)
        # The pane stays when its program has ended, however soon that is.
        config = tempfile.NamedTemporaryFile("w", suffix=".conf", delete=False)
        config.write("set-option -g remain-on-exit on\n")
        config.close()
        try:
            self.tmux(["-f", config.name, "new-session", "-d", "-x", "120", "-y", "50",
                       # The shell outlives a Ctrl+C to say how the console ended.
                       "sh -c 'trap \"\" INT; %s; echo \"exit status $?\"'" % command])
        finally:
            os.unlink(config.name)

    def tmux(self, arguments):
        return subprocess.run(["tmux", "-L", self.socket] + arguments, check=True,
                              stdout=subprocess.PIPE, env={"PATH": os.environ["PATH"],
                                                            "HOME": os.environ.get("HOME", "/")}
                              ).stdout.decode("utf-8", "replace")

    def screen(self):
        text = self.tmux(["capture-pane", "-p", "-J", "-S", "-", "-t", "0"])
        # tmux's own line under a pane whose program has ended carries the time of day.
        lines = [line.rstrip() for line in text.split("\n") if not line.startswith("Pane is dead")]
        return "\n".join(lines).rstrip("\n") + "\n"

    def last_line(self):
        return self.screen().rstrip("\n").split("\n")[-1]

    def wait_for(self, what, condition):
        deadline = time.monotonic() + DEADLINE
        while True:
            screen = self.screen()
            if condition(screen):
                return screen
            if time.monotonic() > deadline:
                sys.exit("terminal_road_test: no %s within %d s; the screen:\n%s"
                         % (what, DEADLINE, screen))
            time.sleep(0.05)

    def type_text(self, text):
        self.tmux(["send-keys", "-t", "0", "-l", text])

    def press(self, *keys):
        self.tmux(["send-keys", "-t", "0"] + list(keys))

    def line(self, text, then):
        """Types a line and presses Enter, then waits until `then` is on the screen and the
        prompt is back."""
        self.type_text(text)
        self.press("Enter")
        return self.wait_for(repr(then), lambda s: then in s and s.endswith(PROMPT.rstrip() + "\n"))

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], stderr=subprocess.DEVNULL)


def blanked(screen):
    screen = re.sub(r"at -?[0-9]+ ms( \(timer tick [0-9]+ \+ [0-9]+ ms\))?", "at <time>", screen)
    return screen


def typed_road(lornette, domain):
    terminal = Terminal("road", "env %s TERM=xterm %s" % (" ".join(NO_LOCALE), lornette))
    try:
        terminal.wait_for("prompt", lambda s: s.endswith(PROMPT.rstrip() + "\n"))
        terminal.line("start", "message box")
        terminal.line("ok", "tray icon added")
        terminal.line("copy https://%s/s/1LockedFiles 提取码: ab12" % domain, "the list got 1 row")
        terminal.line("tick all", "1 of 1 rows are ticked")
        terminal.type_text("press 下载")
        terminal.press("Enter")
        half = "dir C:\\Users\\User\\Dow"
        terminal.type_text(half)
        at_half = terminal.wait_for("half-typed line", lambda s: s.endswith(PROMPT + half + "\n"))
        ended = "IDMan.exe (start 1) ended with code 0"
        screen = terminal.wait_for("end of the download manager", lambda s: ended in s)
        if ended in at_half:
            print("terminal_road_test: the download manager ended before the half-typed line was "
                  "shown; nothing came above it to look at")
            return None
        # The road's lines came while the prompt waited, above the half-typed line, which stays.
        if terminal.last_line() != PROMPT + half:
            sys.exit("terminal_road_test: the half-typed line did not stay as it was:\n" + screen)
        terminal.press("Left", "Left", "Left")
        terminal.type_text("X")
        terminal.press("BSpace", "End")
        terminal.line("nloads", "1 entry")
        terminal.line("type 会议纪要.txt", "会议纪要.txt:")
        terminal.line("await-downloads", "no window of the download manager is left")
        # Pasted with colours and a window title: the line gets the text alone.
        terminal.type_text("copy abcd\x1b[31mred\x1b[0m\x1b]0;title\x07!")
        terminal.press("Enter")
        terminal.wait_for("pasted line carried out", lambda s: "no share link found" in s)
        terminal.type_text("quit")
        terminal.press("Enter")
        return terminal.wait_for("exit status", lambda s: "\nexit status " in s)
    finally:
        terminal.close()


def interrupted(lornette):
    terminal = Terminal("interrupt", "env %s TERM=xterm %s" % (" ".join(NO_LOCALE), lornette))
    try:
        terminal.wait_for("prompt", lambda s: s.endswith(PROMPT.rstrip() + "\n"))
        terminal.type_text("sta")
        # The terminal turns Ctrl+C into a signal at once, so it could overtake the typed letters
        # still on their way to the line editor.
        terminal.wait_for("typed letters", lambda s: s.endswith(PROMPT + "sta\n"))
        terminal.press("C-c")
        screen = terminal.wait_for("exit status", lambda s: "\nexit status " in s)
        return screen[screen.index(PROMPT):]
    finally:
        terminal.close()


def main(arguments):
    lornette, domain, transcripts = arguments
    if shutil.which("tmux") is None:
        print("terminal_road_test: tmux is missing (scripts/install-deps.sh installs it)")
        return SKIPPED
    if domain != "pan.example.com":
        print("terminal_road_test: the transcript names the default addresses")
        return SKIPPED
    road = typed_road(lornette, domain)
    if road is None:
        return SKIPPED
    screen = blanked(road) + "--- Ctrl+C at the prompt\n" + blanked(interrupted(lornette))
    expected_path = os.path.join(transcripts, "typed_road.expected")
    if os.environ.get("LORNETTE_RECORD_TRANSCRIPTS"):
        with open(expected_path, "w", encoding="utf-8") as expected_file:
            expected_file.write(screen)
    with open(expected_path, encoding="utf-8") as expected_file:
        expected = expected_file.read()
    if screen != expected:
        import difflib
        sys.stdout.writelines(difflib.unified_diff(expected.splitlines(True),
                                                   screen.splitlines(True),
                                                   "typed_road.expected", "the screen"))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
