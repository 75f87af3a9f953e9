#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Voltmere developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as a screen reader meets it, read through AT-SPI with pyatspi.

    tests/atspi/session /usr/bin/python3 tests/atspi/check.py PROGRAM FORM.ui...

Starts the program on the divider page and checks: every focusable control of the pages
has a role and a name that is not an object name of the forms; every text question a reader asks
a field answers (a program that hangs fails); a value written into R3 through EditableText
changes the cross current, which announces the change; keys typed in a burst rename the aids
once, before the focus moves on; the series list announces a new choice; the status line
reads without separators; the links are reached by Tab, open with Space and through their
action. Prints what failed and exits 1, or prints a summary and exits 0.
"""

import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree
from fractions import Fraction

import pyatspi
from gi.repository import Atspi, GLib

PROGRAM, FORMS = sys.argv[1], sys.argv[2:]
# The one control whose caption on screen is its object name.
CAPTIONED_AS_NAMED = {"Button1"}
BOUNDARIES = [
    pyatspi.TEXT_BOUNDARY_CHAR,
    pyatspi.TEXT_BOUNDARY_WORD_START,
    pyatspi.TEXT_BOUNDARY_WORD_END,
    pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    pyatspi.TEXT_BOUNDARY_LINE_START,
    pyatspi.TEXT_BOUNDARY_LINE_END,
]
KEY_TAB, KEY_SPACE, KEY_DOWN, KEY_END, KEY_BACKSPACE = 0xFF09, 0x20, 0xFF54, 0xFF57, 0xFF08

failures = []
heard = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def pump(seconds=0.0):
    """Lets events arrive for the given time."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(condition, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        result = condition()
        if result:
            return result
        time.sleep(0.02)
    return None


def walk(node, skip=lambda node: False):
    yield node
    if skip(node):
        return
    for child in node:
        if child is not None:
            yield from walk(child, skip)


def has(node, state):
    return node.getState().contains(state)


def object_names():
    names = set()
    for form in FORMS:
        for element in ElementTree.parse(form).iter("widget"):
            names.add(element.get("name"))
    return names


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == os.path.basename(PROGRAM):
            frames = [child for child in app if child is not None and child.name == "Voltmere"]
            if frames:
                return frames[0]
    return None


def pages(frame):
    """The three pages, in their order."""
    stack = next(n for n in walk(frame) if n.getRoleName() == "layered pane")
    return list(stack)


def named(root, role, name):
    return next((n for n in walk(root) if n.getRole() == role and n.name == name), None)


def focused(root):
    return next((n for n in walk(root) if has(n, pyatspi.STATE_FOCUSED)), None)


def press(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def cross_current_text(volts, ohms):
    """The cross current as the field writes it: six significant digits, "E-5" style."""
    current = Fraction(volts) / ohms
    exponent = 0
    while current >= 10:
        current /= 10
        exponent += 1
    while current < 1:
        current *= 10
        exponent -= 1
    mantissa = f"{float(current):.5f}"
    return f"{mantissa}E{exponent}"


def check_names(page_list, forbidden):
    skip_inside_lists = lambda node: node.getRole() == pyatspi.ROLE_COMBO_BOX
    controls = 0
    for page in page_list:
        for node in walk(page, skip_inside_lists):
            if not has(node, pyatspi.STATE_FOCUSABLE):
                continue
            controls += 1
            role, name = node.getRoleName(), node.name.strip()
            check(role not in ("unknown", "invalid", "filler"), f"{name!r} has no role")
            check(name, f"a {role} has no name")
            check(name not in forbidden, f"a {role} is named by its object name {name!r}")
    return controls


def check_text_questions(page_list):
    questions, slowest = 0, 0.0
    for page in page_list:
        for field in (n for n in walk(page) if n.getRole() == pyatspi.ROLE_TEXT):
            text = field.queryText()
            length = text.characterCount
            for boundary in BOUNDARIES:
                for offset in range(-1, length + 2):
                    started = time.monotonic()
                    try:
                        text.getTextAtOffset(offset, boundary)
                    except GLib.Error as error:
                        # A field that does not answer has hung the program: nothing more to ask.
                        failures.append(f"{field.name}: offset {offset}, boundary {boundary}: "
                                        f"{error.message}")
                        return questions, time.monotonic() - started
                    slowest = max(slowest, time.monotonic() - started)
                    questions += 1
    # A hang, not a speed: how fast the answers come is for the benchmarks, on a quiet machine.
    check(slowest < 5.0, f"a text question took {slowest:.2f} s")
    return questions, slowest


def check_divider(divider, frame):
    r3 = named(divider, pyatspi.ROLE_TEXT, "R3")
    current = named(divider, pyatspi.ROLE_TEXT, "Cross current, least")
    for name in ("Cross current, least", "Cross current, most"):
        field = named(divider, pyatspi.ROLE_TEXT, name)
        check(has(field, pyatspi.STATE_READ_ONLY) and not has(field, pyatspi.STATE_EDITABLE),
              f"{name} is not read-only")
    for name in ("Total voltage", "Tap voltage U3", "Tap voltage U4"):
        check(has(named(divider, pyatspi.ROLE_TEXT, name), pyatspi.STATE_EDITABLE),
              f"{name} is not editable")

    before = len(heard)
    r3.queryEditableText().setTextContents("22000")
    expected = cross_current_text(5, 39000 + 22000 + 10000)
    shown = wait_for(lambda: current.queryText().getText(0, -1) == expected)
    check(shown, f"the cross current reads {current.queryText().getText(0, -1)!r}, "
                 f"not {expected!r}")
    check(wait_for(lambda: any(e == ("object:text-changed:insert", "Cross current, least")
                               for e in heard[before:]), 5),
          "the cross current did not announce its change")

    # Named once the changes pause.
    status = next(n for n in walk(frame) if n.getRole() == pyatspi.ROLE_STATUS_BAR)
    parts = lambda: [part.name for part in status]
    check(wait_for(lambda: parts() == ["Values", "R3: 22,000.00", "Ola"]),
          f"the status line reads {parts()}")

    series = next(n for n in walk(divider) if n.getRole() == pyatspi.ROLE_COMBO_BOX
                  and n.name.startswith("Standard series"))
    check(series.name == "Standard series, E24",
          f"the series list names {series.name!r}, not its caption and choice")
    named(divider, pyatspi.ROLE_TEXT, "Proposed R5").queryComponent().grabFocus()
    for stop in (named(divider, pyatspi.ROLE_PUSH_BUTTON, "Copy R1"),
                 named(divider, pyatspi.ROLE_PUSH_BUTTON, "Copy R5"),
                 named(divider, pyatspi.ROLE_PUSH_BUTTON, "Keep this chain…"), series):
        press(KEY_TAB)
        check(wait_for(lambda: has(stop, pyatspi.STATE_FOCUSED), 5),
              f"Tab from the proposals does not reach {stop.name!r}")
    before = len(heard)
    press(KEY_DOWN)
    check(wait_for(lambda: series.name == "Standard series, E48"),
          f"the series list names {series.name!r}")
    check(wait_for(lambda: ("object:property-change:accessible-name", "Standard series, E48")
                   in heard[before:], 5),
          "the series list did not announce its new choice")
    press(0xFF52)  # back up, so the remembered choice stays as it was
    wait_for(lambda: series.name == "Standard series, E24")


def check_names_held(divider):
    """Keys typed in a burst into R1 tell the reader the aids' new names once, not at every key,
    and before the focus that Tab moves on."""
    r1 = named(divider, pyatspi.ROLE_TEXT, "R1")
    r1.queryComponent().grabFocus()
    check(wait_for(lambda: has(r1, pyatspi.STATE_FOCUSED), 5), "R1 takes no focus")
    proposal = lambda name: name.startswith("Proposed R1, gives: ")
    renamed = lambda events: [name for kind, name in events
                              if kind == "object:property-change:accessible-name" and
                              proposal(name)]
    before = len(heard)
    # 39000 to 47k over 22k and 10k: seven values, each with a tap of its own.
    for key in [KEY_END] + [KEY_BACKSPACE] * 5:
        press(key)
    for character in "47k":
        press(ord(character))
    check(wait_for(lambda: renamed(heard[before:]) and
                   renamed(heard[before:])[-1] == "Proposed R1, gives: 2.0253 volts"),
          f"the proposal's tap was renamed {renamed(heard[before:])}")
    pump(1.0)
    # Once, or twice where the machine took longer than the longest hold over the burst.
    check(len(renamed(heard[before:])) <= 2,
          f"the proposal's tap was renamed at each key: {renamed(heard[before:])}")

    before = len(heard)
    press(KEY_BACKSPACE)  # 47 ohms
    press(KEY_TAB)
    check(wait_for(lambda: ("object:state-changed:focused", "R2, trimmer") in heard[before:]),
          "Tab from R1 does not reach R2")
    events = heard[before:]
    focus = events.index(("object:state-changed:focused", "R2, trimmer"))
    check(renamed(events[:focus]),
          f"the proposal's new name came after the focus moved on: {events}")
    # The chain as it was, for the checks that follow.
    r1.queryEditableText().setTextContents("39000")
    pump(1.0)


def check_links(info, tabs):
    opened = os.environ["VOLTMERE_OPENED"]
    links = [n for n in walk(info) if n.getRole() == pyatspi.ROLE_LINK]
    check(len(links) == 6, f"{len(links)} links")
    tabs[2].queryAction().doAction(0)
    tabs.queryComponent().grabFocus()
    check(wait_for(lambda: has(tabs, pyatspi.STATE_FOCUSED) or focused(tabs)),
          "the page tabs take no focus")
    for link in links:
        press(KEY_TAB)
        check(wait_for(lambda: has(link, pyatspi.STATE_FOCUSED), 5),
              f"Tab does not reach {link.name!r}")
        check(link.description.startswith("https://"),
              f"{link.name!r} does not give its address: {link.description!r}")
    read = lambda: open(opened).read().split()
    press(KEY_SPACE)  # on the last link
    wanted = [links[-1].description]
    check(wait_for(lambda: read() == wanted, 10), f"Space opened {read()}, not {wanted}")
    links[0].queryAction().doAction(0)
    wanted.append(links[0].description)
    check(wait_for(lambda: read() == wanted, 10), f"opened {read()}, not {wanted}")


def main():
    Atspi.set_timeout(5000, -1)  # a field that hangs fails the run instead of stalling it
    def listener(event):
        if event.type.startswith("object:state-changed:focused") and not event.detail1:
            return
        heard.append((event.type, event.source.name if event.source else ""))
    # What Orca listens to; Qt sends only what some client listens to.
    pyatspi.Registry.registerEventListener(
        listener, "object:text-changed:insert", "object:property-change:accessible-name",
        "object:value-changed", "object:state-changed:focused")
    program = subprocess.Popen([PROGRAM, "--page", "divider"])
    try:
        frame = wait_for(application, 20)
        if not check(frame, "the window did not appear to AT-SPI"):
            return
        # As a window manager would on a desktop: the window gets the keyboard.
        subprocess.run(["xdotool", "search", "--sync", "--name", "^Voltmere$",
                        "windowfocus", "--sync"], check=True, timeout=10)
        page_list = pages(frame)
        tabs = next(n for n in walk(frame) if n.getRole() == pyatspi.ROLE_PAGE_TAB_LIST)
        # A page is made when first shown: the parallel page once turned to, and back.
        tabs[0].queryAction().doAction(0)
        check(wait_for(lambda: any(n.getRole() == pyatspi.ROLE_TEXT for n in walk(page_list[0]))),
              "the parallel page shows no fields")
        tabs[1].queryAction().doAction(0)
        check(wait_for(lambda: has(page_list[1], pyatspi.STATE_SHOWING)),
              "the divider page does not come back")
        controls = check_names(page_list + [tabs], object_names() - CAPTIONED_AS_NAMED)
        questions, slowest = check_text_questions(page_list)
        if failures:
            return
        check_divider(page_list[1], frame)
        check_names_held(page_list[1])
        check_links(page_list[2], tabs)
        # The design page is made when first shown.
        tabs[3].queryAction().doAction(0)
        check(wait_for(lambda: any(n.getRole() == pyatspi.ROLE_TABLE for n in walk(page_list[3]))),
              "the design page shows no table")
        controls += check_names([page_list[3]], object_names() - CAPTIONED_AS_NAMED)
        print(f"{controls} focusable controls named; {questions} text questions answered, "
              f"the slowest in {slowest * 1000:.1f} ms")
    finally:
        program.terminate()
        program.wait(10)


main()
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
