#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Presses a control of a running program by its accessible name, as a
# screen reader's user would: through the accessibility bus, so that it
# works where nothing can move a pointer (a headless Wayland compositor).
#
#   press_control.py <name> [how many times]
#   press_control.py --extents <name>   prints "x y width height" of each
#                                       control of that name that shows, in
#                                       its window's coordinates
#   press_control.py --windows          prints the name of each window of
#                                       each program on the bus
import sys
import time

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"


def a11y_bus():
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
    return dbus.bus.BusConnection(address)


def find_all(bus, service, path, name, depth=0):
    node = bus.get_object(service, path)
    if depth > 0 and node.Get(ACCESSIBLE, "Name", dbus_interface=dbus.PROPERTIES_IFACE) == name:
        yield node
    if depth > 12:
        return
    for child_service, child_path in node.GetChildren(dbus_interface=ACCESSIBLE):
        yield from find_all(bus, child_service, child_path, name, depth + 1)


def find(bus, service, path, name):
    return next(find_all(bus, service, path, name), None)


STATE_SHOWING = 25


def extents(name):
    bus = a11y_bus()
    for node in find_all(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root", name):
        states = node.GetState(dbus_interface=ACCESSIBLE)
        if not (states[STATE_SHOWING // 32] >> (STATE_SHOWING % 32)) & 1:
            continue
        x, y, w, h = node.GetExtents(dbus.UInt32(1), dbus_interface="org.a11y.atspi.Component")
        print(x, y, w, h)
    return 0


def windows():
    bus = a11y_bus()
    root = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    for service, path in root.GetChildren(dbus_interface=ACCESSIBLE):
        application = bus.get_object(service, path)
        for child_service, child_path in application.GetChildren(dbus_interface=ACCESSIBLE):
            window = bus.get_object(child_service, child_path)
            print(window.Get(ACCESSIBLE, "Name", dbus_interface=dbus.PROPERTIES_IFACE))
    return 0


def main():
    if sys.argv[1] == "--windows":
        return windows()
    if sys.argv[1] == "--extents":
        return extents(sys.argv[2])
    name = sys.argv[1]
    times = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    bus = a11y_bus()
    control = None
    for _ in range(100):
        try:
            control = find(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root", name)
        except dbus.DBusException:
            control = None
        if control is not None:
            break
        time.sleep(0.1)
    if control is None:
        print(f"FAIL: no control named {name}")
        return 1
    for _ in range(times):
        control.DoAction(0, dbus_interface="org.a11y.atspi.Action")
    return 0


if __name__ == "__main__":
    sys.exit(main())
