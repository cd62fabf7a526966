#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program from its folder on screens of more device pixels than
# pixels (Xvfb without a window manager, QT_SCALE_FACTOR 2, then 1.5 and
# 1.25) and looks at its pictures as a person would: at 2 it walks over the
# stage, a tab's looks, a lesson's header and arrows, a test's buttons, the
# dictionary and the about box, checking on the screenshots that the stage
# stands where it stands at 1, twice as large, and that a line one pixel
# wide is two device pixels sharp; at 1.5 and 1.25 it keeps the start. The
# screenshots stay in <shots> for a person to look at.
#
#   sharp_screens.sh <program> <shots>
set -euo pipefail
program=$1
shots=$2

# 1024 x 768 in pixels at the ratio of 2, as the other walks have it.
screen=2048x1536x24
source "$(dirname "$0")/x_server.sh"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
shot() { sleep "${2:-0.8}"; import -window root "$shots/$1.png"; }
# Points are given in pixels and clicked in device pixels.
dev() { awk -v r="$R" -v p="$1" 'BEGIN { print int(r * p) }'; }
click() { xdotool mousemove "$(dev "$1")" "$(dev "$2")" click 1; }
# "r g b" of one device pixel of a screenshot.
pixel() { convert "$shots/$1.png" -format '%[fx:int(255*p{'"$2,$3"'}.r)] %[fx:int(255*p{'"$2,$3"'}.g)] %[fx:int(255*p{'"$2,$3"'}.b)]' info:; }
# The colours of a column of device pixels, from a row, one "r,g,b" a line.
column() {
    convert "$shots/$1.png" -crop "1x$4+$2+$3" +repage -depth 8 txt:- |
        sed -n 's/.*srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1,\2,\3/p'
}

start() {
    # The server answers before each start: the last program's web views
    # may still be letting go of it.
    for _ in $(seq 1 50); do
        xdotool getmouselocation >/dev/null 2>&1 && break
        sleep 0.1
    done
    QT_SCALE_FACTOR=$1 "$program" &
    pid=$!
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --name "Amorelle 2 Net" >/dev/null 2>&1 && break
        sleep 0.2
    done
}
close() {
    click $((SX + 784 + 8)) $((SY + 4 + 8))
    local status=0
    for _ in $(seq 1 50); do
        kill -0 $pid 2>/dev/null || break
        sleep 0.2
    done
    if kill -0 $pid 2>/dev/null; then
        fail "the close hot spot did not end the program at $1"
        kill $pid
    else
        wait $pid || status=$?
        [ $status -eq 0 ] || fail "the program ended with status $status at $1"
    fi
}

# At 2 the screen is 1024 x 768 pixels: the stage stands at 112, 84 as in
# the other walks, 224, 168 in device pixels.
R=2
SX=112
SY=84
PX=$((SX + 244))
PY=$((SY + 72))
start 2
shot 01-start 2

# The stage's place: the grey around it ends, and the title bar begins, at
# its corner.
read -r r g b <<<"$(pixel 01-start $((R * SX - 1)) $((R * SY + 4)))"
[ "$r" -eq "$g" ] && [ "$g" -eq "$b" ] || fail "left of the stage is not the grey around it ($r $g $b)"
read -r r g b <<<"$(pixel 01-start $((R * SX)) $((R * SY + 4)))"
[ "$r" -gt 120 ] && [ "$g" -lt 60 ] || fail "the stage's title bar is not at its corner ($r $g $b)"
read -r r g b <<<"$(pixel 01-start $((R * (SX + 800) - 1)) $((R * (SY + 600) - 1)))"
read -r r2 g2 b2 <<<"$(pixel 01-start $((R * (SX + 800))) $((R * (SY + 600) - 1)))"
[ "$r2" -eq "$g2" ] && [ "$g2" -eq "$b2" ] && [ "$r" != "$g" ] ||
    fail "the stage does not end at 800 x 600 pixels ($r $g $b | $r2 $g2 $b2)"

# The foot's line, one pixel wide at 552 on the stage: two device rows of
# its colour, and the plain ground right above and below, nothing blurred.
mapfile -t rows < <(column 01-start $((R * (SX + 400))) $((R * (SY + 552) - 1)) 4)
[ "${rows[0]}" = "244,235,230" ] && [ "${rows[1]}" = "220,199,190" ] && [ "${rows[2]}" = "220,199,190" ] &&
    [ "${rows[3]}" = "244,235,230" ] || fail "the foot's line is not two device pixels sharp: ${rows[*]}"

# The tab that is on, and a tab under the pointer.
tab() { click $((SX + 247 + $1 + 36)) $((SY + 47 + 11)); }
TAB_LESSONS=8; TAB_TASKS=87; TAB_TESTS=245; TAB_DICTIONARY=403
read -r r g b <<<"$(pixel 01-start $((R * (SX + 247 + TAB_LESSONS + 6))) $((R * (SY + 47 + 18))))"
[ "$r" -gt 120 ] && [ "$g" -lt 60 ] || fail "the tab Lekcje is not lit at start ($r $g $b)"
xdotool mousemove "$(dev $((SX + 247 + TAB_TASKS + 36)))" "$(dev $((SY + 47 + 11)))"
shot 02-tab-hover

# A lesson: the reader's header with its arrows.
click $((PX + 48 + 40)) $((PY + 128 + 8)); shot 03-lesson-1
# A test's question with "Następne pytanie".
tab $TAB_TESTS; sleep 0.3
click $((PX + 64 + 20)) $((PY + 200 + 8)); shot 04-test-intro
click $((PX + 200 + 52)) $((PY + 216 + 10)); shot 05-question-1
# The dictionary with "Szukaj".
tab $TAB_DICTIONARY; shot 06-dictionary
# The about box, centred on the window.
click $((SX + 128 + 40)) $((SY + 4 + 9)); shot 07-about
read -r r g b <<<"$(pixel 07-about $((R * 512)) $((R * (384 + 149 - 15))))"
[ "$r" -gt 100 ] && [ "$g" -lt 60 ] || fail "the about box is not shown ($r $g $b)"
click 512 384; sleep 0.5
close 2

# At 1.5 and 1.25 the start only. The screen stays as it is, and the stage
# is centred on what it holds in pixels.
for R in 1.5 1.25; do
    SX=$(awk -v r=$R 'BEGIN { print int((int(2048 / r) - 800) / 2) }')
    SY=$(awk -v r=$R 'BEGIN { print int((int(1536 / r) - 600) / 2) }')
    start $R
    shot "08-start-at-$R" 2
    close $R
done

echo "screenshots: $shots"
[ $failures -eq 0 ]
