#!/usr/bin/env bash
# The hosted schema on a real PostgreSQL 15: a cluster of its own in a
# temporary folder (a unix socket there, no TCP port), the stand-in of what
# the hosted engine provides, every migration in order, then the drift check
# against the tables, buckets and functions the local server serves, the
# cross-account table run as each role, and the drift check shown to fail on
# a column only the local server has.
#
#   hosted_backend_test.sh <local backend> [migrations folder]
set -euo pipefail

backend=${1:?local backend}
here=$(cd "$(dirname "$0")" && pwd)
migrations=${2:-$here/../../supabase/migrations}
pg_bin=${LECTORIO_PG_BIN:-/usr/lib/postgresql/15/bin}
if [ ! -x "$pg_bin/postgres" ]; then
  echo "FAIL: no PostgreSQL 15 in $pg_bin (scripts/setup.sh installs postgresql-15)"
  exit 1
fi

work=$(mktemp -d)
data="$work/data"
socket="$work/socket"
# The server refuses to run as root: as root, the cluster belongs to nobody.
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  as_owner=(runuser -u nobody --)
  chmod 711 "$work"
  mkdir -m 700 "$data" "$socket"
  chown nobody "$data" "$socket"
else
  mkdir -m 700 "$data" "$socket"
fi
stop() {
  "${as_owner[@]}" "$pg_bin/pg_ctl" -D "$data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap stop EXIT

"${as_owner[@]}" "$pg_bin/initdb" -D "$data" -U postgres --auth=trust --no-sync -E UTF8 --locale=C.UTF-8 >"$work/initdb.log" 2>&1 \
  || { cat "$work/initdb.log"; exit 1; }
# pg_ctl -w returns once the server accepts connections.
"${as_owner[@]}" "$pg_bin/pg_ctl" -D "$data" -w -l "$data/server.log" \
  -o "-k $socket -c listen_addresses= -F" start >/dev/null \
  || { cat "$data/server.log"; exit 1; }

sql() { "$pg_bin/psql" -X -q -h "$socket" -U postgres -d postgres -v ON_ERROR_STOP=1 "$@"; }

sql -f "$here/auth_stand_in.sql"
applied=0
for migration in "$migrations"/[0-9]*.sql; do
  # One transaction each, as the hosted migration tool applies them.
  sql -1 -f "$migration" || { echo "FAIL: $(basename "$migration") did not apply"; exit 1; }
  applied=$((applied + 1))
done
[ "$applied" -gt 0 ] || { echo "FAIL: no migration in $migrations"; exit 1; }
echo "applied $applied migrations"

"$backend" --print-schema >"$work/schema.json"
sql -v schema="$(cat "$work/schema.json")" -f "$here/schema_drift.sql" -f "$here/cross_account.sql"

# The check itself: a column the local server alone has fails it, by name.
sql -At -v schema="$(cat "$work/schema.json")" >"$work/drifted.json" <<'SQL'
select jsonb_set(:'schema'::jsonb, '{tables,0,columns}',
                 (:'schema'::jsonb #> '{tables,0,columns}') || '[{"name": "added_alone", "type": "text"}]');
SQL
if sql -v schema="$(cat "$work/drifted.json")" -f "$here/schema_drift.sql" >"$work/drift.log" 2>&1; then
  echo "FAIL: the drift check passed a column only the local server has"
  exit 1
fi
grep -q "column [a-z_]*\.added_alone text only in the local server" "$work/drift.log" \
  || { echo "FAIL: the drift check did not name the added column:"; cat "$work/drift.log"; exit 1; }
echo "the drift check names a column only the local server has"
