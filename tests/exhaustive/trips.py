#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Voltmere developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The trip designs the program finds, against searches of every choice of parts in exact
rationals.

A tap is a straight line in the supply; here it is solved from the divider's node equations at
two supplies (check.py's taps), not as the program reduces the chain, and every corner of the
parts, the reference and the pins' currents is enumerated. The program's first design must be
the best of all, and its designs' guaranteed figures the best ones in order.

    trips.py TRIPS_PROBE
"""
import itertools
import os
import subprocess
import sys
import time
from fractions import Fraction as F

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check import gcd, repr_fraction, series_values, taps  # noqa: E402


class Trip:
    def __init__(self, tap, supply, nominal, low, high, RL3=None, I3=(0, 0), RL4=None, I4=(0, 0)):
        self.tap, self.supply = tap, F(supply)
        self.ref = (F(nominal), F(low), F(high))
        self.RL3, self.I3 = RL3, (F(I3[0]), F(I3[1]))
        self.RL4, self.I4 = RL4, (F(I4[0]), F(I4[1]))

    def arg(self):
        def text(v):
            return '-' if v is None else repr_fraction(F(v))
        return ','.join([str(self.tap), text(self.supply), *map(text, self.ref), text(self.RL3),
                         text(self.I3[0]), text(self.I3[1]), text(self.RL4), text(self.I4[0]),
                         text(self.I4[1])])

    def supply_for(self, R1, R3, R5, V, i3, i4):
        """The supply that puts the tap at V: the tap's line through no supply and one volt."""
        def tap(supply):
            V3, V4, _ = taps(supply, R1, F(0), R3, F(0), R5, self.RL3, i3, self.RL4, i4)
            return V3 if self.tap == 3 else V4
        foot = tap(F(0))
        slope = tap(F(1)) - foot
        return None if slope <= 0 else (V - foot) / slope

    def nominal(self, R):
        return self.supply_for(*R, self.ref[0], sum(self.I3) / 2, sum(self.I4) / 2)

    def window(self, R, tol):
        supplies = set()
        for factors in itertools.product((1 - tol, 1 + tol), repeat=3):
            parts = [r * f for r, f in zip(R, factors)]
            for V, i3, i4 in itertools.product(set(self.ref[1:]), set(self.I3), set(self.I4)):
                supplies.add(self.supply_for(*parts, V, i3, i4))
        return None if None in supplies else (min(supplies), max(supplies))


class Goal:
    def __init__(self, trips, imin, imax, series, tol):
        self.trips, self.imin, self.imax = trips, F(imin), F(imax)
        self.series, self.tol = series, F(tol)

    def args(self, count):
        return [str(self.series), repr_fraction(self.tol), repr_fraction(self.imin),
                repr_fraction(self.imax), str(count)] + [t.arg() for t in self.trips]

    def layout(self, R1, middle, bottom):
        """R1, R3, R5 as the goal's trips use them."""
        taps_used = {t.tap for t in self.trips}
        if taps_used == {3, 4}:
            return (R1, middle, bottom)
        return (R1, F(0), bottom) if taps_used == {4} else (R1, bottom, F(0))

    def current(self, R):
        first = self.trips[0]
        return taps(first.supply, R[0], F(0), R[1], F(0), R[2], first.RL3, sum(first.I3) / 2,
                    first.RL4, sum(first.I4) / 2)[2]

    def deviation(self, R):
        worst = F(0)
        for t in self.trips:
            s = t.nominal(R)
            if s is None:
                return None
            worst = max(worst, abs(s / t.supply - 1))
        return worst

    def guaranteed(self, R):
        worst = F(0)
        for t in self.trips:
            w = t.window(R, self.tol)
            if w is None:
                return None
            worst = max(worst, abs(w[0] / t.supply - 1), abs(w[1] / t.supply - 1))
        return worst

    def off_middle(self, current):
        square, middle = current * current, self.imin * self.imax
        return max(square / middle, middle / square)


def reduced(R):
    hundredths = [int(r * 100) for r in R]
    divisor = 0
    for h in hundredths:
        divisor = gcd(divisor, h)
    return tuple(h // divisor for h in hundredths)


def exhaustive(goal):
    """Every design of series values whose nominal current is in range, ranked; the best of each
    class of designs that differ by a common factor."""
    values = series_values(goal.series)
    both = {t.tap for t in goal.trips} == {3, 4}
    middles = values if both else [F(0)]
    first = goal.trips[0]
    rough_loads = (None if first.RL3 is None else float(first.RL3), float(sum(first.I3) / 2),
                   None if first.RL4 is None else float(first.RL4), float(sum(first.I4) / 2))
    candidates = []
    for bottom in values:
        for middle in middles:
            for R1 in values:
                R = goal.layout(R1, middle, bottom)
                # Far outside the range in floating point is outside it exactly.
                rough = abs(taps(float(first.supply), float(R[0]), 0.0, float(R[1]), 0.0,
                                 float(R[2]), *rough_loads)[2])
                if not 0.99 * float(goal.imin) <= rough <= 1.01 * float(goal.imax):
                    continue
                current = goal.current(R)
                if not goal.imin <= abs(current) <= goal.imax:
                    continue
                deviation = goal.deviation(R)
                if deviation is not None:
                    # The nominal point lies inside the window: its deviation is a lower bound.
                    candidates.append((deviation, R, current))
    candidates.sort(key=lambda c: c[0])
    best = {}
    tenth = None
    for deviation, R, current in candidates:
        if tenth is not None and deviation > tenth:
            break
        guaranteed = goal.guaranteed(R)
        if guaranteed is None:
            continue
        key = (guaranteed, deviation, goal.off_middle(current))
        k = reduced(R)
        if k not in best or key < best[k][0]:
            best[k] = (key, R)
        ranked = sorted(best.values())
        if len(ranked) >= 10:
            tenth = ranked[9][0][0]
    return sorted(best.values())


def check(program, goal, name):
    lines = subprocess.run([program] + goal.args(10), check=True, capture_output=True,
                           text=True).stdout.split('\n')
    got = [[F(field) for field in line.split()] for line in lines if line.strip()]
    expected = exhaustive(goal)
    if not got:
        return [f'no design, {expected[0][1] if expected else "none"} exists']
    faults = []
    for i, line in enumerate(got):
        exact = goal.guaranteed(tuple(line[:3]))
        if abs(line[3] - exact) > exact * F(1, 10**12):
            faults.append(f'design {i}: guaranteed {float(line[3])}, exactly {float(exact)}')
        if i < len(expected) and exact != expected[i][0][0]:
            faults.append(f'design {i}: {tuple(map(float, line[:3]))} guarantees {float(exact)}, '
                          f'the {i}th best {tuple(map(float, expected[i][1]))} '
                          f'{float(expected[i][0][0])}')
    return faults


def main():
    program = sys.argv[1]
    bias = (F(-1, 10**7), F(1, 10**7))
    goals = {
        'feedback 0.6 V 1 % to 5 V, E12, 1 %, 50 nA drawn':
            Goal([Trip(4, 5, F(6, 10), F(594, 1000), F(606, 1000), I4=(F(5, 10**8),) * 2)],
                 F(2, 10**5), F(2, 10**4), 2, F(1, 100)),
        'feedback 1.25 V at U3 to 3.3 V, E6, 0.5 %, 100k pin':
            Goal([Trip(3, F(33, 10), F(125, 100), F(1225, 1000), F(1275, 1000), RL3=F(100000))],
                 F(1, 10**5), F(1, 10**3), 1, F(5, 1000)),
        'window 1.2 V 1 % at 10.8 V and 13.2 V, E6, 1 %, bias':
            Goal([Trip(3, F(108, 10), F(12, 10), F(1188, 1000), F(1212, 1000), I3=bias, I4=bias),
                  Trip(4, F(132, 10), F(12, 10), F(1188, 1000), F(1212, 1000), I3=bias, I4=bias)],
                 F(5, 10**6), F(5, 10**5), 1, F(1, 100)),
        'enable 1.21 V and 1.17 V, 1.2 uA and 4.6 uA fed, 10 V and 8 V, E12, 1 %':
            Goal([Trip(4, 10, F(121, 100), F(121, 100), F(121, 100), I4=(F(-12, 10**7),) * 2),
                  Trip(4, 8, F(117, 100), F(117, 100), F(117, 100), I4=(F(-46, 10**7),) * 2)],
                 F(5, 10**6), F(1, 10**4), 2, F(1, 100)),
    }
    faults = []
    for name, goal in goals.items():
        start = time.monotonic()
        faults += [f'{name}: {f}' for f in check(program, goal, name)]
        print(f'{name}: checked in {time.monotonic() - start:.1f} s', flush=True)
    for fault in faults:
        print('FAIL', fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
