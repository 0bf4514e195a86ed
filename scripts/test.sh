#!/usr/bin/env bash
# Sets up, builds with sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/ccache-env.sh
cmake --preset ci >/dev/null
cmake --build --preset ci
# As many test areas at once as the cores allow and the memory holds: the
# largest area peaks at about 2.5 GB resident in this sanitizer build
# (lexicon, measured 2,497 MB), so 24 GB runs eight at a time.
peak_mb=2600
avail_mb=$(awk '/^MemAvailable:/ {print int($2 / 1024)}' /proc/meminfo)
jobs=$(( avail_mb / peak_mb ))
cores=$(nproc)
if (( jobs > cores )); then jobs=$cores; fi
if (( jobs < 1 )); then jobs=1; fi
ctest --preset ci -j"$jobs"
