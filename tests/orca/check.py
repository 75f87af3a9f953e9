#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Voltmere developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program through the real Orca: what a blind engineer hears while working.

Run inside tests/atspi/session (a display, a private D-Bus session and the accessibility bus, a
home of its own). Starts a window manager (Orca speaks only for the active window) and Orca with
a debug log, drives the program with key presses and reads from that log every line Orca speaks
and every event it received. Meanwhile the program must answer the accessibility bus within a
few seconds, throughout: an event loop that hangs fails the run.

Nothing here waits for a time. Each key waits until Orca has dealt with what it changed (the
focus it moved, the text it typed), and each check waits for the line it checks. Under load Orca
drops events: past 50 in its queue it prunes those not from the focus, a notification among them.
Where a line was not said, the log tells why: a program that sent nothing fails at once; where
Orca received the event and its log shows it dropped or passed over it, the check says so and
does its step again, up to three times.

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

# Long enough for Orca under the sanitizers beside a build; every wait ends sooner when it can.
TIMEOUT = 90
ATTEMPTS = 3

failures = []


class Stop(Exception):
    """A step whose outcome leaves nothing for the next to stand on."""


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


class Orca:
    """Orca with a debug log: what it has said and what it received, as it goes."""

    # Orca's own words for an event it dropped or for a focus it took without presenting it.
    DROPPED = re.compile(r"FLOOD\? Queue size is \d+|DELUGE! Queue size is \d+|"
                         r"\d+ events pruned|Setting locusOfFocus to existing locusOfFocus")

    def __init__(self, home):
        self.log_file = os.path.join(home, "orca.log")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "session_orca.py"),
             "--debug-file=" + self.log_file],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.heard = 0
        self.logged = 0

    def log(self):
        try:
            with open(self.log_file, errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def spoken(self):
        return re.findall(r"SPEECH OUTPUT: '(.*?)' ?\{", self.log())

    def mark(self):
        """From here on: what is said and received after this."""
        self.heard = len(self.spoken())
        self.logged = len(self.log())

    def since(self):
        return self.spoken()[self.heard:]

    def logged_since(self):
        return self.log()[self.logged:]

    @staticmethod
    def wait(found, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            result = found()
            if result or time.monotonic() > deadline:
                return result
            time.sleep(0.1)

    def wait_for(self, pattern, timeout=TIMEOUT):
        """The first line said since the mark that matches, or None."""
        return self.wait(lambda: next((line for line in self.since() if re.search(pattern, line)),
                                      None), timeout)

    def received(self, pattern):
        """Whether Orca received, since the mark, an event whose log line matches."""
        return re.search(r"EVENT MANAGER: object:" + pattern, self.logged_since()) is not None

    def dropped(self):
        return self.DROPPED.findall(self.logged_since())

    def pending(self):
        """The events Orca has taken but not yet worked through."""
        log = self.log()
        pruned = sum(int(n) for n in re.findall(r"EVENT MANAGER: (\d+) events pruned", log))
        # The one being worked through; one that failed in Orca is never closed.
        working = log.rfind("vvvvv PROCESS ") > max(log.rfind("^^^^^ PROCESS "),
                                                     log.rfind("Traceback"))
        return (log.count("EVENT MANAGER: Queueing ") - log.count("EVENT MANAGER: Dequeued ") -
                pruned + working)

    def settle(self):
        """Waits until Orca has worked through everything the program sent so far."""
        self.wait(lambda: self.pending() == 0 and time.sleep(0.2) is None and self.pending() == 0)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()


orca = None


# A list opens with F4 rather than Alt+Down: an Alt that reaches the window on its own, as it may
# under load, opens the menu bar instead.
def press(*names):
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)


def mnemonic(key, focus):
    """Alt with a caption's key, until the control it names has the focus (its log name begins
    so: "combo box \\| Start from") and the menu bar has not taken the keys. Where the Alt reached
    the window on its own (the menu bar then has the keys, and Orca names it), or the key was lost
    on a loaded machine, the menu bar is left, the focus moved away where the control had it, and
    the keys are pressed again."""
    for _ in range(ATTEMPTS):
        orca.mark()
        press("alt+" + key)
        focused = orca.wait(lambda: orca.received(r"state-changed:focused for \[" + focus),
                            timeout=20)
        orca.settle()
        menu = any(re.match(r"^(File|New)\.$", said) for said in orca.since())
        if focused and not menu:
            return
        press("Escape", "Escape")
        orca.settle()
        if focused:
            move("shift+Tab")
            orca.settle()


def move(key="Tab", times=1):
    """Moves the focus a key at a time, each time waiting until Orca has followed it."""
    for _ in range(times):
        before = len(orca.log())
        press(key)
        if not orca.wait(lambda: re.search(r"ORCA: (Changing|Setting) locusOfFocus",
                                           orca.log()[before:])):
            failures.append(f"Orca never followed the focus on {key}: {orca.since()[-4:]}")
            raise Stop


def typed(field, text):
    """Types into the focused field a key at a time, each time waiting until Orca has dealt with
    the field's change, at whatever pace the machine allows."""
    for character in text:
        before = len(orca.log())
        subprocess.run(["xdotool", "type", character], check=True)
        change = (r"OBJECT EVENT: object:text-changed:insert \(\d+, 1, " + re.escape(character) +
                  r"\)\s+app.name='voltmere' name='" + re.escape(field) + "'")
        if not orca.wait(lambda: re.search(change, orca.log()[before:])):
            failures.append(f"Orca never heard {character!r} typed into {field}")
            raise Stop


def heard(what, pattern, step, received, again=None, expected=None):
    """Does the step and returns the first line said that matches the pattern, or None (a failure).

    received: the event the line comes from, as Orca logs it (its type and source) once received.
    again: what makes the step repeatable, done before each repetition.
    expected: the whole line, where the check is for that.
    """
    for attempt in range(1, ATTEMPTS + 1):
        orca.mark()
        step()
        line = orca.wait_for(pattern)
        if line is not None:
            if expected is not None:
                check(line == expected, f"{what} reads {line!r}")
            return line
        if not orca.received(received):
            failures.append(f"{what}: the program sent nothing Orca received; said: {orca.since()}")
            return None
        dropped = orca.dropped()
        if not dropped:
            failures.append(f"{what}: Orca received it and said nothing of it: {orca.since()}")
            return None
        print(f"Orca received {what} but dropped it ({', '.join(sorted(set(dropped))[:3])}): "
              f"attempt {attempt} of {ATTEMPTS}")
        orca.settle()
        if again:
            again()
            orca.settle()
    failures.append(f"{what}: dropped by Orca {ATTEMPTS} times")
    return None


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


def tab_to(focus, times=40):
    """Tabs on until Orca has followed the focus to the control its log names so
    ("text \\| R1"), at most the given number of times."""
    before = len(orca.log())
    for _ in range(times):
        move()
        if re.search(r"EVENT MANAGER: object:state-changed:focused for \[" + focus +
                     r"\] in \[application \| voltmere\] \(1,", orca.log()[before:]):
            return
    failures.append(f"Tab never reached {focus}")
    raise Stop


def retyped(field, text):
    press("ctrl+a")
    typed(field, text)


def divider():
    # The divider: Tab to R1; on to the first result, which has none yet.
    heard("R1", r"^R1 text", lambda: move(), r"state-changed:focused for \[text \| R1\]",
          again=lambda: move("shift+Tab"))
    heard("the empty cross current", r"Cross current, least", lambda: move(times=7),
          r"state-changed:showing for \[notification \| Cross current, least",
          again=lambda: move("shift+Tab", 7),
          expected="notification Cross current, least, no result yet.")
    # Back to R1, then 47k: 5 V across 47k, 10k and 10k.
    move("shift+Tab", 7)
    orca.settle()
    heard("the divider's change", r"Cross current \d", lambda: typed("R1", "47k"),
          r"state-changed:showing for \[notification \| Cross current \d",
          again=lambda: (retyped("R1", "1"), orca.wait_for(r"Cross current \d"), press("ctrl+a")),
          expected="notification Cross current 74.627 microamperes, U3 1.4925 volts, "
                   "U4 746.27 millivolts.")

    # An emptied R3 leaves the results standing, out of date, and says so; so do they.
    move(times=2)
    orca.settle()
    heard("emptying R3", r"Results out of date", lambda: press("ctrl+a", "BackSpace"),
          r"state-changed:showing for \[notification \| Results out of date",
          again=lambda: (typed("R3", "10000"), orca.wait_for(r"Cross current \d")),
          expected="notification Results out of date.")
    orca.settle()
    heard("the out-of-date cross current", r"out of date, 7.46269 times ten",
          lambda: move(times=5), r"state-changed:focused for \[text \| Cross current, least\]",
          again=lambda: move("shift+Tab", 5))
    move("shift+Tab", 5)
    typed("R3", "10000")
    move("shift+Tab", 2)
    orca.settle()

    # Tab through the aids: the lists say their values, the values their row and column.
    heard("the cross current's exponent form in words",
          r"7.46269 times ten to the minus 5, amperes\.", lambda: move(times=7),
          r"state-changed:focused for \[text \| Cross current, least\]",
          again=lambda: move("shift+Tab", 7))
    heard("the series list with its value", r"^Standard series, E24 combo box",
          lambda: move(times=10), r"state-changed:focused for \[combo box \| Standard series",
          again=lambda: move("shift+Tab", 10))
    orca.settle()
    heard("the series list's new value", r"E48", lambda: press("Down"),
          r"state-changed:showing for \[notification \| E48",
          again=lambda: (press("Up"), orca.wait_for(r"E24")), expected="notification E48.")
    orca.mark()
    press("Up")
    orca.wait_for(r"E24")
    orca.settle()
    # Past the tolerance and the button that changes the conditions, which says them, the
    # nearest value, to the tap it gives.
    heard("the conditions", r"^Guaranteed under 1 percent", lambda: move(times=3),
          r"state-changed:focused for \[push button \| Change the conditions",
          again=lambda: move("shift+Tab", 3))
    heard("the aid after the nearest value", r"^Proposed R1, gives: ", lambda: move(),
          r"state-changed:focused for \[label \| Proposed R1, gives",
          again=lambda: move("shift+Tab"), expected="Proposed R1, gives: 1.4925 volts label.")

    # The value lists' dialog, from the set list's popup: its list is named, and what a button
    # did is said though the focus stays on the button.
    heard("the set list, come back to", r"Standard series, E24 combo box",
          lambda: move("shift+Tab", 4), r"state-changed:focused for \[combo box \| Standard",
          again=lambda: move(times=4))
    orca.settle()
    heard("the value lists' dialog", r"^Value lists dialog", lambda: press("F4", "End", "Return"),
          r"state-changed:focused for \[list \| Your value lists")
    check(orca.wait_for(r"^Your value lists\.$") is not None,
          f"the value lists' dialog's list is not named: {orca.since()}")
    orca.settle()
    move(times=2)
    orca.settle()
    answer = "notification The clipboard holds no text: copy a list of values first."
    if heard("the dialog's answer", r"^notification .*clipboard", lambda: press("space"),
             r"state-changed:showing for \[notification \| The clipboard", expected=answer):
        orca.settle()
        said = [line for line in orca.since() if "clipboard holds no text" in line]
        check(len(said) == 1, f"the dialog's answer was said {len(said)} times: {said}")
        # Past the exclusions to the answer, which reads as text.
        if heard("the dialog's answer, come back to", r"^Answer read only text",
                 lambda: move(times=3), r"state-changed:focused for \[text \| Answer\]",
                 again=lambda: move("shift+Tab", 3)):
            check(orca.wait_for(r"^The clipboard holds no text: copy a list of values first\.$")
                  is not None, f"the dialog's answer does not read as text: {orca.since()}")
    press("Escape")
    orca.settle()
    # Back on the set list, on through the aids to the trimmers' values, which are empty.
    heard("an empty trimmer's value", r"^notification R2 trimmer's value",
          lambda: tab_to(r"text \| R2 trimmer's value"),
          r"state-changed:showing for \[notification \| R2 trimmer's value",
          again=lambda: move("shift+Tab"),
          expected="notification R2 trimmer's value, empty: the value in R2.")
    orca.settle()


def design():
    # The design page: typing a supply speaks the designs once typing pauses, and the table
    # claims no focus meanwhile.
    heard("turning to the design page", r"^notification Divider design page\. 10 designs",
          lambda: press("ctrl+Tab", "ctrl+Tab"),
          r"state-changed:showing for \[notification \| Divider design page",
          again=lambda: press("ctrl+shift+Tab", "ctrl+shift+Tab"))
    orca.settle()
    heard("U1 on the design page", r"^U1 in volts text", lambda: move(),
          r"state-changed:focused for \[text \| U1 in volts\]", again=lambda: move("shift+Tab"))
    orca.settle()
    line = heard("the designs for a new supply", r"designs, best",
                 lambda: retyped("U1 in volts", "24"),
                 r"state-changed:showing for \[notification \| \d+ designs",
                 again=lambda: (retyped("U1 in volts", "12"), orca.wait_for(r"designs, best")))
    check(line is None or line.startswith("notification 10 designs, best ") and
          ", guaranteed " in line, f"the designs were spoken as {line!r}")
    check(not any("cell" in said or "table" in said for said in orca.since()),
          f"the table spoke while the user typed: {orca.since()}")
    orca.settle()

    # Into the table: the row the user lands on is said once, and a cell says its column.
    entered("entering the table", r"Row 1 of 10: R1 \w+.*R3 \w+", lambda: move(times=23),
            again=lambda: move("shift+Tab", 23))
    heard("a cell's column", r"^R1 \w+\.$", lambda: press("Down"),
          r"state-changed:(focused|selected) for \[table cell", again=lambda: press("Up"))
    orca.settle()
    # The row Down went to, as Orca read it cell by cell: Copy takes it and says which.
    second = row_heard()
    heard("copying a design", r"^notification Copied ", lambda: press("ctrl+c"),
          r"state-changed:showing for \[notification \| Copied",
          expected=f"notification Copied {second}.")
    orca.settle()
    # Ctrl+Home goes to the first row and marks nothing; out of the table and back, the row is
    # still the one the user was on, said once, and Enter puts it into the divider page, said
    # once the page has settled and with its current in units.
    orca.mark()
    press("ctrl+Home")
    check(orca.wait_for(r"^R1 \w+\.$") is not None, f"Ctrl+Home read no row: {orca.since()}")
    orca.settle()
    first = row_heard()
    move("shift+Tab")
    orca.settle()
    entered("coming back to the table", r"Row 1 of 10: R1 \w+.*R3 \w+", lambda: move(),
            again=lambda: move("shift+Tab"))
    line = heard("using a design", r"^notification Voltage divider page, .* put in\.",
                 lambda: press("Return"),
                 r"state-changed:showing for \[notification \| Voltage divider page, ",
                 again=lambda: press("ctrl+Tab", "ctrl+Tab"))
    check(line is None or re.match(
        rf"notification Voltage divider page, {re.escape(first)} put in\. Cross current "
        r"[\d.]+ (micro|milli)?amperes, U3 ", line), f"the design put in was said as {line!r}")
    orca.settle()
    move("ctrl+Tab", 2)
    orca.settle()


def row_heard():
    """The resistors of the row Orca read cell by cell since the mark: "27k, 2k4, 4k7"."""
    return ", ".join(re.match(r"R\d (\w+)\.$", said).group(1) for said in orca.since()
                     if re.match(r"R\d \w+\.$", said))


def entered(what, pattern, step, again):
    """Enters a results table: the program says the row with its position once, and Orca, which
    reads a row cell by cell, does not read it as well."""
    if heard(what, pattern, step, r"state-changed:focused for \[table", again=again):
        orca.settle()
        rows = [said for said in orca.since() if re.search(r"R1 \w+.*R[35] \w+", said)]
        cells = [said for said in orca.since() if re.match(r"R1 \w+\.$", said)]
        check(len(rows) == 1 and not cells,
              f"{what}: the row was read {len(rows) + len(cells)} times: {orca.since()[-6:]}")
        print(f"{what}:", orca.since()[-6:])


def trips():
    # The trips page: turning to it says its designs; its fields are named in words, and a new
    # wanted supply speaks the new designs.
    heard("turning to the trips page",
          r"^notification Feedback and trip points page\. 10 designs", lambda: press("ctrl+Tab"),
          r"state-changed:showing for \[notification \| Feedback and trip points page",
          again=lambda: press("ctrl+shift+Tab"))
    orca.settle()
    # Where the focus lands on turning depends on where it was: Tab on to the wanted supply.
    orca.mark()
    for _ in range(5):
        move()
        orca.settle()
        if any(said.startswith("Trip 1 wanted supply in volts text") for said in orca.since()):
            break
    check(any(said.startswith("Trip 1 wanted supply in volts text") for said in orca.since()),
          f"the wanted supply is not named in words: {orca.since()}")
    check("Trip 1 tap, U4 combo box." in orca.spoken(),
          f"the first trip's tap list is not named by its trip: {orca.since()}")
    line = heard("the trip designs for a new supply", r"designs, best",
                 lambda: retyped("Trip 1 wanted supply in volts", "4.9"),
                 r"state-changed:showing for \[notification \| \d+ designs",
                 again=lambda: (retyped("Trip 1 wanted supply in volts", "5"),
                                orca.wait_for(r"designs, best")))
    check(line is None or line.startswith("notification 10 designs, best "),
          f"the trip designs were spoken as {line!r}")
    print("trips page:", orca.since()[-4:])
    orca.settle()
    # On past the trip's figures, the pins' resistances, the limits and the current to the set,
    # named with its value, and the parts' conditions, which the page shares with the design page.
    heard("the trips page's set list", r"E24 combo box", lambda: move(times=16),
          r"state-changed:focused for \[combo box \| Standard series",
          again=lambda: move("shift+Tab", 16), expected="Standard series, E24 combo box.")
    orca.settle()
    heard("the trips page's conditions", r"^Resistors' tolerance", lambda: move(),
          r"state-changed:focused for \[combo box \| Resistors' tolerance",
          again=lambda: move("shift+Tab"), expected="Resistors' tolerance, 1 % combo box.")
    check(any(said.startswith("Parts' tolerance and drift") for said in orca.since()),
          f"the trips page's conditions are not said with their box: {orca.since()}")
    orca.settle()
    # Another tolerance may keep the best design: the guarantee it changes is heard.
    before = line
    line = heard("the trip designs for another tolerance", r"designs, best", lambda: press("Down"),
                 r"state-changed:showing for \[notification \| \d+ designs",
                 again=lambda: (press("Up"), orca.wait_for(r"designs, best")))
    check(line is None or ", guaranteed " in line and line != before,
          f"another tolerance was heard as {line!r}, after {before!r}")
    orca.settle()

    # The starting point, by its caption's mnemonic; one whose trips are for something names
    # them so.
    heard("the starting point", r"^Start from, ",
          lambda: mnemonic("s", r"combo box \| Start from"),
          r"state-changed:focused for \[combo box \| Start from", again=lambda: move(),
          expected="Start from, Regulator feedback combo box.")
    orca.settle()
    heard("the designs of another starting point",
          r"^notification \d+ designs, best .*: Trip 1, start [\d.]+ volts, guaranteed .*; "
          r"Trip 2, stop ", lambda: (press("F4"), move("End"), move("Return")),
          r"state-changed:showing for \[notification \| \d+ designs")
    check("Start from, Enable pin with hysteresis combo box." in orca.since(),
          f"the starting point picked is not heard with its caption: {orca.since()}")
    orca.settle()
    heard("a trip's tap list", r"^Trip 1, start, tap", lambda: move(),
          r"state-changed:focused for \[combo box \| Trip 1", again=lambda: move("shift+Tab"),
          expected="Trip 1, start, tap, U4 combo box.")
    orca.settle()

    # A board's own resistors: their figures are said as they change, and Tab comes to them
    # after Use this design and Keep this design.
    tab_to(r"text \| Your R1")
    typed("Your R1", "470k")
    move(times=2)
    orca.settle()
    heard("your resistors' figures",
          r"^notification Your resistors: margin .*; Trip 1, start 9\.8186 volts",
          lambda: typed("Your R5", "62k"),
          r"state-changed:showing for \[notification \| Your resistors: margin",
          again=lambda: (press("ctrl+a", "BackSpace"), orca.settle()))
    orca.settle()
    heard("your resistors' figures, come back to",
          r"^Your resistors: margin .*; Trip 1, start 9\.8186 volts",
          lambda: move(times=3), r"state-changed:focused for \[label \| Your resistors",
          again=lambda: move("shift+Tab", 3))


def adc():
    # The ADC page: turning to it says its best design, entering its table the row, Copy says
    # which row it took, and a board's own resistors are heard with what they miss, in words.
    heard("turning to the ADC page", r"^notification ADC input page\. 10 designs, best ",
          lambda: press("ctrl+Tab"), r"state-changed:showing for \[notification \| ADC input page",
          again=lambda: press("ctrl+shift+Tab"))
    orca.settle()
    tab_to(r"text \| Temperature to, in degrees Celsius")
    orca.settle()
    entered("entering the ADC table", r"Row 1 of 10: R1 \w+, R5 \w+, Counts used", lambda: move(),
            again=lambda: move("shift+Tab"))
    check(not any("µ" in said or ">>" in said or "mV" in said for said in orca.since()),
          f"the ADC row is not said in words: {orca.since()}")
    heard("an ADC cell's column", r"^R1 \w+\.$", lambda: press("Down"),
          r"state-changed:(focused|selected) for \[table cell", again=lambda: press("Up"))
    orca.settle()
    second = row_heard()
    heard("copying an ADC design", r"^notification Copied ", lambda: press("ctrl+c"),
          r"state-changed:showing for \[notification \| Copied",
          expected=f"notification Copied {second}.")
    orca.settle()
    tab_to(r"text \| Your R1")
    typed("Your R1", "100k")
    move()
    orca.settle()
    line = heard("your ADC resistors' figures", r"^notification Your resistors: counts used ",
                 lambda: typed("Your R5", "33k"),
                 r"state-changed:showing for \[notification \| Your resistors",
                 again=lambda: (press("ctrl+a", "BackSpace"), orca.settle()))
    check(line is None or (re.search(r"current 63\.\d+ microamperes \(outside the range\)", line)
                           and "; millivolts = (count times " in line),
          f"your ADC resistors' figures were said as {line!r}")


def main():
    global orca
    program = sys.argv[1]
    home = os.environ["HOME"]  # the session's own
    window_manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
    orca = Orca(home)
    app = None
    ping = Ping()
    try:
        # The window must come after Orca listens, or Orca never meets it.
        if not check(orca.wait(lambda: "Startup complete" in orca.log()), "Orca did not start"):
            raise Stop
        app = subprocess.Popen([program, "--page", "divider"], stderr=subprocess.DEVNULL)
        window = subprocess.run(["xdotool", "search", "--sync", "--name", "Voltmere"],
                                capture_output=True, text=True, check=True,
                                timeout=60).stdout.split()[0]
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True, timeout=60)
        if not check(orca.wait_for(r"Voltage divider page") is not None,
                     "Orca never met the window"):
            raise Stop
        orca.settle()
        ping.start()
        divider()
        design()
        trips()
        adc()
    except Stop:
        pass
    finally:
        ping.running = False
        # A hang, not a speed: how fast the answers come is for the benchmarks.
        check(ping.slowest < 5.0,
              f"the program took {ping.slowest:.2f} s to answer the accessibility bus")
        if app:
            app.kill()
        orca.stop()
        window_manager.kill()
        # Kept where the run failed, or where VOLTMERE_ORCA_LOG asks for it.
        kept = os.environ.get("VOLTMERE_ORCA_LOG") or (
            failures and os.path.join(tempfile.gettempdir(), "voltmere-orca.log"))
        if kept:
            shutil.copy(orca.log_file, kept)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
