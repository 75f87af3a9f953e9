#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Voltmere developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The ADC input designs the program finds, against a search of every pair of parts in exact
rationals.

The pin is solved from its node equation, every corner of the parts, the pin's current and the
full scale is enumerated for the tap and the error (at both ends of the input), and the settling
time's logarithm is taken to 60 digits. Every R1 over every R5 of the series is tried; the
program's first 10 designs must be the 10 best classes in order, with the same figures.

    adc.py ADC_PROBE
"""
import decimal
import itertools
import os
import subprocess
import sys
import time
from fractions import Fraction as F

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check import gcd, repr_fraction, series_values  # noqa: E402

decimal.getcontext().prec = 60
LN2 = F(decimal.Decimal(2).ln())


class Goal:
    def __init__(self, series, tol, tempco, tmin, tmax, vmin, vmax, fs, bits, pin, sample, imin,
                 imax):
        self.series, self.tol, self.tempco = series, F(tol), F(tempco)
        self.tmin, self.tmax = F(tmin), F(tmax)
        self.vmin, self.vmax = F(vmin), F(vmax)
        self.fs = tuple(map(F, fs))
        self.bits = bits
        self.RL = None if pin[0] is None else F(pin[0])
        self.I = (F(pin[1]), F(pin[2]))
        self.Cs, self.Rsw, self.Ts, self.Cf = map(F, sample)
        self.imin, self.imax = F(imin), F(imax)
        self.spread = self.tol + self.tempco * max(abs(self.tmin - 25), abs(self.tmax - 25))

    def args(self, count):
        def text(v):
            return '-' if v is None else repr_fraction(F(v))
        return [str(self.series), text(self.tol), text(self.tempco), text(self.tmin),
                text(self.tmax), text(self.vmin), text(self.vmax), ','.join(map(text, self.fs)),
                str(self.bits), ','.join([text(self.RL), text(self.I[0]), text(self.I[1])]),
                ','.join(map(text, (self.Cs, self.Rsw, self.Ts, self.Cf))), text(self.imin),
                text(self.imax), str(count)]

    def pin(self, x, R1, R5, i):
        """U4 and the current through R1, from the node equation at U4."""
        g = 1 / R1 + 1 / R5 + (0 if self.RL is None else 1 / self.RL)
        U4 = (x / R1 - i) / g
        return U4, (x - U4) / R1

    def figures(self, R1, R5):
        """(use, error, current) of a design, or None where it is none."""
        imid = (self.I[0] + self.I[1]) / 2
        U4, current = self.pin(self.vmax, R1, R5, imid)
        if not self.imin <= current <= self.imax:
            return None
        bottom = R5 if self.RL is None else R5 * self.RL / (R5 + self.RL)
        gain = bottom / (R1 + bottom)
        counts = 2 ** self.bits
        scale = self.fs[0] / counts / gain
        if not any((counts - 1) * max(int(scale * 1000 * 2 ** s + F(1, 2)), 1) < 2 ** 32
                   for s in range(32)):
            return None
        s = self.spread
        corners = list(itertools.product((R1 * (1 - s), R1 * (1 + s)), (R5 * (1 - s), R5 * (1 + s)),
                                         set(self.I)))
        high = max(self.pin(self.vmax, r1, r5, i)[0] for r1, r5, i in corners)
        if not self.fs[1] - high > 0:
            return None
        source = R1 * bottom / (R1 + bottom)
        constants = (self.bits + 1) * LN2
        if self.Cf > 0:
            if counts * self.Cs / (self.Cs + self.Cf) > F(1, 2):
                return None
        elif self.Cs > 0 and (source + self.Rsw) * self.Cs * constants > self.Ts:
            return None
        errors = [self.pin(x, r1, r5, i)[0] / f * counts * scale - x
                  for x in (self.vmin, self.vmax) for r1, r5, i in corners
                  for f in (self.fs[1], self.fs[2])]
        return U4 / self.fs[0], max(abs(min(errors)), abs(max(errors))), current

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
    """The best of each class of designs that differ by a common factor, ranked."""
    values = series_values(goal.series)
    best = {}
    for R1 in values:
        for R5 in values:
            # Far outside the current's range in floating point is outside it exactly.
            rough = float(goal.vmax) / (float(R1) + float(R5))
            if not 0.5 * float(goal.imin) <= rough <= 2 * float(goal.imax) + 1e-3:
                continue
            got = goal.figures(R1, R5)
            if got is None:
                continue
            use, error, current = got
            key = (-use, error, goal.off_middle(current))
            k = reduced((R1, R5))
            if k not in best or key < best[k][0]:
                best[k] = (key, (R1, R5), got)
    return sorted(best.values())


def close(told, exact):
    return abs(told - exact) <= abs(exact) * F(1, 10**12) + F(1, 10**15)


def check(program, goal):
    lines = subprocess.run([program] + goal.args(10), check=True, capture_output=True,
                           text=True).stdout.split('\n')
    got = [line.split() for line in lines if line.strip()]
    expected = exhaustive(goal)[:10]
    if len(expected) < 10:
        return [f'the goal has only {len(expected)} designs']
    if len(got) != len(expected):
        return [f'{len(got)} designs, {len(expected)} exist']
    faults = []
    for i, (line, (key, R, (use, error, current))) in enumerate(zip(got, expected)):
        R1, R5 = F(line[0]), F(line[1])
        if (R1, R5) != R:
            faults.append(f'design {i}: {float(R1)} over {float(R5)}, '
                          f'the {i}th best {float(R[0])} over {float(R[1])}')
            continue
        for name, told, exact in (('use', F(line[2]), use), ('error', F(line[3]), error),
                                  ('current', F(line[4]), current)):
            if not close(told, exact):
                faults.append(f'design {i}: {name} {float(told)}, exactly {float(exact)}')
    return faults


def main():
    program = sys.argv[1]
    leak = (F(-1, 10**6), F(1, 10**6))
    goals = {
        'a battery into a 12-bit ADC at 3.3 V, E12':
            Goal(2, F(1, 100), F(1, 10**4), -20, 70, 6, F(84, 10), (F(33, 10), F(3267, 1000),
                 F(3333, 1000)), 12, (None, *leak), (F(5, 10**12), 1000, F(15, 10**7), 0),
                 F(5, 10**6), F(5, 10**5)),
        'a battery into a 12-bit ADC at 3.3 V with 100 nF, E12':
            Goal(2, F(1, 100), F(1, 10**4), -20, 70, 6, F(84, 10), (F(33, 10), F(3267, 1000),
                 F(3333, 1000)), 12, (None, *leak), (F(5, 10**12), 1000, F(15, 10**7),
                 F(1, 10**7)), F(5, 10**6), F(5, 10**5)),
        'a 0-30 V monitor on a 10-bit ADC at 1.1 V (1.0-1.2 V), E12':
            Goal(2, F(1, 100), F(1, 10**4), -20, 70, 0, 30, (F(11, 10), 1, F(12, 10)), 10,
                 (None, *leak), (F(14, 10**12), 10000, F(13, 10**6), 0), F(1, 10**5),
                 F(1, 10**3)),
        'a 24 V input to 32 V, 10 uF, a 1 Mohm pin, E6':
            Goal(1, F(1, 100), F(5, 10**5), -40, 85, 0, 32, (F(33, 10), F(32835, 10000),
                 F(33165, 10000)), 12, (10**6, F(-5, 10**7), F(5, 10**7)),
                 (F(1, 10**11), 2000, F(1, 10**6), F(1, 10**5)), F(5, 10**5), F(5, 10**4)),
    }
    faults = []
    for name, goal in goals.items():
        start = time.monotonic()
        faults += [f'{name}: {f}' for f in check(program, goal)]
        print(f'{name}: checked in {time.monotonic() - start:.1f} s', flush=True)
    for fault in faults:
        print('FAIL', fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
