#!/usr/bin/python3
# Presses a control of a running program by its accessible name, as a
# screen reader's user would: through the accessibility bus, so that it
# works where nothing can move a pointer (a headless Wayland compositor).
#
#   press_control.py <name> [how many times]
import sys
import time

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"


def a11y_bus():
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
    return dbus.bus.BusConnection(address)


def find(bus, service, path, name, depth=0):
    node = bus.get_object(service, path)
    if depth > 0 and node.Get(ACCESSIBLE, "Name", dbus_interface=dbus.PROPERTIES_IFACE) == name:
        return node
    if depth > 12:
        return None
    for child_service, child_path in node.GetChildren(dbus_interface=ACCESSIBLE):
        found = find(bus, child_service, child_path, name, depth + 1)
        if found is not None:
            return found
    return None


def main():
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
