#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command under an X server of its own with a window manager
# (openbox), so that windows are activated and take the keyboard as on a
# desktop; without one, no window of the program ever has the focus.
#
#   with_window_manager.sh <folder for the server's messages> <command> [arguments]
set -euo pipefail
shots=${1:?usage: with_window_manager.sh <log folder> <command> [arguments]}
shift
[ $# -gt 0 ] || { echo "FAIL: no command to run"; exit 1; }
source "$(dirname "$0")/x_server.sh"
command -v openbox >/dev/null || { echo "FAIL: openbox is missing"; exit 1; }
openbox --sm-disable >"$shots/openbox.log" 2>&1 &
for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"$@"
