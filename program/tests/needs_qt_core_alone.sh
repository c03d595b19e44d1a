#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program itself must need Qt Core and no other Qt library: the window's libraries are the
# module's, so that --convert, --contrast, --help and --version start at a plain program's pace.
#   needs_qt_core_alone.sh PROGRAM MODULE
set -euo pipefail
program=$1 module=$2
command -v readelf >/dev/null || { echo "readelf is missing (Debian's binutils)"; exit 1; }

needed() { readelf --dynamic "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }

qt=$(needed "$program" | grep '^libQt6' || true)
if [ "$qt" != "libQt6Core.so.6" ]; then
  echo "$program needs these Qt libraries, not Qt Core alone:"
  echo "$qt"
  exit 1
fi
# And the module is where the window's libraries went.
needed "$module" | grep -qx 'libQt6Widgets.so.6' || { echo "$module does not need Qt Widgets"; exit 1; }
echo "$program needs $qt alone; $module needs Qt Widgets"
