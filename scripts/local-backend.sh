# Sourced by run.sh (and the command-line test): starts the local backend in the
# background with its database and log in a folder of the user's alone (0700;
# the log, 0600 from the start, holds every mailed code), and waits until it
# listens. Sets local_backend_pid and local_backend_log.
#   start_local_backend <server program> <folder> <port> [server arguments...]
start_local_backend() {
  local server=$1 folder=$2 port=$3
  shift 3
  (umask 077 && mkdir -p "$folder")
  chmod 700 "$folder"
  local_backend_log="$folder/server.log"
  # A log of an earlier run is made private before it is emptied and written again.
  if [[ -e "$local_backend_log" ]]; then chmod 600 "$local_backend_log"; fi
  (umask 077 && exec "$server" --port "$port" --db "$folder/backend.sqlite" "$@" >"$local_backend_log" 2>&1) &
  local_backend_pid=$!
  until grep -q "^Local backend listening on " "$local_backend_log" 2>/dev/null; do
    if ! kill -0 "$local_backend_pid" 2>/dev/null; then
      echo "The local backend did not start:" >&2
      cat "$local_backend_log" >&2
      return 1
    fi
    sleep 0.2
  done
}
