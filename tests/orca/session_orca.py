#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Voltmere developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca, started as /usr/bin/orca starts it, for this test session alone.

    session_orca.py ORCA-ARGUMENTS...

Two things differ from the plain start:
- Orca refuses to start while any other Orca of the same user runs, which a developer's own
  screen reader or a second test run on the machine would be. Here only an Orca on this
  session's bus counts: the others speak on other displays and buses and never meet this one.
- Orca writes its debug log in blocks, so a line said may sit unwritten while Orca waits; here
  its files are written line by line, so that the log shows each line as Orca says it.
"""
import builtins
import os
import sys

ORCA = "/usr/bin/orca"

plain_open = builtins.open


def by_line(file, mode="r", buffering=-1, *rest, **named):
    if "w" in mode and "b" not in mode:
        buffering = 1
    return plain_open(file, mode, buffering, *rest, **named)


def bus_of(pid):
    """The session bus the process was started on, or None where it cannot be read."""
    try:
        with plain_open(f"/proc/{pid}/environ", "rb") as environ:
            for entry in environ.read().split(b"\0"):
                if entry.startswith(b"DBUS_SESSION_BUS_ADDRESS="):
                    return entry.split(b"=", 1)[1]
    except OSError:
        pass
    return None


def main():
    builtins.open = by_line
    with plain_open(ORCA) as source:
        code = compile(source.read(), ORCA, "exec")
    # Defined, not run: its main() is called below, once the check of other Orcas is this one's.
    orca = {"__name__": "session_orca", "__file__": ORCA}
    exec(code, orca)
    everyone_elses = orca["otherOrcas"]
    ours = os.environb.get(b"DBUS_SESSION_BUS_ADDRESS")
    orca["otherOrcas"] = lambda: [pid for pid in everyone_elses() if bus_of(pid) == ours]
    sys.argv = ["orca"] + sys.argv[1:]
    return orca["main"]()


if __name__ == "__main__":
    sys.exit(main())
