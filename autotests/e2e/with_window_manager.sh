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
start_window_manager openbox --sm-disable
"$@"
