#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Voltmere developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The trip designs the program finds, against searches of every choice of parts in exact
rationals.

A tap is a straight line in the supply; here it is solved from the divider's node equations at
two supplies (check.py's taps), not as the program reduces the chain, and every corner of the
parts, the reference and the pins' currents is enumerated. The program's first design must be
the best of all, and its designs' guaranteed figures the best ones in order. Where a goal has
limits, the figure is the margin: every limit against its window (a trip's, the hysteresis's with
the parts shared by both trips, the taps' at the highest supply), over the first wanted supply.

    trips.py TRIPS_PROBE                  the goals below
    trips.py TRIPS_PROBE COUNT [SEED]     as many random goals with trips at both taps, no limits
"""
import copy
import itertools
import os
import random
import subprocess
import sys
import time
from fractions import Fraction as F

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check import gcd, repr_fraction, series_values, taps  # noqa: E402


class Trip:
    def __init__(self, tap, supply, nominal, low, high, RL3=None, I3=(0, 0), RL4=None, I4=(0, 0),
                 lowest=None, highest=None):
        self.tap, self.supply = tap, F(supply)
        self.lowest = None if lowest is None else F(lowest)
        self.highest = None if highest is None else F(highest)
        self.ref = (F(nominal), F(low), F(high))
        self.RL3, self.I3 = RL3, (F(I3[0]), F(I3[1]))
        self.RL4, self.I4 = RL4, (F(I4[0]), F(I4[1]))

    def arg(self):
        def text(v):
            return '-' if v is None else repr_fraction(F(v))
        fields = [str(self.tap), text(self.supply), *map(text, self.ref), text(self.RL3),
                  text(self.I3[0]), text(self.I3[1]), text(self.RL4), text(self.I4[0]),
                  text(self.I4[1])]
        if self.lowest is not None or self.highest is not None:
            fields += [text(self.lowest), text(self.highest)]
        return ','.join(fields)

    def corner_supplies(self, parts):
        """The supplies at one corner of the parts over the reference and the pins' currents."""
        return [self.supply_for(*parts, V, i3, i4)
                for V, i3, i4 in itertools.product(set(self.ref[1:]), set(self.I3), set(self.I4))]

    def tap_at(self, parts, supply, i3, i4, tap):
        V3, V4, _ = taps(supply, parts[0], F(0), parts[1], F(0), parts[2], self.RL3, i3, self.RL4,
                         i4)
        return V3 if tap == 3 else V4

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


def within(window, low, high):
    by = None
    for d in ([] if low is None else [window[0] - low]) + ([] if high is None else
                                                          [high - window[1]]):
        by = d if by is None else min(by, d)
    return by


class Goal:
    def __init__(self, trips, imin, imax, series, tol, hysteresis=None, supply_max=None,
                 tap_max=None):
        self.trips, self.imin, self.imax = trips, F(imin), F(imax)
        self.series, self.tol = series, F(tol)
        self.hysteresis = hysteresis
        self.supply_max = F(supply_max) if supply_max is not None else max(
            (t.supply for t in trips), key=abs)
        self.tap_max = None if tap_max is None else F(tap_max)
        self.limited = (hysteresis is not None or tap_max is not None or
                        any(t.lowest is not None or t.highest is not None for t in trips))
        self.given_max = supply_max

    def args(self, count):
        limits = []
        if self.hysteresis is not None:
            high = self.hysteresis[1]
            limits.append(f'hysteresis={repr_fraction(F(self.hysteresis[0]))},'
                          + ('-' if high is None else repr_fraction(F(high))))
        if self.given_max is not None:
            limits.append(f'supplyMax={repr_fraction(self.supply_max)}')
        if self.tap_max is not None:
            limits.append(f'tapMax={repr_fraction(self.tap_max)}')
        return limits + [str(self.series), repr_fraction(self.tol), repr_fraction(self.imin),
                         repr_fraction(self.imax), str(count)] + [t.arg() for t in self.trips]

    def rough(self):
        """The same goal in floating point, to sort and screen designs by."""
        def f(v):
            return None if v is None else float(v)
        goal = copy.copy(self)
        goal.trips = []
        for t in self.trips:
            t = copy.copy(t)
            t.supply, t.lowest, t.highest = f(t.supply), f(t.lowest), f(t.highest)
            t.ref = tuple(map(f, t.ref))
            t.RL3, t.RL4 = f(t.RL3), f(t.RL4)
            t.I3, t.I4 = tuple(map(f, t.I3)), tuple(map(f, t.I4))
            goal.trips.append(t)
        goal.supply_max, goal.tap_max = f(self.supply_max), f(self.tap_max)
        if self.hysteresis is not None:
            goal.hysteresis = tuple(map(f, self.hysteresis))
        return goal

    def margin(self, R):
        """The least distance by which each limit is met, every corner enumerated, over the
        first trip's wanted supply; None where a corner has no supply."""
        by = []
        for t in self.trips:
            if t.lowest is not None or t.highest is not None:
                w = t.window(R, self.tol)
                if w is None:
                    return None
                by.append(within(w, t.lowest, t.highest))
        used = 3 if any(t.tap == 3 for t in self.trips) else 4
        hysteresis, highest = None, None
        for factors in itertools.product((1 - self.tol, 1 + self.tol), repeat=3):
            parts = [r * f for r, f in zip(R, factors)]
            supplies = [t.corner_supplies(parts) for t in self.trips]
            if any(None in s for s in supplies):
                return None
            if len(self.trips) == 2 and self.trips[0].tap == self.trips[1].tap:
                low, high = min(supplies[0]) - max(supplies[1]), max(supplies[0]) - min(supplies[1])
                hysteresis = (low, high) if hysteresis is None else (
                    min(hysteresis[0], low), max(hysteresis[1], high))
            for t in self.trips:
                for i3, i4 in itertools.product(set(t.I3), set(t.I4)):
                    size = abs(t.tap_at(parts, self.supply_max, i3, i4, used))
                    highest = size if highest is None else max(highest, size)
        if self.hysteresis is not None:
            low, high = self.hysteresis
            by.append(within(hysteresis, F(low), None if high is None else F(high)))
        if self.tap_max is not None:
            by.append(self.tap_max - highest)
        return min(by) / abs(self.trips[0].supply)

    def nominal_margin(self, R):
        """The same with every part, reference and pin current at nominal: the nominal figures lie
        within their windows, so no design's margin exceeds it."""
        by = []
        supplies = [t.nominal(R) for t in self.trips]
        if None in supplies:
            return None
        for t, s in zip(self.trips, supplies):
            if t.lowest is not None or t.highest is not None:
                by.append(within((s, s), t.lowest, t.highest))
        if self.hysteresis is not None:
            low, high = self.hysteresis
            h = supplies[0] - supplies[1]
            by.append(within((h, h), F(low), None if high is None else F(high)))
        if self.tap_max is not None:
            used = 3 if any(t.tap == 3 for t in self.trips) else 4
            t = self.trips[0]
            by.append(self.tap_max - abs(t.tap_at(R, self.supply_max, sum(t.I3) / 2,
                                                  sum(t.I4) / 2, used)))
        return min(by) / abs(self.trips[0].supply)

    def figure(self, R):
        """What ranks first, smaller is better: the guaranteed figure, or the negated margin."""
        if self.limited:
            m = self.margin(R)
            return None if m is None else -m
        return self.guaranteed(R)

    def bound(self, R):
        """A lower bound of the figure from the nominal design alone."""
        if self.limited:
            m = self.nominal_margin(R)
            return None if m is None else -m
        return self.deviation(R)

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
    rough_goal = goal.rough()
    imin, imax = float(goal.imin), float(goal.imax)
    candidates = []
    for bottom in values:
        for middle in middles:
            for R1 in values:
                R = goal.layout(R1, middle, bottom)
                rough_R = tuple(map(float, R))
                # Far outside the range in floating point is outside it exactly, well inside it
                # is inside.
                rough = abs(taps(float(first.supply), rough_R[0], 0.0, rough_R[1], 0.0,
                                 rough_R[2], *rough_loads)[2])
                if rough < 0.99 * imin:
                    break  # what lies below R1 is a source behind a resistance
                if rough > 1.01 * imax:
                    continue
                if not 1.000001 * imin <= rough <= 0.999999 * imax and \
                        not goal.imin <= abs(goal.current(R)) <= goal.imax:
                    continue
                bound = rough_goal.bound(rough_R)
                if bound is not None:
                    # The nominal point lies inside the window: a lower bound of the figure,
                    # here in floating point, so loosened by far more than its rounding.
                    candidates.append((bound - 1e-9 * (1 + abs(bound)), R))
    candidates.sort(key=lambda c: c[0])
    best = {}
    tenth = None
    for bound, R in candidates:
        if tenth is not None and bound > tenth:
            break
        current = goal.current(R)
        figure = goal.figure(R)
        if figure is None:
            continue
        key = (figure, goal.deviation(R), goal.off_middle(current))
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
    got = [[None if 'INF' in field else F(field) for field in line.split()]
           for line in lines if line.strip()]
    expected = exhaustive(goal)
    if goal.limited and not (expected and expected[0][0][0] <= 0 < expected[-1][0][0]):
        return ['the goal does not show designs that meet its limits beside ones that miss']
    if not got:
        return [f'no design, {expected[0][1]} exists'] if expected else []
    faults = []
    for i, line in enumerate(got):
        exact = goal.figure(tuple(line[:3]))
        told = -line[6] if goal.limited else line[3]
        if abs(told - exact) > abs(exact) * F(1, 10**12) + F(1, 10**15):
            faults.append(f'design {i}: figure {float(told)}, exactly {float(exact)}')
        if i < len(expected) and exact != expected[i][0][0]:
            faults.append(f'design {i}: {tuple(map(float, line[:3]))} ranks by {float(exact)}, '
                          f'the {i}th best {tuple(map(float, expected[i][1]))} '
                          f'{float(expected[i][0][0])}')
    return faults


def fraction_source(v):
    v = F(v)
    return str(v.numerator) if v.denominator == 1 else f'F({v.numerator}, {v.denominator})'


def goal_source(goal):
    """A goal as this file writes one, to name a goal that the random ones found."""
    def text(v):
        return 'None' if v is None else fraction_source(v)
    trips = []
    for t in goal.trips:
        fields = [str(t.tap), text(t.supply), *map(text, t.ref)]
        for name, RL, I, in (('RL3', t.RL3, t.I3), ('RL4', t.RL4, t.I4)):
            if RL is not None:
                fields.append(f'{name}={text(RL)}')
            if I != (0, 0):
                fields.append(f'I{name[-1]}=({text(I[0])}, {text(I[1])})')
        trips.append(f'Trip({", ".join(fields)})')
    return (f'Goal([{", ".join(trips)}], {text(goal.imin)}, {text(goal.imax)}, {goal.series}, '
            f'{text(goal.tol)})')


def random_goal(rng):
    """A small goal without limits with trips at both taps: a window comparator, say."""
    decimal = lambda digits, exponent: F(digits, 10**exponent)  # noqa: E731
    V3 = rng.choice((decimal(6, 1), decimal(12, 1), decimal(121, 2), decimal(25, 1)))
    V4 = V3 if rng.random() < 0.7 else rng.choice((decimal(6, 1), decimal(12, 1), decimal(25, 1)))
    S3 = V3 * decimal(rng.randint(15, 300), 1)
    # U4 trips at a higher supply than U3 would at U4's reference.
    S4 = S3 * V4 / V3 * decimal(rng.randint(103, 300), 2)
    imin = decimal(rng.choice((1, 2, 5)), rng.randint(4, 6))
    imax = imin * rng.choice((2, 3, 5, 10, 20))

    def reference(V):
        spread = V * rng.choice((0, decimal(5, 3), decimal(1, 2), decimal(2, 2)))
        return V, V - spread, V + spread

    def pins():
        if rng.random() < 0.5:
            return {}
        drawn = imin * decimal(rng.choice((1, 5, 20, 100)), 3)
        pin = {}
        for name in ('I3', 'I4'):
            pin[name] = rng.choice(((-drawn, drawn), (drawn, drawn), (-drawn, -drawn), (0, drawn),
                                    (0, 0)))
        for name in ('RL3', 'RL4'):
            if rng.random() < 0.3:
                pin[name] = F(rng.choice((10**5, 2 * 10**5, 10**6, 10**7)))
        return pin

    shared = pins()
    trips = [Trip(3, S3, *reference(V3), **(shared if rng.random() < 0.7 else pins())),
             Trip(4, S4, *reference(V4), **shared)]
    if rng.random() < 0.5:
        trips.reverse()
    return Goal(trips, imin, imax, rng.choice((1, 1, 2)), rng.choice((F(1, 100), F(2, 100),
                                                                       F(5, 100))))


def random_goals(program, count, seed):
    """Checks count random goals; prints each that fails as this file writes a goal."""
    rng = random.Random(seed)
    failed = 0
    for i in range(count):
        goal = random_goal(rng)
        start = time.monotonic()
        faults = check(program, goal, str(i))
        print(f'random goal {i}: {"FAIL" if faults else "passed"} in '
              f'{time.monotonic() - start:.1f} s', flush=True)
        if faults:
            failed += 1
            print(f'    {goal_source(goal)}')
            for fault in faults:
                print(f'    {fault}')
    print(f'{failed} of {count} random goals failed')
    return 1 if failed else 0


def main():
    program = sys.argv[1]
    if len(sys.argv) > 2:
        return random_goals(program, int(sys.argv[2]), int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    bias = (F(-1, 10**7), F(1, 10**7))
    goals = {
        # A pin resistance at U3 that only the second trip has, at a supply 2.8 times the first's:
        # R1 carries that much more there, so the pin does not hold the tap below its reference.
        'window at 17.16 V and 47.7 V, a 100k pin at U3 at the second only, E12, 5 %':
            Goal([Trip(3, F(429, 25), F(6, 5), F(297, 250), F(303, 250)),
                  Trip(4, F(59631, 1250), F(6, 5), F(6, 5), F(6, 5), RL3=100000,
                       I3=(0, F(1, 200000000)))],
                 F(1, 10**6), F(3, 10**6), 2, F(1, 20)),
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
        'feedback 0.6 V 1 % to 3.3 V within 3.15-3.45 V, E12, 1 %':
            Goal([Trip(4, F(33, 10), F(6, 10), F(594, 1000), F(606, 1000), I4=(F(5, 10**8),) * 2,
                       lowest=F(315, 100), highest=F(345, 100))],
                 F(2, 10**5), F(2, 10**4), 2, F(1, 100)),
        'enable 1.21 V and 1.17 V, start by 11 V, stop not below 7 V, 1.2 V hysteresis, E12':
            Goal([Trip(4, 10, F(121, 100), F(119, 100), F(123, 100), I4=(F(-12, 10**7),) * 2,
                       highest=11),
                  Trip(4, 8, F(117, 100), F(115, 100), F(119, 100), I4=(F(-46, 10**7),) * 2,
                       lowest=7)],
                 F(5, 10**6), F(1, 10**4), 2, F(1, 100), hysteresis=(F(12, 10), None)),
        'window 1.2 V 1 % within 10-11.6 V and 12.4-14 V, E6, 1 %, bias':
            Goal([Trip(3, F(108, 10), F(12, 10), F(1188, 1000), F(1212, 1000), I3=bias, I4=bias,
                       lowest=10, highest=F(116, 10)),
                  Trip(4, F(132, 10), F(12, 10), F(1188, 1000), F(1212, 1000), I3=bias, I4=bias,
                       lowest=F(124, 10), highest=14)],
                 F(5, 10**6), F(5, 10**5), 1, F(1, 100)),
        # Each corner's supply moves one way as R3 grows, which bounds the middles beyond one;
        # a pin resistance at U3 takes its share of that.
        'window 1.21 V 1 % at 10.9 V and 15.9 V within 9.919-12.208 V and from 14.787 V, E6, '
        '5 %, 1M at U3, bias':
            Goal([Trip(3, F(109, 10), F(121, 100), F(11979, 10000), F(12221, 10000), RL3=F(10**6),
                       I4=(F(-1, 10**7),) * 2, lowest=F(9919, 1000), highest=F(12208, 1000)),
                  Trip(4, F(159, 10), F(121, 100), F(11979, 10000), F(12221, 10000), RL3=F(10**6),
                       I3=(F(-1, 10**7), F(1, 10**7)), I4=(F(-2, 10**7), F(2, 10**7)),
                       lowest=F(14787, 1000))],
                 F(2, 10**6), F(6, 10**5), 1, F(5, 100)),
        # Trips at both taps without limits: the middles once ended where the least bound of a
        # middle's designs turned to rise, which passed over the best designs of these (found
        # among random goals, two with pins at the taps and one without).
        'U4 1.21 V 0.5 % at 50.245 V, U3 1.21 V 2 % at 18.271 V, E6, 5 %, 200k and 10 nA at U3':
            Goal([Trip(4, F(200981, 4000), F(121, 100), F(24079, 20000), F(24321, 20000)),
                  Trip(3, F(18271, 1000), F(121, 100), F(5929, 5000), F(6171, 5000), RL3=200000,
                       I3=(F(-1, 10**8), F(1, 10**8)), I4=(F(-1, 10**8), F(1, 10**8)))],
                 F(1, 10**5), F(1, 5000), 1, F(1, 20)),
        'U4 1.21 V 1 % at 2.2216 V, U3 1.21 V 0.5 % at 2.057 V, E12, 5 %, 2 to 6 uA':
            Goal([Trip(4, F(55539, 25000), F(121, 100), F(11979, 10000), F(12221, 10000)),
                  Trip(3, F(2057, 1000), F(121, 100), F(24079, 20000), F(24321, 20000))],
                 F(2, 10**6), F(6, 10**6), 2, F(1, 20)),
        'U4 1.2 V at 28.812 V, 200k and 100 nA drawn, U3 0.6 V at 5.88 V, E6, 2 %':
            Goal([Trip(4, F(7203, 250), F(6, 5), F(6, 5), F(6, 5), RL3=200000,
                       I3=(F(1, 10**7), F(1, 10**7)), I4=(F(1, 10**7), F(1, 10**7))),
                  Trip(3, F(147, 25), F(3, 5), F(3, 5), F(3, 5))],
                 F(1, 10**6), F(1, 50000), 1, F(1, 50)),
        'enable 1.2 V at 12 V within 10-14 V, the pin at most 6 V at 60 V, E12, 1 %':
            Goal([Trip(4, 12, F(12, 10), F(118, 100), F(122, 100), I4=(F(-2, 10**7), 0),
                       lowest=10, highest=14)],
                 F(1, 10**6), F(1, 10**4), 2, F(1, 100), supply_max=60, tap_max=6),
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
