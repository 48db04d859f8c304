#!/usr/bin/env bash
# A Firebird server of the test run's own, on 127.0.0.1: its own configuration, lock,
# temporary and security files in one folder, a free port and a SYSDBA password made up
# for this run. Sourced by scripts/test.sh:
#   start_test_server   exports DEPO_TEST_SERVER ("localhost/<port>"), ISC_USER, ISC_PASSWORD
#   stop_test_server    stops it by its PID and removes its folder
# The password is handed to the tests through the environment only; it is never printed.

firebird_root=/usr/lib/x86_64-linux-gnu/firebird/3.0
test_server_folder=""
test_server_pid=""

port_is_taken() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start_test_server() {
  local port
  for port in $(seq 3051 3099); do
    port_is_taken "$port" || break
  done
  if port_is_taken "$port"; then
    echo "test server: no free port between 3051 and 3099" >&2
    return 1
  fi

  test_server_folder=$(mktemp -d /tmp/depo-fbserver.XXXXXX)
  local entry
  for entry in plugins lib UDF firebird.msg; do
    ln -s "$firebird_root/$entry" "$test_server_folder/$entry"
  done
  # The character sets (WIN1254) load only from a real file under this root: a linked
  # folder resolves to the package's root and the engine then refuses the module.
  mkdir "$test_server_folder/intl"
  cp "$firebird_root/intl/libfbintl.so" /etc/firebird/3.0/fbintl.conf "$test_server_folder/intl/"
  cp /etc/firebird/3.0/plugins.conf "$test_server_folder/"
  mkdir "$test_server_folder/lock" "$test_server_folder/tmp"
  cat >"$test_server_folder/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $test_server_folder/security3.fdb
UdfAccess = None
CONF
  cat >"$test_server_folder/databases.conf" <<CONF
security.db = $test_server_folder/security3.fdb
{
	RemoteAccess = false
}
CONF

  local password
  password=$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
  (
    export FIREBIRD="$test_server_folder" FIREBIRD_LOCK="$test_server_folder/lock" \
      FIREBIRD_TMP="$test_server_folder/tmp"
    cd "$test_server_folder"
    # A fresh security database of its own, made from the package's script.
    isql-fb -q >/dev/null <<SQL
create database '$test_server_folder/security3.fdb';
input '/usr/share/firebird/3.0/security.sql';
create or alter user SYSDBA password '$password' using plugin Srp;
commit;
SQL
  ) || return 1

  FIREBIRD="$test_server_folder" FIREBIRD_LOCK="$test_server_folder/lock" \
    FIREBIRD_TMP="$test_server_folder/tmp" \
    /usr/sbin/firebird >"$test_server_folder/server.log" 2>&1 &
  test_server_pid=$!

  local waited
  for waited in $(seq 1 50); do
    port_is_taken "$port" && break
    sleep 0.2
  done
  if ! port_is_taken "$port"; then
    echo "test server: did not start; its log:" >&2
    cat "$test_server_folder/server.log" >&2
    return 1
  fi
  export DEPO_TEST_SERVER="localhost/$port" ISC_USER=SYSDBA ISC_PASSWORD="$password"
  echo "test server: Firebird on 127.0.0.1:$port, PID $test_server_pid"
}

stop_test_server() {
  if [ -n "$test_server_pid" ]; then
    # Asked first; a server whose shutdown hangs (as one started without its guard can)
    # is killed after ten seconds, so the run never leaves it behind.
    kill "$test_server_pid" 2>/dev/null || true
    local waited
    for waited in $(seq 1 50); do
      kill -0 "$test_server_pid" 2>/dev/null || break
      sleep 0.2
    done
    kill -9 "$test_server_pid" 2>/dev/null || true
    wait "$test_server_pid" 2>/dev/null || true
    test_server_pid=""
  fi
  if [ -n "$test_server_folder" ]; then
    rm -rf "$test_server_folder"
    test_server_folder=""
  fi
}
