#!/usr/bin/env bash
# Sets up, builds the optimised program and starts it. Arguments go to the program.
#   --local-backend (first argument): runs it against our local backend, on a
#   database kept in the data folder, offering the content the build imported
#   (build/run/content), and stops the server when the program ends.
set -euo pipefail
cd "$(dirname "$0")/.."
local_backend=0
if [[ "${1:-}" == "--local-backend" ]]; then
  local_backend=1
  shift
fi
bash scripts/setup.sh
source scripts/ccache-env.sh
cmake --preset run >/dev/null
if (( ! local_backend )); then
  cmake --build --preset run --target lectorio
  exec build/run/src/lectorio "$@"
fi

cmake --build --preset run --target lectorio lectorio_local_backend_server
data="${LECTORIO_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Lectorio}"
# A fixed port: the program keeps its session for the server's address.
port="${LECTORIO_LOCAL_BACKEND_PORT:-54321}"
source scripts/local-backend.sh
start_local_backend build/run/tools/local_backend/lectorio-local-backend "$data/local-backend" "$port" \
  --assets build/run/assets --content build/run/content
trap 'kill "$local_backend_pid" 2>/dev/null || true; wait "$local_backend_pid" 2>/dev/null || true' EXIT
echo "Local backend on http://127.0.0.1:$port (log: $local_backend_log)"
status=0
SUPABASE_URL="http://127.0.0.1:$port" SUPABASE_PUBLISHABLE_KEY=local-publishable-key \
  build/run/src/lectorio "$@" || status=$?
exit "$status"
