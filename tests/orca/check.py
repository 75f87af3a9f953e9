#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Voltmere developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program through the real Orca: what a blind engineer hears while working.

Run inside tests/atspi/session (a display, a private D-Bus session and the accessibility bus).
Starts a window manager (Orca speaks only for the active window) and Orca with a debug log,
drives the program with key presses and reads every line Orca speaks from that log. Meanwhile
the program must answer the accessibility bus within a second, throughout.

    check.py PROGRAM
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import pyatspi

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


class Orca:
    """Orca with a debug log; what it has said, as it says it."""

    def __init__(self, home):
        self.log = os.path.join(home, "orca.log")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "session_orca.py"),
             "--debug-file=" + self.log],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.heard = 0

    def spoken(self):
        try:
            with open(self.log, errors="replace") as log:
                return [m.group(1) for m in
                        (re.search(r"SPEECH OUTPUT: '(.*?)' ?\{", line) for line in log) if m]
        except FileNotFoundError:
            return []

    def mark(self):
        """From here on: what is said after this."""
        self.heard = len(self.spoken())

    def since(self):
        return self.spoken()[self.heard:]

    def wait_for(self, pattern, timeout=60):
        """The first line said since the mark that matches, or None."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for line in self.since():
                if re.search(pattern, line):
                    return line
            time.sleep(0.5)
        return None

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()


def keys(*names, pause=1.0):
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        time.sleep(pause)


def typed(text):
    # A steady typist's pace: at twice it Orca falls behind the fields each key changes, and past
    # 50 events behind it drops a notification that comes amid them.
    subprocess.run(["xdotool", "type", "--delay", "300", text], check=True)


class Ping(threading.Thread):
    """Asks the program over the accessibility bus every half second how many windows it has;
    the slowest answer is kept. A program whose event loop hangs answers no more."""

    def __init__(self):
        super().__init__(daemon=True)
        self.slowest = 0.0
        self.running = True

    def run(self):
        while self.running:
            started = time.monotonic()
            try:
                desktop = pyatspi.Registry.getDesktop(0)
                for app in desktop:
                    if app is not None and app.name == "voltmere":
                        app.childCount
            except Exception:  # a bus that is busy starting; the next ping asks again
                pass
            self.slowest = max(self.slowest, time.monotonic() - started)
            time.sleep(0.5)


def main():
    program = sys.argv[1]
    home = os.environ["HOME"]  # the session's own
    window_manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
    orca = Orca(home)
    app = None
    ping = Ping()
    try:
        time.sleep(3)
        app = subprocess.Popen([program, "--page", "divider"], stderr=subprocess.DEVNULL)
        window = subprocess.run(["xdotool", "search", "--sync", "--name", "Voltmere"],
                                capture_output=True, text=True, check=True,
                                timeout=60).stdout.split()[0]
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True, timeout=60)
        check(orca.wait_for(r"Voltage divider page") is not None, "Orca never met the window")
        ping.start()

        # The divider: Tab to R1; on to the first result, which has none yet; back to R1, then
        # 47k. 5 V across 47k, 10k and 10k.
        orca.mark()
        keys("Tab")
        check(orca.wait_for(r"^R1 text") is not None, f"R1 is not named: {orca.since()}")
        orca.mark()
        keys(*["Tab"] * 7, pause=0.4)
        line = orca.wait_for(r"Cross current, least")
        check(line == "notification Cross current, least, no result yet.",
              f"the empty cross current reads {line!r}")
        keys(*["shift+Tab"] * 7, pause=0.4)
        orca.wait_for(r"^R1 text")
        time.sleep(2)
        orca.mark()
        typed("47k")
        line = orca.wait_for(r"Cross current")
        check(line == "notification Cross current 74.627 microamperes, U3 1.4925 volts, "
                      "U4 746.27 millivolts.", f"the divider's change was spoken as {line!r}")

        # An emptied R3 leaves the results standing, out of date, and says so; so do they.
        orca.mark()
        keys("Tab", "Tab", pause=0.4)
        keys("ctrl+a", "BackSpace")
        check(orca.wait_for(r"Results out of date") == "notification Results out of date.",
              f"emptying R3 does not say the results are out of date: {orca.since()}")
        orca.mark()
        keys(*["Tab"] * 5, pause=0.4)
        check(orca.wait_for(r"out of date, 7.46269 times ten") is not None,
              f"the cross current does not say it is out of date: {orca.since()}")
        keys(*["shift+Tab"] * 5, pause=0.4)
        typed("10000")
        keys("shift+Tab", "shift+Tab", pause=0.4)
        # Orca works through what the typing said before it presents the next focus.
        orca.wait_for(r"^R1 text")
        time.sleep(2)

        # Tab through the aids: the lists say their values, the values their row and column.
        orca.mark()
        keys("Tab", pause=0.4)
        keys(*["Tab"] * 15, pause=0.4)
        check(orca.wait_for(r"7.46269 times ten to the minus 5, amperes\.") is not None,
              f"the cross current's exponent form is not said in words: {orca.since()[:60]}")
        check(orca.wait_for(r"^Standard series, E24 combo box") is not None,
              f"the series list does not say its value: {orca.since()[-6:]}")
        orca.mark()
        keys("Down")
        check(orca.wait_for(r"E48") == "notification E48.",
              f"the series list's new value was not said: {orca.since()}")
        keys("Up")
        # Past the tolerance and the button that changes the conditions, which says them, the
        # nearest value, to the tap it gives.
        orca.mark()
        keys("Tab", "Tab", "Tab", "Tab")
        check(orca.wait_for(r"^Guaranteed under 1 percent") is not None,
              f"the conditions are not said: {orca.since()}")
        line = orca.wait_for(r"^Proposed R1, gives: ")
        check(line == "Proposed R1, gives: 1.4925 volts label.",
              f"the aid after the nearest value reads {line!r}")

        # The value lists' dialog, from the set list's popup: its list is named, and what a
        # button did is said though the focus stays on the button.
        orca.mark()
        keys(*["shift+Tab"] * 4)
        check(orca.wait_for(r"Standard series, E24 combo box") is not None,
              f"shift+Tab does not come back to the set list: {orca.since()}")
        time.sleep(1)
        orca.mark()
        keys("alt+Down", "End", "Return")
        check(orca.wait_for(r"^Value lists dialog") is not None and
              orca.wait_for(r"^Your value lists\.$") is not None,
              f"the value lists' dialog is not named: {orca.since()}")
        orca.mark()
        keys("Tab", "Tab", "space")
        check(orca.wait_for(r"^notification .*clipboard") ==
              "notification The clipboard holds no text: copy a list of values first.",
              f"the dialog's answer was not said: {orca.since()}")
        time.sleep(2)
        heard = [said for said in orca.since() if "clipboard holds no text" in said]
        check(len(heard) == 1, f"the dialog's answer was said {len(heard)} times: {heard}")
        keys("Escape")

        # The design page: typing a supply speaks the designs once typing pauses, and the table
        # claims no focus meanwhile.
        orca.mark()
        keys("ctrl+Tab", "ctrl+Tab")
        check(orca.wait_for(r"^notification Divider design page\. 10 designs") is not None,
              f"turning the page does not say it: {orca.since()}")
        orca.mark()
        keys("Tab")
        check(orca.wait_for(r"^U1 in volts text") is not None,
              f"U1 on the design page is not named in words: {orca.since()}")
        orca.mark()
        keys("ctrl+a")
        typed("24")
        line = orca.wait_for(r"designs, best")
        check(line is not None and line.startswith("notification 10 designs, best "),
              f"the designs were spoken as {line!r}")
        check(not any("cell" in said or "table" in said for said in orca.since()),
              f"the table spoke while the user typed: {orca.since()}")

        # Into the table: the row the user lands on is said once, and a cell says its column.
        orca.mark()
        keys(*["Tab"] * 19, pause=0.4)
        check(orca.wait_for(r"R1 \w+.*R3 \w+") is not None,
              f"entering the table does not say the row: {orca.since()[-4:]}")
        time.sleep(2)
        rows = [said for said in orca.since() if re.search(r"R1 \w+.*R3 \w+", said)]
        check(len(rows) == 1, f"the row was read {len(rows)} times: {orca.since()[-6:]}")
        print("entering the table:", orca.since()[-6:])
        keys("Down")
        check(orca.wait_for(r"^R1 \w+\.$") is not None,
              f"the table's cells do not say their column: {orca.since()[-8:]}")
        orca.mark()
        keys("ctrl+c")
        check(orca.wait_for(r"^notification Copied 1 design") is not None,
              f"Copy says nothing: {orca.since()}")

        # The trips page: turning to it says its designs; its fields are named in words, and a
        # new wanted supply speaks the new designs.
        time.sleep(2)
        orca.mark()
        keys("ctrl+Tab")
        check(orca.wait_for(r"^notification Feedback and trip points page\. 10 designs") is not None,
              f"turning to the trips page does not say it: {orca.since()}")
        # Where the focus lands on turning depends on where it was: Tab on to the wanted supply.
        for _ in range(5):
            orca.mark()
            keys("Tab", pause=2.0)
            if any(said.startswith("Trip 1 wanted supply in volts text") for said in orca.since()):
                break
        check(any(said.startswith("Trip 1 wanted supply in volts text") for said in orca.since()),
              f"the wanted supply is not named in words: {orca.since()}")
        orca.mark()
        keys("ctrl+a")
        typed("3.3")
        line = orca.wait_for(r"designs, best")
        check(line is not None and line.startswith("notification 10 designs, best "),
              f"the trip designs were spoken as {line!r}")
        print("trips page:", orca.since()[-4:])
        # On past the trip's figures, the pins' resistances and the current to the set, named with
        # its value, and the parts' conditions, which the page shares with the design page.
        orca.mark()
        keys(*["Tab"] * 12, pause=0.4)
        line = orca.wait_for(r"E24 combo box")
        check(line == "Standard series, E24 combo box.",
              f"the trips page's set list reads {line!r}: {orca.since()[-6:]}")
        orca.mark()
        keys("Tab")
        check(orca.wait_for(r"^Parts' tolerance and drift") is not None and
              orca.wait_for(r"^Resistors' tolerance") == "Resistors' tolerance, 1 % combo box.",
              f"the trips page's conditions read {orca.since()}")
    finally:
        ping.running = False
        check(ping.slowest < 1.0,
              f"the program took {ping.slowest:.2f} s to answer the accessibility bus")
        if app:
            app.kill()
        orca.stop()
        window_manager.kill()
        if failures:
            shutil.copy(orca.log, os.path.join(tempfile.gettempdir(), "voltmere-orca.log"))
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
