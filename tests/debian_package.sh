#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package holds the installed files under /usr and depends on what the program
# needs: Qt 6 Widgets and the font that stands in for Arial.
# Usage: debian_package.sh BUILD_DIR EXPECTED_LIST VERSION
set -euo pipefail
build=$1
expected=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
package=$(echo "$work"/kromalo_${version}_*.deb)
dpkg-deb -x "$package" "$work/root"
diff -u <(sed 's|^|usr/|' "$expected") <(cd "$work/root" && find . -type f | sed 's|^\./||' | sort)

depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6widgets6 libqt6gui6 fonts-liberation qt6-translations-l10n; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || { echo "Depends lacks $needed: $depends"; exit 1; }
done
# The installed program finds its window module: without a display, --pick says so.
said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr"/bin/kromalo --pick 2>&1 >/dev/null) && status=0 || status=$?
[ "$status" -eq 2 ] && [[ "$said" != *saknas* ]] || { echo "--pick from the installed tree: $status, $said"; exit 1; }
echo "debian package: 1 passed, 0 failed"
