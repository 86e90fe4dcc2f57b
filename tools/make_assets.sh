#!/usr/bin/env bash
# Regenerates the program's own images and its scan beep into assets/.
# Needs the Qt development files and, for the beep, the Debian package lame.
# The results are committed; the build does not run this.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

g++ -std=c++20 -fPIC -O1 "$here/tools/make_assets.cpp" -o "$work/make_assets" \
    $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/make_assets" "$here/assets"

# The scan beep: 120 ms of 2.7 kHz with a short fade in and out.
python3 - "$work/beep.wav" <<'PY'
import math, struct, sys, wave
rate, secs, freq = 44100, 0.12, 2700.0
n = int(rate * secs)
fade = int(rate * 0.008)
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(rate)
    frames = bytearray()
    for i in range(n):
        env = min(1.0, i / fade, (n - 1 - i) / fade)
        frames += struct.pack("<h", int(0.6 * 32767 * env * math.sin(2 * math.pi * freq * i / rate)))
    w.writeframes(bytes(frames))
PY
mkdir -p "$here/assets/audio"
lame --quiet -b 64 "$work/beep.wav" "$here/assets/audio/bcss.mp3"
