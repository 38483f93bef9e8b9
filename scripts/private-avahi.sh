#!/usr/bin/env bash
# Starts or stops a private DNS-SD daemon for the tests.
#
#   scripts/private-avahi.sh start   start one unless a daemon already answers
#   scripts/private-avahi.sh stop    stop what "start" started, nothing else
#   scripts/private-avahi.sh status  exit 0 when a daemon answers
#
# The daemon runs in a network namespace of its own that has nothing but the
# loopback interface, so it can never advertise on a real network. Clients in
# the normal namespace reach it over the system D-Bus (a system bus is started
# first when none runs) and resolve its services to 127.0.0.1.
#
# Several test runs may overlap: the state is shared under a lock, and the
# last "stop" of the runs that used the private daemon ends it.
set -euo pipefail

state_dir=${OCA_PRIVATE_AVAHI_STATE:-/run/oca-private-avahi}
netns=oca-private-avahi
bus_socket=/run/dbus/system_bus_socket

log() { echo "private-avahi: $*" >&2; }

daemon_answers() {
  [ -S "$bus_socket" ] || return 1
  timeout 5 dbus-send --system --print-reply --dest=org.freedesktop.Avahi / \
    org.freedesktop.Avahi.Server.GetVersionString >/dev/null 2>&1
}

bus_answers() {
  [ -S "$bus_socket" ] || return 1
  timeout 5 dbus-send --system --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.ListNames >/dev/null 2>&1
}

# A process we recorded is still ours only when its pid still runs the same
# program; a stale pid file must never make us signal somebody else.
pid_runs() {
  local pid=$1 name=$2
  [ -n "$pid" ] && [ -r "/proc/$pid/comm" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$name" ]
}

stop_pid() {
  local pid=$1 name=$2
  pid_runs "$pid" "$name" || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do
    pid_runs "$pid" "$name" || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
}

write_config() {
  cat > "$state_dir/avahi-daemon.conf" <<'EOF'
[server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=lo
enable-dbus=yes
ratelimit-interval-usec=1000000
ratelimit-burst=1000

[wide-area]
enable-wide-area=no

[publish]
publish-addresses=yes
publish-hinfo=no
publish-workstation=no
publish-domain=no

[reflector]
enable-reflector=no
EOF
}

refcount() { cat "$state_dir/users" 2>/dev/null || echo 0; }

do_start() {
  mkdir -p "$state_dir"
  if [ -f "$state_dir/avahi.pid" ] && pid_runs "$(cat "$state_dir/avahi.pid")" avahi-daemon; then
    # Ours already runs for another test run: count this one in.
    echo $(( $(refcount) + 1 )) > "$state_dir/users"
    return 0
  fi
  if daemon_answers; then
    log "a DNS-SD daemon already answers; using it"
    return 0
  fi
  for tool in ip avahi-daemon dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null || { log "missing $tool"; return 1; }
  done

  if ! bus_answers; then
    mkdir -p /run/dbus
    # Leftovers of a bus that no longer runs would stop a new one.
    if ! pid_runs "$(cat /run/dbus/pid 2>/dev/null || true)" dbus-daemon; then
      rm -f /run/dbus/pid "$bus_socket"
    fi
    local bus_pid
    bus_pid=$(dbus-daemon --system --fork --print-pid 9>&-)
    echo "$bus_pid" > "$state_dir/dbus.pid"
    for _ in $(seq 50); do bus_answers && break; sleep 0.1; done
    bus_answers || { log "the system bus did not come up"; return 1; }
  fi

  if ! ip netns list | grep -qw "$netns"; then
    ip netns add "$netns"
    touch "$state_dir/netns"
  fi
  ip -n "$netns" link set lo up multicast on
  write_config
  # The namespace shares the file system: the daemon's pid file and runtime
  # directory are the usual ones.
  ip netns exec "$netns" avahi-daemon --no-drop-root --no-chroot --daemonize \
    -f "$state_dir/avahi-daemon.conf" 9>&-
  for _ in $(seq 100); do daemon_answers && break; sleep 0.1; done
  if ! daemon_answers; then
    log "the private avahi-daemon did not answer"
    return 1
  fi
  local pid=""
  for _ in $(seq 20); do
    pid=$(cat /run/avahi-daemon/pid 2>/dev/null || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  echo "$pid" > "$state_dir/avahi.pid"
  echo 1 > "$state_dir/users"
  log "started avahi-daemon (pid $pid) in network namespace $netns"
}

do_stop() {
  [ -d "$state_dir" ] || return 0
  local users
  users=$(refcount)
  if [ "$users" -gt 1 ]; then
    echo $(( users - 1 )) > "$state_dir/users"
    return 0
  fi
  if [ -f "$state_dir/avahi.pid" ]; then
    stop_pid "$(cat "$state_dir/avahi.pid")" avahi-daemon
    rm -f "$state_dir/avahi.pid"
    log "stopped the private avahi-daemon"
  fi
  if [ -f "$state_dir/netns" ]; then
    ip netns del "$netns" 2>/dev/null || true
    rm -f "$state_dir/netns"
  fi
  if [ -f "$state_dir/dbus.pid" ]; then
    local bus_pid
    bus_pid=$(cat "$state_dir/dbus.pid")
    stop_pid "$bus_pid" dbus-daemon
    if [ "$(cat /run/dbus/pid 2>/dev/null || true)" = "$bus_pid" ]; then
      rm -f /run/dbus/pid "$bus_socket"
    fi
    rm -f "$state_dir/dbus.pid"
  fi
  rm -f "$state_dir/users" "$state_dir/avahi-daemon.conf"
  rmdir "$state_dir" 2>/dev/null || true
}

cmd=${1:-}
case "$cmd" in
  start)
    mkdir -p "$(dirname "$state_dir")"
    exec 9>"$state_dir.lock"
    flock 9
    # A start that fails half-way takes back what it had started.
    trap 'log "start failed, cleaning up"; do_stop' EXIT
    do_start
    trap - EXIT
    ;;
  stop)
    mkdir -p "$(dirname "$state_dir")"
    exec 9>"$state_dir.lock"
    flock 9
    do_stop
    ;;
  status)
    daemon_answers
    ;;
  *)
    echo "usage: $0 start|stop|status" >&2
    exit 2
    ;;
esac
