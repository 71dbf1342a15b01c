#!/usr/bin/env bash
# Starts scripts/japanese-session with the probe as its program: the session must come up
# (virtual X, window manager, bus, fcitx5 with mozc) and the suite's fields must switch fcitx5
# on and off. Run as root (as CI is), it runs as an ordinary account of its own, as a person
# must: the script and the probe are copied where that account can reach them.
set -euo pipefail
script=$1
probe=$2
unset DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR
if [[ $(id -u) -ne 0 ]]; then
  exec "$script" "$probe"
fi
account=garavio-session-test
# One run at a time on a machine: the end of a run stops every program of the account.
exec 7>/tmp/garavio-session-test.lock
flock 7
id "$account" >/dev/null 2>&1 || useradd --system --shell /usr/sbin/nologin "$account"
home=$(mktemp -d /tmp/garavio-session-test.XXXXXX)
# mozc's server outlives the session it was started for: end the account's programs too.
trap 'pkill -u "$account" 2>/dev/null; rm -rf "$home"' EXIT
mkdir -p "$home/scripts"
cp "$script" "$home/scripts/japanese-session"
cp "$probe" "$home/probe"
chown -R "$account:" "$home"
chmod 0755 "$home"
runuser -u "$account" -- env HOME="$home" "$home/scripts/japanese-session" "$home/probe"
