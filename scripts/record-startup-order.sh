#!/usr/bin/env bash
# Records the functions the program runs from its start to the reader, in the
# order callgrind first names them, into cmake/startup-order.txt: optimised
# builds lay these out first, so that the faults of a start land on pages of
# code it uses. Needs valgrind and a bench build (cmake --preset bench &&
# cmake --build --preset bench --target memory_bench). Names no longer in the
# program are skipped by the linker; record again after large changes.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/bench/bench/memory_bench
work=$(mktemp -d)
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/boot.%p" \
  "$bench" --benchmark_filter=NONE >"$work/out" 2>&1 &
boot=$!
trap 'kill -9 "$boot" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 600); do
  grep -q "rss reader" "$work/out" && break
  sleep 1
done
grep -q "rss reader" "$work/out" || { echo "the program did not reach the reader" >&2; exit 1; }
callgrind_control -d "$boot" >/dev/null
sleep 2
kill -9 "$boot"
wait "$boot" 2>/dev/null || true
nm --defined-only "$bench" | awk '{print $3}' | sort -u >"$work/defined"
grep -ohE "^c?fn=\([0-9]+\) .*" "$work"/boot.*.1 | sed -E 's/^c?fn=\([0-9]+\) //' | awk '!seen[$0]++' |
  awk 'NR == FNR { defined[$0] = 1; next } defined[$0]' "$work/defined" - >cmake/startup-order.txt
wc -l cmake/startup-order.txt
