#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix and starts the installed program.
set -euo pipefail
build=$1
appdir=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for path in bin/amorelle2 "$appdir/amorelle2" "$appdir/amorelle2-web.so" "$appdir/dat/test1.dat" "$appdir/dat/slownik.dat" \
            "$appdir/images/button_on.bmp" "$appdir/jp/27.jpg" "$appdir/lekcje/lekcja35.htm" \
            share/applications/pl.amorelle.Amorelle2.desktop share/metainfo/pl.amorelle.Amorelle2.metainfo.xml share/icons/hicolor/16x16/apps/amorelle2.png share/icons/hicolor/scalable/apps/amorelle2.svg; do
    [ -e "$prefix/$path" ] || { echo "missing after install: $path"; exit 1; }
done

[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
# It reads no arguments and runs until closed: still running after a few
# seconds means it started and stayed up.
# It loads its web engine right after its first frame, for the web lesson.
set +e
timeout 6 "$prefix/bin/amorelle2" 2>"$prefix/stderr"
status=$?
cat "$prefix/stderr" >&2
set -e
if [ $status -ne 124 ]; then
    echo "the installed program ended early with status $status"
    exit 1
fi
if grep -q "The web views stay empty" "$prefix/stderr"; then
    echo "the installed program could not load its web engine"
    exit 1
fi
