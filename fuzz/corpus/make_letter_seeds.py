#!/usr/bin/env python3
# Writes the seed inputs of fuzz_letters: a 160-byte header of parameters (markup read or not,
# start time, commands with styles, motion, easing, effects and callbacks, loop, frame lengths)
# followed by a text with good and bad markup. Run from this folder; the files are committed.
import os
import random

TEXTS = [
    b"Hello {wave}world{/wave}",
    b"{rainbow}Every{/rainbow} {shake}letter{/shake} {fade}moves{/fade}",
    b"a{pause=250}b{speed=20}cd{/speed}e {color=FF8000}hot{/color}",
    b"{wave}{shake}x{/wave}{/shake} {blink} {{ {color=GG0000} a{wave",
    b"{wave}" * 9 + b"deep" + b"{/wave}" * 9,
    b"In a {wave}justified{/wave} paragraph the letters of {rainbow}one word{/rainbow} "
    b"cycle through the hues while the others stay, and the {fade}initial{/fade} opens it.",
]

os.makedirs("fuzz_letters", exist_ok=True)
rng = random.Random(18)
for i, text in enumerate(TEXTS):
    for variant in range(3):
        header = bytearray(rng.getrandbits(8) for _ in range(160))
        header[0] = 1 if variant < 2 else 0  # read the markup in two of three
        with open("fuzz_letters/seed-%02d-%d" % (i, variant), "wb") as f:
            f.write(bytes(header) + text)
