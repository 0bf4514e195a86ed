#!/usr/bin/env bash
# Sets up, builds the optimised program and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/ccache-env.sh
cmake --preset run >/dev/null
cmake --build --preset run --target lectorio
exec build/run/src/lectorio "$@"
