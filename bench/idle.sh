#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# What the program costs while a person reads: starts it under its own Xvfb
# (1024 x 768), brings each page to the front as a person would, leaves it
# alone, and prints per page the CPU over the quiet time, the resident
# memory (sum of RSS, and of Pss, which counts a shared page once) of the
# whole process tree (the program and any web engine processes) and its
# process count, against the goals; the web pages are let go 30 s after
# neither is in front. The articles page loads over HTTPS from a
# local stand-in for the website (bench_local_site), set as the engine's proxy.
#
#   bench/idle.sh <build folder> [seconds per page, 10]
#   e.g. bench/idle.sh build/release
# With IDLE_SHOTS=<folder> it keeps a screenshot of each page there.
set -euo pipefail
build=${1:?usage: bench/idle.sh <build folder> [seconds per page]}
seconds=${2:-10}
program=$build/bin/amorelle2
site_server=$build/bench/bench_local_site
site=$(sed -n 's/^AMORELLE_SITE_ADDRESS:STRING=//p' "$build/CMakeCache.txt")
host=${site#*://}
for tool in Xvfb xdotool openssl; do
    command -v $tool >/dev/null || { echo "idle: needs $tool" >&2; exit 1; }
done
[ -x "$program" ] && [ -x "$site_server" ] || { echo "idle: build amorelle2 and bench_local_site in $build first" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() { kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -ac 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
unset QT_QPA_PLATFORM
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$host" \
    -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
"$site_server" "$work/cert.pem" "$work/key.pem" >"$work/port" &
pids+=($!)
for _ in $(seq 1 50); do [ -s "$work/port" ] && break; sleep 0.1; done
export QTWEBENGINE_CHROMIUM_FLAGS="--proxy-server=http://127.0.0.1:$(head -1 "$work/port") --ignore-certificate-errors"
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "Amorelle 2 Net" >/dev/null 2>&1 && break
    sleep 0.2
done

SX=112; SY=84; PX=$((SX + 244)); PY=$((SY + 72))
click() { xdotool mousemove "$1" "$2" click 1; }
tab() { click $((SX + 247 + $1 + 36)) $((SY + 47 + 11)); }
TAB_LESSONS=8; TAB_TASKS=87; TAB_BODY=166; TAB_TESTS=245; TAB_EYES=324; TAB_DICTIONARY=403

# The program and every process under it.
tree() {
    local all=" $program_pid " grew=1 pid ppid
    while [ $grew = 1 ]; do
        grew=0
        for stat in /proc/[0-9]*/stat; do
            { read -r pid _ _ ppid _ <"$stat"; } 2>/dev/null || continue
            if [[ $all == *" $ppid "* && $all != *" $pid "* ]]; then all+="$pid "; grew=1; fi
        done
    done
    echo $all
}
# CPU ticks (user and system) of the tree.
ticks() {
    local sum=0 pid fields
    for pid in $(tree); do
        fields=$(sed 's/^.*) //' /proc/$pid/stat 2>/dev/null) || continue
        set -- $fields
        sum=$((sum + ${12} + ${13}))
    done
    echo $sum
}
rss_kb() {
    local sum=0 pid kb
    for pid in $(tree); do
        kb=$(awk '/^VmRSS:/ {print $2}' /proc/$pid/status 2>/dev/null) || continue
        sum=$((sum + ${kb:-0}))
    done
    echo $sum
}
pss_kb() {
    local sum=0 pid kb
    for pid in $(tree); do
        kb=$(awk '/^Pss:/ {print $2}' /proc/$pid/smaps_rollup 2>/dev/null) || continue
        sum=$((sum + ${kb:-0}))
    done
    echo $sum
}
# The engine's page processes: it forks them from a helper of its own,
# under the helper's command line, so they are the helpers' children.
renderers() {
    local n=0 pid ppid helpers=" "
    for pid in $(tree); do
        [ "$pid" = "$program_pid" ] && continue
        { read -r _ _ _ ppid _ <"/proc/$pid/stat"; } 2>/dev/null || continue
        [ "$ppid" = "$program_pid" ] && helpers+="$pid "
    done
    for pid in $(tree); do
        { read -r _ _ _ ppid _ <"/proc/$pid/stat"; } 2>/dev/null || continue
        [[ $helpers == *" $ppid "* ]] && n=$((n + 1))
    done
    echo $n
}
hz=$(getconf CLK_TCK)
# A row: the page, the CPU of its ticks over the quiet time, the memory now.
report() {
    last_pss=$(pss_kb); last_procs=$(tree | wc -w); last_renderers=$(renderers)
    awk -v page="$1" -v ticks="$2" -v hz="$hz" -v s="$seconds" -v kb="$(rss_kb)" -v pss="$last_pss" \
        -v n="$last_procs" -v r="$last_renderers" \
        'BEGIN { printf "%-44s %8.2f %10.1f %10.1f %6d %6d\n", page, ticks * 100 / hz / s, kb / 1024, pss / 1024, n, r }'
}

printf '%-44s %8s %10s %10s %6s %6s\n' "page (then idle ${seconds} s)" "CPU %" "RSS MB" "Pss MB" "procs" "pages"
step=0
measure() {
    sleep "${2:-2}"   # what the step started settles first
    step=$((step + 1))
    if [ -n "${IDLE_SHOTS:-}" ]; then
        mkdir -p "$IDLE_SHOTS"
        import -window root "$IDLE_SHOTS/$(printf %02d $step).png"
    fi
    local before after
    before=$(ticks)
    sleep "$seconds"
    after=$(ticks)
    report "$1" $((after - before))
}

# The pointer sweeping over the tabs: every hover repaints a tab and its
# caption, and the window is drawn again.
sweep() {
    sleep 2
    local before after end=$((SECONDS + seconds))
    before=$(ticks)
    while [ $SECONDS -lt $end ]; do
        for x in 8 87 166 245 324 403; do xdotool mousemove $((SX + 247 + x + 36)) $((SY + 47 + 11)); sleep 0.05; done
    done
    after=$(ticks)
    report "$1" $((after - before))
    xdotool mousemove 1000 740
}

measure "start-up, before any click" 3
sweep "pointer over the tabs (20 moves a second)"
tab $TAB_TASKS;      measure "Zadania"
tab $TAB_BODY;       measure "Mowa Ciała"
tab $TAB_TESTS;      measure "Testy"
tab $TAB_EYES;       measure "Ruchy oczu (no animation chosen)"
tab $TAB_DICTIONARY; measure "Słownik"
tab $TAB_LESSONS;    measure "Lekcje"
before_pss=$last_pss; before_procs=$last_procs
xdotool mousemove $((PX + 200)) $((PY + 300))
for _ in $(seq 1 10); do xdotool click 5; done
# At the end of the index's range lesson 35's entry stands at 1248 - 1111.
click $((PX + 48 + 60)) $((PY + 1248 - 1111 + 8)); measure "web lesson (lesson 35)" 6
click $((SX + 62 + 30)) $((SY + 5 + 9));           measure "Artykuły (local site)" 6
shown_pss=$last_pss; shown_procs=$last_procs
tab $TAB_LESSONS;    measure "Lekcje, after the web pages"
sleep $((30 + 2 - seconds > 0 ? 30 + 2 - seconds : 0))
measure "Lekcje, 30 s after leaving the web pages" 0
after_pss=$last_pss; after_procs=$last_procs; after_renderers=$last_renderers
tab $TAB_BODY;       measure "Mowa Ciała, after the web pages"
tab $TAB_DICTIONARY; measure "Słownik, after the web pages"
tab $TAB_EYES;       measure "Ruchy oczu, after the web pages"
sweep "pointer over the tabs, after the web pages"
awk -v b="$before_pss" -v bn="$before_procs" -v w="$shown_pss" -v wn="$shown_procs" -v a="$after_pss" -v an="$after_procs" \
    -v ar="$after_renderers" 'BEGIN {
    printf "web engine: Pss %.1f MB in %d processes before the first web page, %.1f MB in %d with one shown,\n", b / 1024, bn, w / 1024, wn
    printf "  %.1f MB in %d 30 s after leaving them (%.2fx before), %d page processes\n", a / 1024, an, a / b, ar
}'
echo "goals: CPU <= 0.5 % on every page; RSS <= 80 MB in one process until a web page is shown;"
echo "  30 s after the web pages no page process and Pss <= 2x that before the first"
