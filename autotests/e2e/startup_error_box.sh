#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program under a real X server without a window manager, with
# the gallery's first drawing missing, so that an error box opens while the
# window is being shown. The box must stand above the window and take the
# keyboard: Enter closes it, and the window goes on.
#
#   startup_error_box.sh <program folder> <shots>
set -euo pipefail
folder=$1
shots=$2
source "$(dirname "$0")/x_server.sh"

app="$work/app"
mkdir -p "$app"
cp -r "$folder/amorelle2" "$folder/amorelle2-web.so" "$folder/dat" "$folder/images" "$folder/jp" \
    "$folder/swf" "$folder/lekcje" "$app/"
rm "$app/jp/1.jpg"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The names of the shown top-level windows, the topmost first.
stacking() { xwininfo -root -children | sed -n 's/^ *0x[0-9a-f]* "\([^"]*\)".*/\1/p' | grep -v '^amorelle2$\|^Qt '; }

"$app/amorelle2" 2>"$shots/program.log" &
pid=$!
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "Amorelle 2 Net" >/dev/null 2>&1 && break
    sleep 0.2
done
sleep 1.5
import -window root "$shots/01-box.png"
top=$(stacking | head -1)
[ "$top" = "Varnholt - Amorelle 2" ] || fail "the topmost window is \"$top\", not the error box ($(stacking | tr '\n' ',' ))"

xdotool key Return
sleep 1
import -window root "$shots/02-closed.png"
stacking | grep -qx "Varnholt - Amorelle 2" && fail "Enter did not close the box"
kill -0 $pid 2>/dev/null || fail "the program ended"
stacking | grep -qx "Amorelle 2 Net" || fail "the window is gone"
kill $pid 2>/dev/null
wait $pid 2>/dev/null || true

echo "screenshots: $shots"
[ $failures -eq 0 ]
