#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Starts the program under a real X server and a window manager (openbox)
# with a FIFO, which nobody writes, in place of a data file: as jp/1.jpg the
# start shows the error box and the lesson index is reached; as
# dat/test1.dat a click on "Test 1" shows the error box. Nothing waits for
# the FIFO: the window comes up and every click is answered.
#
#   fifo_start.sh <program folder> <shots>
set -euo pipefail
folder=$1
shots=$2
source "$(dirname "$0")/x_server.sh"
start_window_manager openbox --sm-disable

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
boxes() { xdotool search --onlyvisible --name '^Varnholt - Amorelle 2$' 2>/dev/null | wc -l; }
shot() { sleep "${2:-0.8}"; import -window root "$shots/$1.png"; }
pixel() { convert "$shots/$1.png" -format '%[fx:int(255*p{'"$2,$3"'}.r)] %[fx:int(255*p{'"$2,$3"'}.g)] %[fx:int(255*p{'"$2,$3"'}.b)]' info:; }
# The stage is centred on the 1024 x 768 screen; its page stack stands at 244, 72.
SX=112
SY=84
PX=$((SX + 244))
PY=$((SY + 72))
TAB_LESSONS=8; TAB_TESTS=245
tab() { xdotool mousemove $((SX + 247 + $1 + 36)) $((SY + 47 + 11)) click 1; }
tab_on() {
    local r g b
    read -r r g b <<<"$(pixel "$1" $((SX + 247 + $2 + 6)) $((SY + 47 + 18)))"
    [ "$r" -gt 120 ] && [ "$g" -lt 60 ] || fail "$3: the tab is not lit ($r $g $b)"
}

# Starts the program with a FIFO at the relative path; its pid in $pid, or
# the walk fails when no window comes up.
start_with_fifo() {
    local app="$work/app-${1//\//-}"
    mkdir -p "$app"
    cp -r "$folder/amorelle2" "$folder/amorelle2-web.so" "$folder/dat" "$folder/images" "$folder/jp" \
        "$folder/swf" "$folder/lekcje" "$app/"
    rm "$app/$1"
    mkfifo "$app/$1"
    "$app/amorelle2" 2>"$shots/program-${1//\//-}.log" &
    pid=$!
    # The window, or a box from its start-up steps.
    for _ in $(seq 1 75); do
        xdotool search --onlyvisible --name "Amorelle 2 Net" >/dev/null 2>&1 && return 0
        [ "$(boxes)" -gt 0 ] && return 0
        sleep 0.2
    done
    return 1
}
stop() {
    kill -0 $pid 2>/dev/null || fail "$1: the program ended"
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
}

if start_with_fifo jp/1.jpg; then
    shot 01-fifo-picture-start 1.5
    [ "$(boxes)" -eq 1 ] || fail "jp/1.jpg: the start showed $(boxes) boxes, not one"
    xdotool key Return
    sleep 0.8
    [ "$(boxes)" -eq 0 ] || fail "jp/1.jpg: Enter did not close the box"
    xdotool search --onlyvisible --name "Amorelle 2 Net" >/dev/null 2>&1 || fail "jp/1.jpg: no window after the box"
    tab $TAB_LESSONS; shot 02-fifo-picture-lessons
    tab_on 02-fifo-picture-lessons $TAB_LESSONS "jp/1.jpg: Lekcje"
    [ "$(boxes)" -eq 0 ] || fail "jp/1.jpg: the lesson index showed a box"
    stop jp/1.jpg
else
    fail "jp/1.jpg: no window came up"
    kill $pid 2>/dev/null || true
fi

if start_with_fifo dat/test1.dat; then
    shot 03-fifo-test-start 1.5
    [ "$(boxes)" -eq 0 ] || fail "dat/test1.dat: a box at start"
    tab $TAB_TESTS; shot 04-fifo-test-list
    tab_on 04-fifo-test-list $TAB_TESTS "dat/test1.dat: Testy"
    # "Test 1" on the test list.
    xdotool mousemove $((PX + 64 + 20)) $((PY + 200 + 8)) click 1
    shot 05-fifo-test-box 1.5
    [ "$(boxes)" -eq 1 ] || fail "dat/test1.dat: Test 1 showed $(boxes) boxes, not one"
    xdotool key Return
    sleep 0.8
    [ "$(boxes)" -eq 0 ] || fail "dat/test1.dat: Enter did not close the box"
    tab $TAB_LESSONS; shot 06-fifo-test-lessons
    tab_on 06-fifo-test-lessons $TAB_LESSONS "dat/test1.dat: Lekcje after the box"
    stop dat/test1.dat
else
    fail "dat/test1.dat: no window came up"
    kill $pid 2>/dev/null || true
fi

echo "screenshots: $shots"
[ $failures -eq 0 ]
