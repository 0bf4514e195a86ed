#!/usr/bin/env bash
# Sets up, builds with sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/ccache-env.sh

# The compiler jobs share the memory free when the run starts, less 6 GB left
# to the machine; the tests running at once share half of it.
avail_mb=$(awk '/^MemAvailable:/ {print int($2 / 1024)}' /proc/meminfo)
build_budget_mb=$(( avail_mb - 6000 ))
budget_mb=$(( avail_mb / 2 ))
cores=$(nproc)
within_cores() {
  local n=$1
  if (( n > cores )); then n=$cores; fi
  if (( n < 1 )); then n=1; fi
  echo "$n"
}

# The largest unity batch needs about 1.5 GB of compiler memory.
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$(within_cores $(( build_budget_mb / 1500 )))"

# Each test declares its peak memory (cmake/TestMemory.cmake); ctest starts a
# test only while the budget holds it. The largest declares 3.4 GB: a smaller
# budget still runs it, alone.
slots=$(( budget_mb / 100 ))
if (( slots < 34 )); then slots=34; fi
spec="$PWD/build/ci/test-memory.json"
printf '{"version": {"major": 1, "minor": 0}, "local": [{"memory": [{"id": "0", "slots": %d}]}]}\n' "$slots" >"$spec"
ctest --preset ci -j"$cores" --resource-spec-file "$spec"
