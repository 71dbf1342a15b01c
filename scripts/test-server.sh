# Sourced by scripts/test: starts a throw-away PostgreSQL server for the tests of the server
# target and exports its libpq connection text as GARAVIO_TEST_PG. The server lives in a fresh
# temporary folder (data and socket, no TCP port), runs without fsync, and is stopped and
# removed when the calling script exits for any reason. A server that will not start fails
# the run: the server target is tested on every run, never skipped. It gathers no statistics of
# its own (autovacuum off): the plan tests read the planner's choices over the sample, and
# statistics taken at a moment that follows the machine's speed would change them from run to run.

gv_pg_dir=""
gv_pg_run=()

gv_stop_test_server() {
  [[ -n "$gv_pg_dir" ]] || return 0
  if [[ -f "$gv_pg_dir/data/postmaster.pid" ]]; then
    "${gv_pg_run[@]}" "$gv_pg_bin/pg_ctl" -D "$gv_pg_dir/data" -m immediate -s stop >/dev/null 2>&1 || true
  fi
  rm -rf "$gv_pg_dir"
  gv_pg_dir=""
}

gv_start_test_server() {
  gv_pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [[ -z "$gv_pg_bin" ]]; then
    echo "scripts/test: no PostgreSQL server installed (scripts/setup installs it)" >&2
    return 1
  fi
  # The server refuses to run as root: CI runs as root, so the server runs as the
  # unprivileged user the postgresql package creates.
  if [[ $(id -u) -eq 0 ]]; then
    gv_pg_run=(runuser -u postgres --)
  fi
  gv_pg_dir=$(mktemp -d "${TMPDIR:-/tmp}/garavio-pg.XXXXXX")
  trap gv_stop_test_server EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  if [[ $(id -u) -eq 0 ]]; then
    chown postgres: "$gv_pg_dir"
  fi
  chmod 0755 "$gv_pg_dir"

  local user=garavio
  if ! "${gv_pg_run[@]}" "$gv_pg_bin/initdb" -D "$gv_pg_dir/data" -U "$user" -A trust -E UTF8 \
    --locale=C.UTF-8 --no-sync >"$gv_pg_dir/initdb.log" 2>&1; then
    cat "$gv_pg_dir/initdb.log" >&2
    echo "scripts/test: the test database server could not be initialised" >&2
    return 1
  fi
  if ! "${gv_pg_run[@]}" "$gv_pg_bin/pg_ctl" -D "$gv_pg_dir/data" -l "$gv_pg_dir/server.log" -w -t 60 -s \
    -o "-c listen_addresses='' -k $gv_pg_dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200 -c autovacuum=off" \
    start; then
    cat "$gv_pg_dir/server.log" >&2
    echo "scripts/test: the test database server did not start" >&2
    return 1
  fi
  export GARAVIO_TEST_PG="host=$gv_pg_dir port=5432 dbname=postgres user=$user connect_timeout=5"
}

# Drops the test database templates (gvtpl_*) on the server of the connection text.
gv_drop_test_templates() {
  local psql
  psql=$(ls /usr/lib/postgresql/*/bin/psql 2>/dev/null | sort -V | tail -n 1)
  [[ -n "$psql" ]] || psql=psql
  local name
  for name in $("$psql" "$1" -XAtq -c "SELECT datname FROM pg_database WHERE datname LIKE 'gvtpl\_%'"); do
    "$psql" "$1" -Xq -c "DROP DATABASE IF EXISTS \"$name\" WITH (FORCE)"
  done
}
