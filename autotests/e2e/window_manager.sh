#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program under a real X server with a window manager (openbox
# unless named) and uses the window commands on the stage as a person would:
# the window starts maximised as the window manager understands it, so the
# first click on the maximise hot spot gives the 800 x 600 window, framed,
# centred, its title bar on the screen, and the second covers the screen
# again; the about box is a dialog of the main window, where it is placed;
# minimise iconifies, and after the desktop restores the window the
# maximise hot spot toggles the frame again.
#
#   window_manager.sh <program> <shots> [openbox|metacity|xfwm4|icewm|fluxbox]
set -euo pipefail
program=$1
shots=$2
manager=${3:-openbox}
source "$(dirname "$0")/x_server.sh"

case $manager in
    openbox) manager_command=(openbox --sm-disable) ;;
    metacity) manager_command=(metacity --sm-disable --replace) ;;
    xfwm4) manager_command=(dbus-run-session xfwm4 --compositor=off --sm-client-disable) ;;
    icewm) manager_command=(icewm) ;;
    fluxbox) manager_command=(fluxbox) ;;
    *) echo "FAIL: unknown window manager $manager"; exit 1 ;;
esac
start_window_manager "${manager_command[@]}"
manager_pid=$window_manager_pid
trap 'kill $manager_pid $xvfb 2>/dev/null; wait $manager_pid $xvfb 2>/dev/null; rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
shot() { sleep "${2:-1}"; import -window root "$shots/$1.png"; }
window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1; }
state() { xprop -id "$1" _NET_WM_STATE; }
maximised() { state "$1" | grep -q _NET_WM_STATE_MAXIMIZED_VERT && state "$1" | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
# "x y width height" of a window's client area on the screen.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print x, y, w, h}'
}

# "left right top bottom" of a window's frame.
frame() { xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ','; }
# The framed window stands in the middle of the screen (to a pixel either
# way), its title bar on the screen.
framed_and_centred() {
    local x y w h left right top bottom screen_w screen_h
    read -r x y w h <<<"$(geometry "$1")"
    read -r left right top bottom <<<"$(frame "$1")"
    [ -n "$top" ] || { fail "the window manager gives the window no frame"; return; }
    [ "$top" -gt 0 ] || fail "the framed window has no title bar (frame $left $right $top $bottom)"
    [ $((y - top)) -ge 0 ] || fail "the title bar is off the screen: client at $x, $y, frame top $top"
    # The screen less the window manager's panels.
    local area_x area_y
    read -r area_x area_y screen_w screen_h <<<"$(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | tr -d ',' | cut -d' ' -f1-4)"
    local dx=$(((x - left) - area_x - (screen_w - (w + left + right)) / 2))
    local dy=$(((y - top) - area_y - (screen_h - (h + top + bottom)) / 2))
    [ ${dx#-} -le 1 ] && [ ${dy#-} -le 1 ] ||
        fail "the framed window is not centred: frame at $((x - left)), $((y - top)), $((w + left + right)) x $((h + top + bottom))"
}

# A loaded machine (a sanitizer build) takes longer than a shot's pause:
# before a step is checked, its outcome is waited for, up to 10 s, the
# window asked for anew each time (a frame change can make it anew).
settle() {
    for _ in $(seq 1 50); do
        # A minimised window is not among the visible ones: the old id stays.
        local found
        found=$(window "Amorelle 2 Net") || true
        [ -n "$found" ] && main=$found
        "$@" && return 0
        sleep 0.2
    done
    return 0
}
size_is() { local x y w h; read -r x y w h <<<"$(geometry "$main")"; [ "$w x $h" = "$1" ]; }
normal_sized() { size_is "800 x 600" && ! maximised "$main"; }
whole_screen() { size_is "1024 x 768" && maximised "$main"; }

"$program" 2>"$shots/program.log" &
pid=$!
main=""
for _ in $(seq 1 50); do
    main=$(window "Amorelle 2 Net") && [ -n "$main" ] && break
    sleep 0.2
done
[ -n "$main" ] || { echo "FAIL: no window"; exit 1; }
shot 01-start 2
main=$(window "Amorelle 2 Net")
read -r x y w h <<<"$(geometry "$main")"
[ "$w x $h" = "1024 x 768" ] || fail "at start the window is $w x $h, not the whole screen"
maximised "$main" || fail "at start the window manager does not hold the window as maximised ($(state "$main"))"

# The stage's hot spots, from the client area's corner and the stage's place in it.
hot_spot() {
    local x y w h
    read -r x y w h <<<"$(geometry "$1")"
    echo $((x + (w - 800) / 2 + $2)) $((y + (h - 600) / 2 + $3))
}
# Maximise: Label12 at 762, 4 (20 x 16).
xdotool mousemove $(hot_spot "$main" 772 12) click 1
settle normal_sized
shot 02-normal
main=$(window "Amorelle 2 Net")
read -r x y w h <<<"$(geometry "$main")"
[ "$w x $h" = "800 x 600" ] || fail "the first click on maximise gave $w x $h, not 800 x 600"
maximised "$main" && fail "after the first click the window is still maximised"
framed_and_centred "$main"

xdotool mousemove $(hot_spot "$main" 772 12) click 1
settle whole_screen
shot 03-maximised
main=$(window "Amorelle 2 Net")
read -r x y w h <<<"$(geometry "$main")"
[ "$w x $h" = "1024 x 768" ] || fail "the second click on maximise gave $w x $h, not the whole screen"
maximised "$main" || fail "after the second click the window is not maximised"

# O programie: Label111 at 128, 4 (85 x 18). The box stands centred on the
# main window's client area: 1024 / 2 - 500 / 2, 768 / 2 - 299 / 2.
xdotool mousemove $(hot_spot "$main" 170 13) click 1
shot 04-about
about=$(xdotool search --onlyvisible --name "O programie" 2>/dev/null | tail -1) || true
if [ -z "$about" ]; then
    fail "the about box is not shown"
else
    read -r x y w h <<<"$(geometry "$about")"
    [ "$x $y $w $h" = "262 235 500 299" ] || fail "the about box stands at $x, $y, $w x $h, not at 262, 235, 500 x 299"
    xprop -id "$about" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "the about box is not a dialog"
    transient=$(xprop -id "$about" WM_TRANSIENT_FOR | awk '{print $NF}')
    [ "$((transient))" = "$((main))" ] || fail "the about box is transient for $transient, not for the main window $main"
    xdotool mousemove 600 400 click 1
    shot 05-about-closed
    [ -z "$(xdotool search --onlyvisible --name "O programie" 2>/dev/null)" ] || fail "a click did not close the about box"
fi

# Minimise: Label9 at 740, 4 (18 x 16).
iconic() { xprop -id "$1" WM_STATE | grep -q 'Iconic'; }
is_iconic() { iconic "$main"; }
xdotool mousemove $(hot_spot "$main" 749 12) click 1
settle is_iconic
shot 06-minimised
iconic "$main" || fail "minimise did not iconify the window ($(xprop -id "$main" WM_STATE | tr '\n' ' '))"

# The desktop restores it (as a taskbar would); the window comes back
# maximised, and the maximise hot spot gives the framed window, not a
# second minimise.
xdotool windowactivate "$main" 2>/dev/null || true
settle whole_screen
shot 07-restored
iconic "$main" && fail "the window manager did not restore the window"
maximised "$main" || fail "the restored window is not maximised ($(state "$main"))"
xdotool mousemove $(hot_spot "$main" 772 12) click 1
settle normal_sized
shot 08-framed-after-restore
main=$(window "Amorelle 2 Net")
iconic "$main" && fail "after minimise and restore the maximise hot spot minimised the window"
read -r x y w h <<<"$(geometry "$main")"
[ "$w x $h" = "800 x 600" ] || fail "after minimise and restore the maximise hot spot gave $w x $h, not 800 x 600"
framed_and_centred "$main"

# The same from the framed window: minimised, restored, and the hot spot
# covers the screen again.
xdotool mousemove $(hot_spot "$main" 749 12) click 1
settle is_iconic
shot 09-minimised-framed
iconic "$main" || fail "minimise did not iconify the framed window"
xdotool windowactivate "$main" 2>/dev/null || true
settle normal_sized
shot 10-restored-framed
read -r x y w h <<<"$(geometry "$main")"
[ "$w x $h" = "800 x 600" ] || fail "the framed window came back as $w x $h"
xdotool mousemove $(hot_spot "$main" 772 12) click 1
settle whole_screen
shot 11-maximised-after-restore
main=$(window "Amorelle 2 Net")
read -r x y w h <<<"$(geometry "$main")"
[ "$w x $h" = "1024 x 768" ] || fail "after the framed window's restore the maximise hot spot gave $w x $h, not the whole screen"

kill -0 $pid 2>/dev/null || fail "the program ended"
kill $pid 2>/dev/null
wait $pid 2>/dev/null || true
echo "screenshots: $shots"
[ $failures -eq 0 ]
