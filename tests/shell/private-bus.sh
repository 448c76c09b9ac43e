#!/bin/sh
# Runs a test (the command given) on a session bus of its own: a dbus-daemon
# that can start no service and lets every peer in, listening in a
# temporary folder, ended with the test. Its address is in
# QUIRSEL_PORTAL_TEST_BUS, so that the test never takes the desktop's bus.
# The bus is started here, outside the test, because a test of another
# processor runs under qemu's user-mode emulation, which cannot fork a
# program from it (clone with CLONE_VM fails there with EINVAL).
set -u
dir=$(mktemp -d) || exit 1
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
trap 'exit 1' HUP INT TERM
cat >"$dir/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$dir</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$dir/bus.conf" --nofork --print-address=3 3>"$dir/address" &
pid=$!
tries=0
until [ -s "$dir/address" ]; do
    if ! kill -0 "$pid" 2>/dev/null || [ "$tries" -ge 100 ]; then
        echo "private-bus.sh: dbus-daemon did not start (is it installed?)" >&2
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
done
QUIRSEL_PORTAL_TEST_BUS=$(head -n 1 "$dir/address")
export QUIRSEL_PORTAL_TEST_BUS
"$@"
