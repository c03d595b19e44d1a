#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# cmake --install puts exactly the expected files under a prefix, the desktop entry and the
# AppStream metadata pass their validators, the manual page reads without a warning, and
# bash completes the options and the forms; the program finds its window module.
# Usage: install_tree.sh BUILD_DIR EXPECTED_LIST VERSION
set -euo pipefail
build=$1
expected=$2
version=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
diff -u "$expected" <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)

desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml
for size in 16 32 48; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/"*.png | grep -q "PNG image data, $size x $size"
done
grep -q "<release version=\"$version\"" "$prefix"/share/metainfo/*.metainfo.xml
warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$prefix/share/man/man1/kromalo.1" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "man --warnings: $warnings"; exit 1; }
completion=$prefix/share/bash-completion/completions/kromalo
completed=$(bash -c "source '$completion'; COMP_WORDS=(kromalo --format h); COMP_CWORD=2; _kromalo; echo \${COMPREPLY[*]}")
[ "$completed" = "hex hsl hwb" ] || { echo "--format h completes to: $completed"; exit 1; }
for typed in '#' '\#' ''; do
  completed=$(bash -c "source '$completion'; COMP_WORDS=(kromalo --format '$typed'); COMP_CWORD=2; _kromalo; echo \${COMPREPLY[*]}")
  [[ " $completed " == *' \#hex '* ]] || { echo "--format $typed completes to: $completed"; exit 1; }
done
completed=$(bash -c "source '$completion'; COMP_WORDS=(kromalo --co); COMP_CWORD=1; _kromalo; echo \${COMPREPLY[*]}")
[ "$completed" = "--convert --contrast" ] || { echo "--co completes to: $completed"; exit 1; }
completed=$(bash -c "source '$completion'; COMP_WORDS=(kromalo --contrast 777 ''); COMP_CWORD=3; _kromalo; echo \${COMPREPLY[*]}")
[ -z "$completed" ] || { echo "the background after --contrast 777 completes to: $completed"; exit 1; }
# The installed program finds its window module: without a display, --pick says so.
said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix"/bin/kromalo --pick 2>&1 >/dev/null) && status=0 || status=$?
[ "$status" -eq 2 ] && [[ "$said" != *saknas* ]] || { echo "--pick from the installed tree: $status, $said"; exit 1; }
echo "install tree: 1 passed, 0 failed"
