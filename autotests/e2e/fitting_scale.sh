#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on a laptop's screen whose desktop scale leaves it
# smaller than the stage (Xvfb 1366 x 768, QT_SCALE_FACTOR 1.5: 910 x 512
# pixels, no window manager) and uses the hot spots at the stage's top and
# foot as a person would: the program takes the largest scale at which the
# whole stage fits, 768 / 600 = 1.28, so the about box opens, the home page
# goes to the browser (a stand-in that records it) and the close hot spot
# ends the program. The screenshots stay in <shots>.
#
#   fitting_scale.sh <program> <shots>
set -euo pipefail
program=$1
shots=$2
screen=1366x768x24
source "$(dirname "$0")/x_server.sh"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
shot() { sleep "${2:-0.8}"; import -window root "$shots/$1.png"; }
# The stage in device pixels: 1366 / 1.28 = 1067 pixels wide, the stage
# centred in it, (1067 - 800) / 2 = 133; 768 / 1.28 = 600 high, at the top.
R=1.28
click() { xdotool mousemove "$(awk -v r=$R -v p=$((133 + $1)) 'BEGIN { print int(r * p) }')" \
    "$(awk -v r=$R -v p="$2" 'BEGIN { print int(r * p) }')" click 1; }

mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$@" >> "%s/opened.txt"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
PATH="$work/bin:$PATH" BROWSER="$work/bin/xdg-open" QT_SCALE_FACTOR=1.5 "$program" 2>"$shots/program.log" &
pid=$!
for _ in $(seq 1 50); do
    [ -n "$(xdotool search --onlyvisible --name 'Amorelle 2 Net' 2>/dev/null)" ] && break
    sleep 0.2
done
shot 01-start 2

# O programie: Label111 at 128, 4 (85 x 18), in the stage's top bar.
click 170 13
shot 02-about
[ -n "$(xdotool search --onlyvisible --name 'O programie' 2>/dev/null)" ] || fail "the about hot spot at the stage's top is off the screen"
click 600 400  # a click on the picture closes it, wherever it stands
click 600 400
shot 03-about-closed

# Strona główna: Label110 at 700, 561 (85 x 28), at the stage's foot.
click 742 575
shot 04-home-page
grep -q . "$work/opened.txt" 2>/dev/null || fail "the home page hot spot at the stage's foot is off the screen"

# Zamknij: Label13 at 784, 4 (16 x 16), the top right corner.
click 792 12
status=
for _ in $(seq 1 50); do
    kill -0 $pid 2>/dev/null || { wait $pid && status=0 || status=$?; break; }
    sleep 0.1
done
if [ -z "$status" ]; then
    fail "the close hot spot at the stage's top right corner is off the screen"
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null || true
elif [ "$status" != 0 ]; then
    fail "the program ended with $status"
fi
echo "screenshots: $shots"
[ $failures -eq 0 ]
