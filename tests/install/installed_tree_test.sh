#!/usr/bin/env bash
# What `cmake --install` puts in a folder, read as a distribution reads it: none of
# the build's own files, a machine-readable copyright naming every font and Bible
# translation that ships, a changelog of this version and a manual page listing
# every option the program's --help lists, both compressed with gzip -9n.
#
#   installed_tree_test.sh <cmake> <build folder> <version>
set -uo pipefail

cmake=${1:?cmake}
build=${2:?build folder}
version=${3:?version}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

"$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || {
  cat "$prefix.log"
  rm -f "$prefix.log"
  echo "FAIL: cmake --install exited non-zero"
  exit 1
}
rm -f "$prefix.log"
cd "$prefix" || exit 1

leftovers=$(find . \( -name CMakeFiles -o -name cmake_install.cmake -o -name CTestTestfile.cmake \
  -o -name CMakeCache.txt -o -name Makefile -o -name '*.ninja' -o -name .ninja_log \))
[ -z "$leftovers" ] || fail "build files installed: $leftovers"

doc=share/doc/lectorio
copyright=$doc/copyright
if [ ! -f "$copyright" ]; then
  fail "no $copyright"
else
  [ "$(head -1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "$copyright is not machine-readable: $(head -1 "$copyright")"
  # The patterns of every "Files:" field, continuation lines included, but the catch-all "*".
  mapfile -t patterns < <(awk '/^Files:/ { files = 1; sub(/^Files:/, "") } /^[^ ]/ { files = 0 }
    files { for (i = 1; i <= NF; i++) if ($i != "*") print $i }' "$copyright")
  named() {
    local path=usr/$1 pattern
    for pattern in "${patterns[@]}"; do
      # shellcheck disable=SC2053 # the pattern is a glob, as the copyright format's are
      [[ "$path" == $pattern ]] && return 0
    done
    return 1
  }
  shipped=$(find share/lectorio/assets/fonts -type f \( -name '*.ttf' -o -name '*.otf' \)
    find share/lectorio/assets/bible/translations -mindepth 2 -maxdepth 2 -name index.json)
  [ -n "$shipped" ] || fail "no fonts or translations installed"
  while read -r path; do
    named "$path" || fail "$copyright names no source for $path"
  done <<<"$shipped"
fi

# gzip -9n: maximum compression (XFL 2) and no file name (flag 0x08) or time stamp.
gzip_header() { od -An -tx1 -N9 "$1" | tr -d ' \n'; }
for gz in $doc/changelog.gz share/man/man1/lectorio.1.gz; do
  if [ ! -f "$gz" ]; then
    fail "no $gz"
  elif [[ "$(gzip_header "$gz")" != 1f8b08000000000002 ]]; then
    fail "$gz is not compressed with gzip -9n: $(gzip_header "$gz")"
  fi
done
[[ "$(gzip -dc $doc/changelog.gz 2>/dev/null | head -1)" == "lectorio ($version) "* ]] ||
  fail "the changelog's entry is not $version: $(gzip -dc $doc/changelog.gz 2>/dev/null | head -1)"

# Every option the installed program lists, in its manual page.
help=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= bin/lectorio --help 2>&1)
manual=$(gzip -dc share/man/man1/lectorio.1.gz 2>/dev/null | sed 's/\\-/-/g')
options=$(grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' <<<"$help" | tr -d ' ,' | sort -u)
[ -n "$options" ] || fail "the program's --help listed no options: $help"
for option in $options; do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" <<<"$manual" || fail "the manual page does not list $option"
done

[ "$failures" -eq 0 ] && echo "PASS: the installed tree holds its notices and no build files"
exit $((failures > 0))
