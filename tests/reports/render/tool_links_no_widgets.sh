#!/bin/sh
# The command-line tool prints reports without a window: it must not load Qt Widgets (nor
# anything built on it), so that it runs where no widget library is installed.
tool="$1"
if [ ! -x "$tool" ]; then
    echo "no tool at $tool"
    exit 1
fi
linked=$(ldd "$tool") || exit 1
widgets=$(printf '%s\n' "$linked" | grep -i widgets)
if [ -n "$widgets" ]; then
    echo "$tool loads widget libraries:"
    printf '%s\n' "$widgets"
    exit 1
fi
echo "$tool loads no widget library"
