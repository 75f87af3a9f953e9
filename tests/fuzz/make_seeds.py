#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Voltmere developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the fuzz corpus seeds from the texts and values of the value text tests, value lists and
the goals of the divider design tests."""
import base64
import fractions
import hashlib
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent

TEXTS = ["0.5 m\u03a9", "4,7 k\u2126", "100 ohms", "1E+03 \u03a9", "4k7 k\u03a9", "5", "-5", "-5,5", "1,5", "1.5", "1,234", "1,234.5", "1.234,5", "1,5,5", ",5", "+.5",
         "5,", "5.", ".", "-", "--5", " 5", "5 ", "1 000", "5V", "1e3", "1E3", " -1.5e-3 ", "1e",
         "1e+", "00012", "1e500", "1e-5000", "1e4933", "INF", "", "10K", "47k", "4k7", "k5", "2M",
         "2M2", "0.5m", "1.5k", "2,5k", "-2,50", "1,23457E06", "1k2m", "1m2k", "k", "kk", "1kk",
         "1km", "5E06", "1234,57", "abc", "39000,000", "4,7 k\u03a9", "1,5E006", "1e4930k",
         "8.47458E-5", "12,345,678,901,234,567.90", "4R7", "R47", "100R", "10k0", "-4k7", "4k7.5",
         "1.2.3k", "1e3k", "1e3k5", "4k7 ", "1R2k", "1e00111k", "1,23441e+k"]

VALUES = ["2.5", "-2.5", "0", "12345.678", "123456.789", "99999.999", "999999.49", "999999.5",
          "1234567", "-1234567.5", "1500000", "10000000", "0.125", "2.675", "0.005", "-0.005",
          "-0.001", "-0.0004", "0.0049", "0.5", "-0.0025", "9.999995", "-123456789", "1e-10",
          "1e100", "1234.567", "0.995", "1e18", "1.5e20", "999.995", "47000", "1234567.891", "1e9",
          "12345678901234567.89", "1e21", "1e4932", "1e-4940"]


# U1, U2, U3, U4, lowest and highest current, which taps are wanted (1: U3, 2: U4; the rest of
# the byte: the trimmers' adjustment in percent, times 4), the series (0: E6 to 5: E192), how
# many.
GOALS = [(12, 0, 5, 3.3, 1e-4, 1e-3, 3, 0, 10), (3.3, 0, 0, 0.6, 1e-5, 1e-4, 2, 4, 10),
         (24, 0, 5, 0, 1e-3, 5e-3, 1, 2, 10), (-12, 0, -5, -3.3, 1e-4, 1e-3, 3 | 40, 1, 5),
         (5, -5, 7, 2, 1e-3, 1e-2, 3 | 20, 3, 10), (12, 0, 5, 3.3, 10, 20, 3, 2, 10),
         (12, 0, 3, 5, 1e-4, 1e-3, 3, 2, 10), (12, 12, 5, 3, 1e-4, 1e-3, 3, 2, 10)]

# The same with conditions: which loads have a resistor (1: U3's, 2: U4's), then tolerance,
# supply tolerance, tempco, temperatures from and to, and for each tap the load's resistance and
# its current from and to.
CONDITIONED = [
    ((12, 0, 5, 3.3, 1e-4, 1e-3, 3, 4, 10), 2, (0.01, 0.05, 0, 25, 25, 0, 0, 0, 1e5, -1e-6, 1e-6)),
    ((24, 0, 10, 2.5, 5e-4, 2e-3, 3 | 40, 4, 10), 0, (0.01, 0, 1e-4, -40, 85, 0, 0, 0, 0, 0, 0)),
    ((3.3, 0, 0, 0.6, 1e-5, 1e-4, 2, 4, 10), 2, (0.005, 0.02, 0, 25, 25, 0, 0, 0, 0, 1e-6, 1e-6)),
    ((12, 0, 5, 3.3, 1e-4, 1e-3, 3 | 40, 2, 10), 3, (1, 1, 0, 25, 25, 0, 0, 0, 0, 1, 2)),
]


def x87(text):
    """The 80-bit extended encoding of the decimal, rounded to nearest."""
    value = fractions.Fraction(text)
    sign = 0x8000 if value < 0 else 0
    value = abs(value)
    if value == 0:
        return bytes(8) + sign.to_bytes(2, "little")
    exponent = value.numerator.bit_length() - value.denominator.bit_length()
    while value >= fractions.Fraction(2) ** (exponent + 1):
        exponent += 1
    while value < fractions.Fraction(2) ** exponent:
        exponent -= 1
    exponent = max(exponent, -16382)
    mantissa = round(value / fractions.Fraction(2) ** (exponent - 63))
    if mantissa >> 64:
        mantissa >>= 1
        exponent += 1
    biased = exponent + 16383 if mantissa >> 63 else 0
    return mantissa.to_bytes(8, "little") + (sign | biased).to_bytes(2, "little")

# Value lists as users keep them: plain, with comments, a CSV export, and each kind of fault.
LISTS = ["# drawer 3\n1k, 2k2; 3k3 4k7\n4700\n", "Ref,Value,Package\nR1,4k7,0603\nR2,\"10k\",0805\nR3,DNP,0603\n",
         "Part;Qty;R\r\nabc;10;4k7\r\n", "0\n-1k\n2000000M\n0.0005\n1m\n1e3ohm\n2R2\u03a9\n",
         "\ufeff100\t220\t470 # E3\n",
         # more digits than a kept list writes, which the fuzzer found reading back as another value
         "0\n-0\n-0r 2\n1k666666666666666666666 2\n1k",
         # two values within a millionth of an ohm, which a set holds as one
         "Ref,8888888888888888888888880805\nR888888088880805\nR8888880603\n"]


# Inputs with which the fuzzer found a fault, as it found them: a temperature that is no number
# (the goal check threw), a goal of subnormal taps and currents (the search ran for 42 s), and two
# list values within a millionth of an ohm whose keys differed.
FOUND = {
    "design": [
        "AAAAAAAAKEAAAAAAAAAAAAAAAAAAABRAZmZmZmZmCkAtQxzr4jYaP/yp8dJNYlA/AwQKruEUR3sCeoQ/mpmZmZmZqT8AAAAAAAAAAAQmAAAAADlAAAD/////////BwAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAGr4QI3ttaD3xrC+je21oPfGsD4=",
        "AAAAAAAAKEDQBwECghP8AYgTAAJ8E/wBiBb5AQAAAAClBfoBAAAAAGsH+wEAAAAAAwQKAnsUrkfheoQ/mpmZmZmZqT8AAAAAAAAAAAAAAAAAADlAAAAAAAAAOUAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAGr4QI3ttaD3xrC+je21oPfGsD4=",
        # a load of -1e-185 ohms at U4, a source that left the search nothing to prune with
        "AAAAAAAAKEAAAAAAAAAAAAAAAAAAABRAZmZmZmZmCkAtQxzr4jYaP/yp8dJNYlA/AwQKAnsUrkfheoQ/mpmZmZmZqT8AAAAAAAAAAAAAAAAAADlAAAAAAAAAOUAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAmZmZmak/AAAAAAC+je21oPfGsD4=",
        # a current of 1e91 A fed into U3, which left the search nothing to prune with
        "AAAAAAAAKEAAAAAAAAAAAAAAAAAAABRAZmZmZmZmCkAtQxzr4jYaP/yp8dIAjFA/AwQKAnsUpkfheoQ/mpmZmZmZqT8AAAAAAAAAAAAAAAAAADkAABRAAAAAAAAAFMAAAAAAAAAAHEAAAAAAAAAAQPyp8dJNYlA/exSuR+F6hD8AAAAAvo3ttaD3sD4=",
    ],
    "readers": ["NP2U/8j/3/+UAKkD"],  # an ohm sign after no number: a paste of nothing
    "lists": [
        "UmVmLM7HODgwODg0ClI4ODg4ODgwODgAAAAAAAAAGzQKUjg4+Tg4ODM4OApSMDg4gTg4OApSODg4ODg4Mzg4ClI4ODg4ODg4ODg4ODM4OApSODg4ODg4ODg4ODM4OApSODg4ODg4MDg4NApSODg4MDg4ODgwODg4MDg3ClI4ODg4ODg4ODg4Mzg4ClIKODA4ODg4MDg4ODA4NwpSODg4ODg4NTYwMgo=",
    ],
}


def write(folder, data):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / hashlib.sha1(data).hexdigest()).write_bytes(data)


for text in TEXTS:
    write(HERE / "corpus" / "readers", text.encode("utf-16-le"))
for target, inputs in FOUND.items():
    for found in inputs:
        write(HERE / "corpus" / target, base64.b64decode(found))
for text in LISTS:
    write(HERE / "corpus" / "lists", text.encode("utf-8"))
for index, value in enumerate(VALUES):
    write(HERE / "corpus" / "forms", x87(value) + bytes([index % 6]))
for U1, U2, U3, U4, low, high, flags, series, count in GOALS:
    write(HERE / "corpus" / "design",
          struct.pack("<6d", U1, U2, U3, U4, low, high) + bytes([flags, series, count]))
for (U1, U2, U3, U4, low, high, flags, series, count), loads, conditions in CONDITIONED:
    write(HERE / "corpus" / "design",
          struct.pack("<6d", U1, U2, U3, U4, low, high) + bytes([flags, series, count, loads]) +
          struct.pack("<11d", *conditions))

# The trips page's three starting points, and goals at its edges: a reference of 0, a pin current
# the chain cannot carry, a tolerance of 100 %.
# (tap flags, supply, nominal, low, high, RL3, I3min, I3max, RL4, I4min, I4max)
FEEDBACK = (0b001, 5, 0.6, 0.594, 0.606, 0, 0, 0, 0, 0, 0)
UNDER = (0b000, 10.8, 1.2, 1.188, 1.212, 0, -1e-7, 1e-7, 0, -1e-7, 1e-7)
OVER = (0b001, 13.2, 1.2, 1.188, 1.212, 0, -1e-7, 1e-7, 0, -1e-7, 1e-7)
START = (0b001, 10, 1.21, 1.21, 1.21, 0, 0, 0, 0, -1.2e-6, -1.2e-6)
STOP = (0b001, 8, 1.17, 1.17, 1.17, 0, 0, 0, 0, -4.6e-6, -4.6e-6)
NO_REFERENCE = (0b001, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0)
HEAVY_PIN = (0b001, 5, 0.6, 0.6, 0.6, 0, 0, 0, 0, 1e-3, 1e-3)
PIN_RESISTANCE = (0b101, 5, 0.6, 0.6, 0.6, 0, 0, 0, 100e3, 0, 0)
TRIP_GOALS = [  # currentMin, currentMax, tolerance, series, count, trips
    (20e-6, 200e-6, 0.01, 2, 10, [FEEDBACK]),
    (5e-6, 50e-6, 0.01, 3, 10, [UNDER, OVER]),
    (5e-6, 100e-6, 0.01, 3, 10, [START, STOP]),
    (20e-6, 200e-6, 0.01, 1, 10, [NO_REFERENCE]),
    (20e-6, 200e-6, 0.01, 1, 10, [HEAVY_PIN]),
    (20e-6, 200e-6, 1.0, 1, 10, [FEEDBACK]),
    (20e-6, 200e-6, 0.005, 2, 5, [PIN_RESISTANCE]),
]
# Found: a reference from nearly 0 to its nominal value, which left the search nothing to prune.
write(HERE / "corpus" / "trips", base64.b64decode(
    "8WjjiLX41D4tQxzr4jMaP3sUrkfheoQ/AwoBAQAAAAAAACRAXI/C9Shc8z9cj8L1KFwAAGDwAAFsZPM/AAAAAAAAAAAAAAAAPwIAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAABZAAAAAAAAAAABACBAuB6F61G48j+4HoXrUbjyP7gehetRuPI/AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAACdN182S9O+"))
# Found: a subnormal pin resistance at U3, which held the tap down; searched long for supplies of
# 1e300 V before it was said before any search.
write(HERE / "corpus" / "trips", base64.b64decode(
    "8WjjiLX41D4tQxzr4jYKP3sUrkfheoQ/AwoBApqZmZmZmSVAMzMzMzMz8z81XrpJDALzPzEIrBxaZPM/AAAAAAAFAABIr7ya8td6vkivvJ7y13o+AAAAAAAAAAABAAAAAQAAAEivvJry13o+AWZmZmZmZipAMzMzMzMz8z81XrpJDALzPzEIrBxaQPM/AAAAAAAAAABIr7ya8td6vkivvJry13o+AAAAAAAAAABIr/Ka17x6vkivvJry13o+"))
# Found: supplies of 43 kV and 1.7 kV whose currents no chain of the set keeps in range, which the
# search learned only by trying every chain (4 s) before the bound on R1's current.
for found in ["8WjjiLXY1D4tQxzr4jYaP3sUrkfheoQ/AwoBAQAAAAAAAOVAXI/C9Shc8z9cj8L1KFzzP1yPwvUoXPM/AAAAAAAAAAAAAAAAAABMHQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAALkDAAAAAAAAACBAuB6F61G48j+4HoXrUbjyP7gehetRuPI/AAAAAAAAAAB6AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAD8nTRfNkvTvvydN182S9O+",
              "8WjjiLX41D4tQxzr4jYKP3sUrkfheoQ9AwoBmQAlmZmZmZpAMzMzMzMz8z81XrpJDALzPzEIrBxaZPM/AAAAAAAAAABIr7ya8td6vkivvJry13o+ABAAAAAAAABIr7ya8teOvkivvJry13oAAABdZmZmZipANzE1MjY18z81XrpJDALzPzEIrBwsZPM/AAAAAAAAAABIr7ya8teEvkivvJry13o+AAAAAAAAAABIr7yahD8DCkivvJry13o+"]:
    write(HERE / "corpus" / "trips", base64.b64decode(found))
for low, high, tolerance, series, count, trips in TRIP_GOALS:
    data = struct.pack("<3d", low, high, tolerance) + bytes([series, count, len(trips) - 1])
    for flags, *figures in trips:
        data += bytes([flags]) + struct.pack("<10d", *figures)
    write(HERE / "corpus" / "trips", data)
