#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Voltmere developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The divider designs the program finds, against searches of every choice of parts in exact
rationals.

The divider is solved here from its two node equations (Cramer's rule), not as the program
reduces it; every corner of the conditions is enumerated. For fixed resistors the program's
first design must be the best of all, and its designs' guaranteed figures the best ones in
order. For trimmed designs each of its designs must qualify under this check's own reading of
the rules, and its first must rank first among all that qualify.

    check.py DESIGN_PROBE
"""
import itertools
import subprocess
import sys
import time
from fractions import Fraction as F

SERIES = {1: [10, 15, 22, 33, 47, 68], 2: [10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82]}
TRIMMERS = [F(step * 10**decade) for decade in range(1, 6) for step in (1, 2, 5)] + [F(10**6)]


def series_values(series):
    """Every value of the series from 1 ohm to 10 Mohm."""
    values = [F(v * 10**decade, 10) for decade in range(7) for v in SERIES[series]]
    return values + [F(10**7)]


def taps(supply, R1, R2, R3, R4, R5, RL3, I3, RL4, I4):
    """U3, U4 and the current through R1 + R2, from the node equations at U3 and U4 (in
    rationals, or in floating point for a rough look)."""
    Ra, Rb = R1 + R2, R4 + R5
    g3 = 0 if RL3 is None else 1 / RL3
    g4 = 0 if RL4 is None else 1 / RL4
    if Rb == 0:  # U4 is U2: U4's load takes nothing
        V3 = (supply / Ra - I3) / (1 / Ra + 1 / R3 + g3)
        V4 = 0 * V3
    elif R3 == 0:  # one node, both loads on it
        V3 = V4 = (supply / Ra - I3 - I4) / (1 / Ra + 1 / Rb + g3 + g4)
    else:
        # (1/Ra + 1/R3 + g3) V3 - V4/R3 = S/Ra - I3;  -V3/R3 + (1/R3 + 1/Rb + g4) V4 = -I4
        a, b, c = 1 / Ra + 1 / R3 + g3, -1 / R3, supply / Ra - I3
        d, e, f = -1 / R3, 1 / R3 + 1 / Rb + g4, -I4
        det = a * e - b * d
        V3 = (c * e - b * f) / det
        V4 = (a * f - c * d) / det
    return V3, V4, (supply - V3) / Ra


class Goal:
    def __init__(self, U1, U2, U3, U4, imin, imax, series, tol, supply_tol, RL3, I3, RL4, I4,
                 adjust=F(0), limits=None):
        self.U1, self.U2, self.U3, self.U4 = F(U1), F(U2), U3, U4
        self.imin, self.imax, self.series = F(imin), F(imax), series
        self.tol, self.supply_tol = F(tol), F(supply_tol)
        self.RL3, self.I3, self.RL4, self.I4 = RL3, I3, RL4, I4
        self.adjust = F(adjust)
        self.supply = self.U1 - self.U2
        # The lowest and highest U3, then U4, each None where there is no such limit.
        self.limits = limits

    def margin(self, windows):
        """The least distance by which each limit is met by its tap's window, over the bottom
        wanted tap."""
        by = []
        for (low, high), (lo, hi) in zip((self.limits[:2], self.limits[2:]), windows):
            if low is not None:
                by.append(lo - low)
            if high is not None:
                by.append(high - hi)
        return min(by) / abs(self.U4 if self.U4 is not None else self.U3)

    def windows(self, R, tol):
        """U3's and U4's extremes over every corner."""
        V3s, V4s = [], []
        for supply, i3, i4, factors in self.corners(tol):
            parts = tuple(r * f for r, f in zip(R, factors))
            V3, V4, _ = taps(supply, *parts, self.RL3, i3, self.RL4, i4)
            V3s.append(V3)
            V4s.append(V4)
        return (min(V3s), max(V3s)), (min(V4s), max(V4s))

    def figure(self, R, tol):
        """What ranks first, smaller is better: the guaranteed figure, or the negated margin."""
        return -self.margin(self.windows(R, tol)) if self.limits else self.guaranteed(R, tol)

    def bound(self, V3, V4):
        """A lower bound of the figure from the nominal taps, which lie within the windows."""
        return -self.margin(((V3, V3), (V4, V4))) if self.limits else self.deviation(V3, V4)

    def args(self, count):
        def text(v):
            return '-' if v is None else str(float(v)) if not isinstance(v, F) else repr_fraction(v)
        return [text(self.U1), text(self.U2), text(self.U3), text(self.U4), text(self.imin),
                text(self.imax), str(self.series), text(self.tol), text(self.supply_tol), '0',
                '25', '25', text(self.RL3), text(self.I3[0]), text(self.I3[1]), text(self.RL4),
                text(self.I4[0]), text(self.I4[1]), text(self.adjust), str(count)] + \
            ([text(v) for v in self.limits] if self.limits else [])

    def nominal(self, R):
        return taps(self.supply, *R, self.RL3, sum(self.I3) / 2, self.RL4, sum(self.I4) / 2)

    def deviation(self, V3, V4):
        d = F(0)
        if self.U3 is not None:
            d = max(d, abs(V3 / self.U3 - 1))
        if self.U4 is not None:
            d = max(d, abs(V4 / self.U4 - 1))
        return d

    def corners(self, tol):
        """Supply, load currents and a factor per resistor at every distinct corner."""
        ends = sorted({1 - self.supply_tol, 1 + self.supply_tol})
        for s, i3, i4 in itertools.product(ends, sorted(set(self.I3)), sorted(set(self.I4))):
            for factors in itertools.product(sorted({1 - tol, 1 + tol}), repeat=5):
                yield self.supply * s, i3, i4, factors

    def guaranteed(self, R, tol):
        worst = F(0)
        seen = set()
        for supply, i3, i4, factors in self.corners(tol):
            parts = tuple(r * f for r, f in zip(R, factors))
            if (supply, i3, i4, parts) in seen:  # a part of 0 ohms has one corner
                continue
            seen.add((supply, i3, i4, parts))
            V3, V4, _ = taps(supply, *parts, self.RL3, i3, self.RL4, i4)
            worst = max(worst, self.deviation(V3, V4))
        return worst

    def off_middle(self, current):
        square, middle = current * current, self.imin * self.imax
        return max(square / middle, middle / square)

    def in_range(self, current):
        return self.imin <= abs(current) <= self.imax


def repr_fraction(v):
    return str(v.numerator) if v.denominator == 1 else repr(float(v)) if float(v) == v else \
        f'{v.numerator / v.denominator:.21g}'


def probe(program, goal, count):
    lines = subprocess.run([program] + goal.args(count), check=True, capture_output=True,
                           text=True).stdout.split('\n')
    return [[None if 'INF' in field else F(field) for field in line.split()]
            for line in lines if line.strip()]


def layout(goal, R1, middle, bottom, T2=F(0), T4=F(0)):
    if goal.U3 is not None and goal.U4 is not None:
        return (R1, T2, middle, T4, bottom)
    if goal.U4 is not None:
        return (R1, F(0), F(0), T4, bottom)
    return (R1, T2, bottom, F(0), F(0))


def reduced(R):
    hundredths = [int(r * 100) for r in R]
    divisor = 0
    for h in hundredths:
        divisor = gcd(divisor, h)
    return tuple(h // divisor for h in hundredths)


def gcd(a, b):
    while b:
        a, b = b, a % b
    return a


def exhaustive_fixed(goal):
    """Every design of series values whose nominal current is in range, ranked; the best of each
    class of designs that differ by a common factor."""
    values = series_values(goal.series)
    middles = values if goal.U3 is not None and goal.U4 is not None else [F(0)]
    candidates = []
    rough_goal = (float(goal.supply),)
    rough_loads = (None if goal.RL3 is None else float(goal.RL3), float(sum(goal.I3) / 2),
                   None if goal.RL4 is None else float(goal.RL4), float(sum(goal.I4) / 2))
    for bottom in values:
        for middle in middles:
            for R1 in values:
                R = layout(goal, R1, middle, bottom)
                # Far outside the range in floating point is outside it exactly.
                rough = abs(taps(*rough_goal, *map(float, R), *rough_loads)[2])
                if not 0.99 * float(goal.imin) <= rough <= 1.01 * float(goal.imax):
                    continue
                V3, V4, current = goal.nominal(R)
                if not goal.in_range(current):
                    continue
                # The nominal point lies inside the window: a lower bound of the figure.
                candidates.append((goal.bound(V3, V4), R, current, goal.deviation(V3, V4)))
    candidates.sort(key=lambda c: c[0])
    best = {}
    tenth = None
    for bound, R, current, deviation in candidates:
        if tenth is not None and bound > tenth:
            break
        key = (goal.figure(R, goal.tol), deviation, goal.off_middle(current))
        k = reduced(R)
        if k not in best or key < best[k][0]:
            best[k] = (key, R)
        ranked = sorted(best.values())
        if len(ranked) >= 10:
            tenth = ranked[9][0][0]
    return sorted(best.values())


def check_fixed(program, goal, name):
    got = probe(program, goal, 10)
    expected = exhaustive_fixed(goal)
    assert got, f'{name}: no design'
    faults = []
    if goal.limits and not expected[0][0][0] <= 0 < expected[-1][0][0]:
        return ['the goal does not show designs that meet its limits beside ones that miss']
    first = tuple(got[0][:5])
    first_figure = goal.figure(first, goal.tol)
    if first_figure != expected[0][0][0]:
        faults.append(f'first design {first} ranks by {float(first_figure)}, '
                      f'the best {expected[0][1]} {float(expected[0][0][0])}')
    for i, line in enumerate(got):
        exact = goal.figure(tuple(line[:5]), goal.tol)
        told = -line[8] if goal.limits else line[5]
        if abs(told - exact) > abs(exact) * F(1, 10**12) + F(1, 10**15):
            faults.append(f'design {i}: figure {float(told)}, exactly {float(exact)}')
        if i < len(expected) and exact != expected[i][0][0]:
            faults.append(f'design {i}: {tuple(map(float, line[:5]))} ranks by {float(exact)}, '
                          f'the {i}th best {float(expected[i][0][0])}')
    return faults


def settings(goal, R1, R3, R5, supply, i3, i4, U3, U4):
    """The trimmer settings that give the taps U3 and U4: with the taps fixed every current
    follows from Kirchhoff's current law."""
    def drawn(RL, i, V):
        return (F(0) if RL is None else V / RL) + i
    if goal.U3 is not None and goal.U4 is not None:
        through3 = (U3 - U4) / R3
        above = (supply - U3) / (through3 + drawn(goal.RL3, i3, U3))
        below = U4 / (through3 - drawn(goal.RL4, i4, U4))
        return above - R1, below - R5
    if goal.U4 is not None:
        top = (supply - U4) / R1
        return F(0), U4 / (top - drawn(goal.RL3, i3, U4) - drawn(goal.RL4, i4, U4)) - R5
    return (supply - U3) / (U3 / R3 + drawn(goal.RL3, i3, U3)) - R1, F(0)


def set_margin(goal, R):
    """A trimmed design's margin, its trimmers set for the wanted taps: trimming takes out the
    tolerance, so the window is the supply's and the loads' alone."""
    R1, _, R3, _, R5 = R
    U3 = goal.U3 if goal.U3 is not None else F(0)
    U4 = goal.U4 if goal.U4 is not None else F(0)
    r2, r4 = settings(goal, R1, R3, R5, goal.supply, sum(goal.I3) / 2, sum(goal.I4) / 2, U3, U4)
    return goal.margin(goal.windows((R1, r2, R3, r4, R5), F(0)))


def qualifies(goal, R):
    """The rank of a trimmed design that qualifies, else None."""
    R1, T2, R3, T4, R5 = R
    total = sum(R)
    if any(0 < r < total / 100 for r in (R1, R3, R5)):
        return None
    mid3, mid4 = sum(goal.I3) / 2, sum(goal.I4) / 2
    U3 = goal.U3 if goal.U3 is not None else F(0)
    U4 = goal.U4 if goal.U4 is not None else F(0)
    # Every tap pair of the box at nominal values.
    for f3, f4 in itertools.product((1 - goal.adjust, 1 + goal.adjust), repeat=2):
        r2, r4 = settings(goal, R1, R3, R5, goal.supply, mid3, mid4, U3 * f3, U4 * f4)
        if not (0 <= r2 <= T2 and 0 <= r4 <= T4):
            return None
    # The wanted taps at every corner of the conditions.
    for supply, i3, i4, factors in goal.corners(goal.tol):
        parts = [r * f for r, f in zip(R, factors)]
        r2, r4 = settings(goal, parts[0], parts[2], parts[4], supply, i3, i4, U3, U4)
        if not (0 <= r2 <= parts[1] and 0 <= r4 <= parts[3]):
            return None
    # The current over the whole travel.
    for r2, r4 in itertools.product((F(0), T2), (F(0), T4)):
        if not goal.in_range(goal.nominal((R1, r2, R3, r4, R5))[2]):
            return None
    r2, r4 = settings(goal, R1, R3, R5, goal.supply, mid3, mid4, U3, U4)
    V3, V4, current = goal.nominal((R1, r2, R3, r4, R5))
    assert goal.deviation(V3, V4) == 0, R  # the settings give the wanted taps
    off = max(abs(r2 / T2 - F(1, 2)) if T2 else F(0), abs(r4 / T4 - F(1, 2)) if T4 else F(0))
    if goal.limits:
        # One that misses a limit follows every one that meets them all, the least miss first.
        margin = set_margin(goal, R)
        if margin < 0:
            off = 1 - margin
    return (off, T2 + T4, goal.off_middle(current))


def side_settable(goal, R1, R3, R5, T2, T4, which):
    """Whether one side (0: R1 and T2 above U3, 1: T4 and R5 below U4) sets every tap pair of the
    box at nominal values and the wanted taps at every corner; the other side's parts do not
    enter its setting."""
    mid3, mid4 = sum(goal.I3) / 2, sum(goal.I4) / 2
    U3 = goal.U3 if goal.U3 is not None else F(0)
    U4 = goal.U4 if goal.U4 is not None else F(0)
    trimmer = (T2, T4)[which]
    # The wanted taps at nominal values first: most sides fail there.
    if not 0 <= settings(goal, R1, R3, R5, goal.supply, mid3, mid4, U3, U4)[which] <= trimmer:
        return False
    for f3, f4 in itertools.product((1 - goal.adjust, 1 + goal.adjust), repeat=2):
        r = settings(goal, R1, R3, R5, goal.supply, mid3, mid4, U3 * f3, U4 * f4)[which]
        if not 0 <= r <= trimmer:
            return False
    for supply, i3, i4, factors in goal.corners(goal.tol):
        parts = [r * f for r, f in zip((R1, T2, R3, T4, R5), factors)]
        r = settings(goal, parts[0], parts[2], parts[4], supply, i3, i4, U3, U4)[which]
        if not 0 <= r <= parts[1 + 2 * which]:
            return False
    return True


def exhaustive_trimmed_first(goal):
    """The best rank of all trimmed designs that qualify, and that design. Each side's settings
    depend on the parts between its tap and the supply's end and on the part between the taps
    (or, with one tap, the fixed part across the other end), so each side is checked alone and
    the pairs of sides that pass are then checked whole."""
    values = series_values(goal.series)
    zero = F(0)
    best = None

    def consider(R):
        nonlocal best
        rank = qualifies(goal, R)
        if rank is not None and (best is None or rank < best[0]):
            best = (rank, R)

    if goal.U3 is not None and goal.U4 is not None:
        for R3 in values:
            above = [(R1, T2) for R1 in values for T2 in TRIMMERS
                     if side_settable(goal, R1, R3, zero, T2, zero, 0)]
            if not above:
                continue
            below = [(R5, T4) for R5 in values for T4 in TRIMMERS
                     if side_settable(goal, zero, R3, R5, zero, T4, 1)]
            for (R1, T2), (R5, T4) in itertools.product(above, below):
                consider((R1, T2, R3, T4, R5))
    elif goal.U4 is not None:
        for R1 in values:
            for R5, T4 in itertools.product(values, TRIMMERS):
                if side_settable(goal, R1, zero, R5, zero, T4, 1):
                    consider((R1, zero, zero, T4, R5))
    else:
        for R3 in values:
            for R1, T2 in itertools.product(values, TRIMMERS):
                if side_settable(goal, R1, R3, zero, T2, zero, 0):
                    consider((R1, T2, R3, zero, zero))
    return best


def check_trimmed(program, goal, name):
    got = probe(program, goal, 10)
    faults = []
    best = exhaustive_trimmed_first(goal)
    if best is None:
        return [f'{name}: the program finds {len(got)} designs, none qualifies'] if got else []
    if not got:
        return [f'{name}: no design, {best[1]} qualifies']
    ranks = [qualifies(goal, tuple(line[:5])) for line in got]
    for i, (line, rank) in enumerate(zip(got, ranks)):
        if rank is None:
            faults.append(f'design {i} {tuple(map(float, line[:5]))} does not qualify')
        elif goal.limits:
            exact = set_margin(goal, tuple(line[:5]))
            if abs(line[12] - exact) > abs(exact) * F(1, 10**12) + F(1, 10**15):
                faults.append(f'design {i}: margin {float(line[12])}, exactly {float(exact)}')
    # Designs that miss a limit by as much as each other rank by the rounding of their margins,
    # then by their trimmers; by their margins they come in order.
    misses = goal.limits and best[0][0] > 1
    told = [r[0] for r in ranks if r is not None]
    for i in range(1, len(told)):
        if told[i] < told[i - 1] - F(1, 10**12):
            faults.append(f'design {i} ranks by {float(told[i])} after {float(told[i - 1])}')
    first = ranks[0]
    if first is not None and first[:1 if misses else 2] != best[0][:1 if misses else 2]:
        faults.append(f'first design ranks {tuple(map(float, first))}, '
                      f'{tuple(map(float, best[1]))} ranks {tuple(map(float, best[0]))}')
    return faults


def main():
    program = sys.argv[1]
    none = (F(0), F(0))
    fixed = {
        'two taps, E6, 1 %': Goal(12, 0, F(5), F(33, 10), F(1, 10000), F(1, 1000), 1, F(1, 100),
                                  0, None, none, None, none),
        'two taps, E6, 1 %, supply 5 %, 100k at U3, bias at U4':
            Goal(12, 0, F(5), F(33, 10), F(1, 10000), F(1, 1000), 1, F(1, 100), F(5, 100),
                 F(100000), none, None, (F(-1, 10**6), F(1, 10**6))),
        'feedback, E12, 0.5 %, 1 uA out of the tap':
            Goal(F(33, 10), 0, None, F(6, 10), F(1, 100000), F(1, 10000), 2, F(5, 1000), 0, None,
                 none, None, (F(1, 10**6), F(1, 10**6))),
        'only U3, E12, 2 %, 47k load, supply 10 %':
            Goal(24, 0, F(5), None, F(1, 10000), F(1, 1000), 2, F(2, 100), F(10, 100), F(47000),
                 none, None, none),
        'negative supply, E6, 1 %, 100k at U4':
            Goal(-12, 0, F(-5), F(-33, 10), F(1, 10000), F(1, 1000), 1, F(1, 100), 0, None, none,
                 F(100000), none),
        'two taps, E6, 1 %, supply 5 %: U3 at least 4.8 V, U4 from 3 V to 3.6 V':
            Goal(12, 0, F(5), F(33, 10), F(1, 10000), F(1, 1000), 1, F(1, 100), F(5, 100), None,
                 none, None, none, limits=(F(48, 10), None, F(3), F(36, 10))),
        'negative supply, E6, 1 %: U4 from -3.6 V to -2.9 V':
            Goal(-12, 0, None, F(-33, 10), F(1, 10000), F(1, 1000), 1, F(1, 100), 0, None, none,
                 None, none, limits=(None, None, F(-36, 10), F(-29, 10))),
        # Both taps limited, the middles bounded by how far their corners lie past the limits.
        'two taps, E6, 5 %, supply 1 %, 0.2 to 2 mA: U3 from 8.188 V to 9.256 V, U4 at most '
        '2.808 V':
            Goal(12, 0, F(89, 10), F(27, 10), F(1, 5000), F(1, 500), 1, F(5, 100), F(1, 100), None,
                 none, None, none, limits=(F(2047, 250), F(1157, 125), None, F(351, 125))),
        'negative supply, E6, 1 %, supply 1 %, 0.1 to 3 mA: U3 from -14.456 V to -13.066 V, U4 '
        'at least -4.242 V':
            Goal(-24, 0, F(-139, 10), F(-21, 5), F(1, 10000), F(3, 1000), 1, F(1, 100), F(1, 100),
                 None, none, None, none,
                 limits=(F(-1807, 125), F(-6533, 500), F(-2121, 500), None)),
        # A lone limit of U3 away from U2 draws the designs to the smallest parts: it bounds the
        # bottom and middle resistors through U4, which lies below U3, and the walks start there.
        # A current of amperes keeps U3 near its limit.
        'two taps, E6, 1 %, 2 to 4 A: U3 at most 6 V':
            Goal(12, 0, F(5), F(33, 10), F(2), F(4), 1, F(1, 100), 0, None, none, None, none,
                 limits=(None, F(6), None, None)),
    }
    trimmed = {
        '24 V to 10 V and 2.5 V, E6, 10 %, 1 %':
            Goal(24, 0, F(10), F(5, 2), F(5, 10000), F(2, 1000), 1, F(1, 100), 0, None, none,
                 None, none, adjust=F(1, 10)),
        'only U4, E6, 10 %, 1 %, supply 5 %, 100k load, bias':
            Goal(12, 0, None, F(33, 10), F(1, 10000), F(1, 1000), 1, F(1, 100), F(5, 100), None,
                 none, F(100000), (F(-1, 10**6), F(1, 10**6)), adjust=F(1, 10)),
        'only U3, E6, 5 %, 2 %':
            Goal(12, 0, F(5), None, F(1, 10000), F(1, 1000), 1, F(2, 100), 0, None, none, None,
                 none, adjust=F(5, 100)),
        # Every design misses a limit: they rank by the margin alone.
        '12 V to 5 V and 3.3 V, E6, 10 %, 1 %, supply 5 %, 100k and bias at U4: U3 4.9-5.1 V, '
        'U4 3.234-3.366 V':
            Goal(12, 0, F(5), F(33, 10), F(1, 10000), F(1, 1000), 1, F(1, 100), F(5, 100), None,
                 none, F(100000), (F(-1, 10**6), F(1, 10**6)), adjust=F(1, 10),
                 limits=(F(49, 10), F(51, 10), F(3234, 1000), F(3366, 1000))),
        'only U4, negative supply, E6, 10 %, 1 %, supply 2 %: U4 from -3.4 V to -3.25 V':
            Goal(-12, 0, None, F(-33, 10), F(1, 10000), F(1, 1000), 1, F(1, 100), F(2, 100), None,
                 none, None, none, adjust=F(1, 10), limits=(None, None, F(-34, 10), F(-325, 100))),
    }
    faults = []
    for name, goal in fixed.items():
        start = time.monotonic()
        faults += [f'{name}: {f}' for f in check_fixed(program, goal, name)]
        print(f'fixed, {name}: checked in {time.monotonic() - start:.1f} s', flush=True)
    for name, goal in trimmed.items():
        start = time.monotonic()
        faults += [f'{name}: {f}' for f in check_trimmed(program, goal, name)]
        print(f'trimmed, {name}: checked in {time.monotonic() - start:.1f} s', flush=True)
    for fault in faults:
        print('FAIL', fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
