#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# cmake --install puts exactly the expected files under a prefix, and the desktop entry
# and the AppStream metadata pass their validators.
# Usage: install_tree.sh BUILD_DIR EXPECTED_LIST
set -euo pipefail
build=$1
expected=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
diff -u "$expected" <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)

desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml
for size in 16 32 48; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/"*.png | grep -q "PNG image data, $size x $size"
done
grep -q '<release version="1.1.0.2"' "$prefix"/share/metainfo/*.metainfo.xml
echo "install tree: 1 passed, 0 failed"
