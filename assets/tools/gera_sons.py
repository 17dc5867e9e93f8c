#!/usr/bin/env python3
"""Writes the suite's short feedback sounds (8 kHz, 16-bit mono WAV) into assets/Sons/.
Run from the repository's root: python3 assets/tools/gera_sons.py"""
import math
import os
import struct
import wave

TAXA = 8000

# file: list of (frequency in Hz, duration in s); frequency 0 is silence
SONS = {
    "somerro.wav": [(440, 0.12), (0, 0.03), (330, 0.18)],
    "somabre.wav": [(523, 0.07), (659, 0.07), (784, 0.09)],
    "sommuda.wav": [(660, 0.06), (880, 0.06)],
    "somsair.wav": [(784, 0.07), (659, 0.07), (523, 0.09)],
    "somlivre.wav": [(988, 0.10)],
    "mousemov.wav": [(1320, 0.02)],
    "mousecli.wav": [(880, 0.03)],
    # the maintenance program's own sounds
    "somtype.wav": [(1760, 0.015)],
    "CorujaMo.wav": [(600, 0.05), (450, 0.08)],
    "CorujaCl.wav": [(450, 0.05), (600, 0.08)],
}


def amostras(notas):
    for freq, dur in notas:
        n = int(TAXA * dur)
        for i in range(n):
            # short fade in and out so the tones do not click
            env = min(1.0, i / 40.0, (n - i) / 40.0)
            v = math.sin(2 * math.pi * freq * i / TAXA) * env * 0.5 if freq else 0.0
            yield int(32767 * v)


def main():
    pasta = os.path.join("assets", "Sons")
    os.makedirs(pasta, exist_ok=True)
    for nome, notas in SONS.items():
        dados = list(amostras(notas))
        with wave.open(os.path.join(pasta, nome), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(TAXA)
            w.writeframes(struct.pack("<%dh" % len(dados), *dados))


if __name__ == "__main__":
    main()
