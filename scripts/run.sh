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
server_dir="$data/local-backend"
mkdir -p "$server_dir"
# A fixed port: the program keeps its session for the server's address.
port="${LECTORIO_LOCAL_BACKEND_PORT:-54321}"
build/run/tools/local_backend/lectorio-local-backend --port "$port" --db "$server_dir/backend.sqlite" \
  --assets build/run/assets --content build/run/content >"$server_dir/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
until grep -q "^Local backend listening on " "$server_dir/server.log"; do
  if ! kill -0 "$server" 2>/dev/null; then
    echo "The local backend did not start:" >&2
    cat "$server_dir/server.log" >&2
    exit 1
  fi
  sleep 0.2
done
echo "Local backend on http://127.0.0.1:$port (log: $server_dir/server.log)"
status=0
SUPABASE_URL="http://127.0.0.1:$port" SUPABASE_PUBLISHABLE_KEY=local-publishable-key \
  build/run/src/lectorio "$@" || status=$?
exit "$status"
