#!/usr/bin/python3
"""A screen reader's view of a list of a running program, through AT-SPI.

    rows_of.py PID LIST-NAME

It stays on the bus as a screen reader does, listening for the events
screen readers listen for, and keeps the rows it has read until the program
says the list's children changed, as screen readers keep what they learnt. Each line "read" on its input is answered with the names of
the list's rows, one a line, then a line "--end--"; "--missing--" instead
when the program or the list is not on the bus. It ends with its input."""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

LISTS = (Atspi.Role.LIST, Atspi.Role.LIST_BOX, Atspi.Role.TABLE, Atspi.Role.TREE)
ROWS = (Atspi.Role.LIST_ITEM, Atspi.Role.TABLE_CELL)


def find(node, name, depth=0):
    if node is None or depth > 40:
        return None
    if node.get_name() == name and node.get_role() in LISTS:
        return node
    for index in range(node.get_child_count()):
        found = find(node.get_child_at_index(index), name, depth + 1)
        if found is not None:
            return found
    return None


def rows(pid, name):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        try:
            if application is None or application.get_process_id() != pid:
                continue
            found = find(application, name)
        except GLib.Error:
            continue
        if found is None:
            continue
        names = []
        for row in range(found.get_child_count()):
            child = found.get_child_at_index(row)
            if child is not None and child.get_role() in ROWS:
                names.append(child.get_name())
        return names
    return None


CACHE = {}


def forget(event):
    # What a screen reader learnt of an object holds until the program says
    # its children changed.
    if event.type.startswith("object:children-changed"):
        CACHE.clear()


def cached_rows(pid, name):
    if "rows" not in CACHE:
        found = rows(pid, name)
        if found is None:
            return None
        CACHE["rows"] = found
    return CACHE["rows"]


def main():
    pid, name = int(sys.argv[1]), sys.argv[2]
    listener = Atspi.EventListener.new(forget)
    for kind in ("object:children-changed", "object:state-changed", "object:property-change",
                 "object:selection-changed", "object:active-descendant-changed", "focus:"):
        listener.register(kind)
    loop = GLib.MainLoop()

    def answer(channel, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        try:
            found = cached_rows(pid, name)
        except GLib.Error:
            found = None
        if found is None:
            sys.stdout.write("--missing--\n")
        else:
            sys.stdout.write("".join(row + "\n" for row in found) + "--end--\n")
        sys.stdout.flush()
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP, answer)
    loop.run()
    return 0


sys.exit(main())
