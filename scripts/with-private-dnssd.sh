#!/usr/bin/env bash
# Runs a command next to a DNS-SD daemon of its own, cut off from every
# network but loopback:
#
#   scripts/with-private-dnssd.sh <command> [arguments...]
#
# The command, a D-Bus daemon and an avahi-daemon share new PID, network and
# mount namespaces. The network namespace has nothing but loopback, so neither
# the command nor the daemon can send a packet beyond the machine, and a
# service published there resolves to 127.0.0.1. /run is a private tmpfs, so
# the machine's own D-Bus and avahi-daemon (if any) are out of sight and
# nothing is ever written to the machine's /run. Clients find the private bus
# through DBUS_SYSTEM_BUS_ADDRESS; OCA_PRIVATE_DNSSD=1 tells the tests that the
# daemon is there. The daemon's static service folder is a private tmpfs too,
# named by OCA_DNSSD_SERVICE_DIR: service files written there are published
# after "avahi-daemon --reload".
#
# Every run gets namespaces of its own, so runs at the same time never meet.
# When the command ends, however it ends, the kernel ends the daemons with the
# PID namespace and drops the namespaces and the tmpfs.
#
# OCA_DNSSD_LOG names a file for the daemons' output (default: discarded).
# Needs root.
set -euo pipefail

log() { echo "private-dnssd: $*" >&2; }

if [ "${1:-}" != "--inside" ]; then
  if [ $# -eq 0 ]; then
    echo "usage: $0 <command> [arguments...]" >&2
    exit 2
  fi
  source "$(dirname "$0")/need-root.sh"
  for tool in unshare ip mount dbus-daemon dbus-send avahi-daemon; do
    command -v "$tool" >/dev/null || { log "missing $tool"; exit 1; }
  done
  log_file=${OCA_DNSSD_LOG:-/dev/null}
  if [ "$log_file" != /dev/null ]; then
    : > "$log_file"
    log_file=$(realpath "$log_file")
  fi
  # --kill-child: should this script be killed, the namespace's first process
  # dies with it and takes every process of the namespace along.
  OCA_DNSSD_LOG=$log_file exec unshare --pid --fork --kill-child --mount-proc --net --mount \
    -- bash "$0" --inside "$@"
fi
shift

log_file=${OCA_DNSSD_LOG:-/dev/null}
run_dir=/run/oca-dnssd
bus_address="unix:path=$run_dir/system_bus_socket"

ip link set lo up
# avahi-daemon only uses interfaces that can multicast.
ip link set lo multicast on
mount -n -t tmpfs -o mode=0755,size=16m oca-dnssd /run
mkdir -p "$run_dir" /run/avahi-daemon
# Static service files: the daemon publishes what a program writes there after
# "avahi-daemon --reload", without a D-Bus client per service (the scale
# benchmark's thousand simulated devices). Private like /run.
service_dir=/etc/avahi/services
if [ -d "$service_dir" ]; then
  mount -n -t tmpfs -o mode=0755,size=16m oca-dnssd-services "$service_dir"
else
  service_dir=
fi

cat > "$run_dir/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>$bus_address</listen>
  <auth>EXTERNAL</auth>
  <!-- Every DNS-SD registration and query of the library is a connection of
       its own: a thousand simulated devices need more than the default 256
       per user. -->
  <limit name="max_connections_per_user">16384</limit>
  <limit name="max_completed_connections">16384</limit>
  <limit name="max_incomplete_connections">1024</limit>
  <!-- Only processes of this mount namespace can reach the socket. -->
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
EOF

cat > "$run_dir/avahi-daemon.conf" <<'EOF'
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

[rlimits]
EOF
# The daemons hold a descriptor per client: as many as the hard limit allows.
ulimit -n "$(ulimit -Hn)"

export DBUS_SYSTEM_BUS_ADDRESS=$bus_address

call() {
  timeout 5 dbus-send --system --print-reply --dest="$1" "$2" "$3" 2>/dev/null
}

# Bounded wait until the command succeeds (tenths of a second).
wait_for() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" >/dev/null && return 0
    sleep 0.1
  done
  return 1
}

bus_answers() { call org.freedesktop.DBus / org.freedesktop.DBus.ListNames; }
# State 2 is "running": the host name is established and services can be published.
avahi_runs() {
  call org.freedesktop.Avahi / org.freedesktop.Avahi.Server.GetState | grep -q "int32 2"
}

dbus-daemon --config-file="$run_dir/bus.conf" --nofork --nopidfile >>"$log_file" 2>&1 &
wait_for 100 bus_answers || { log "the private D-Bus daemon did not answer"; exit 1; }

avahi-daemon --no-drop-root --no-chroot --no-rlimits --no-proc-title -f "$run_dir/avahi-daemon.conf" \
  >>"$log_file" 2>&1 &
wait_for 200 avahi_runs || { log "the private avahi-daemon did not come up"; exit 1; }

export OCA_PRIVATE_DNSSD=1
if [ -n "$service_dir" ]; then
  export OCA_DNSSD_SERVICE_DIR=$service_dir
fi
# No exec: this shell is the namespace's first process and must outlive the
# command, so that the daemons end only after it.
set +e
"$@"
status=$?
exit "$status"
