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
# Whatever a failed run leaves goes at the end.
trap 'pkill -u "$account" 2>/dev/null || true; rm -rf "$home"' EXIT
mkdir -p "$home/scripts"
cp "$script" "$home/scripts/japanese-session"
cp "$probe" "$home/probe"
chown -R "$account:" "$home"
chmod 0755 "$home"
status=0
runuser -u "$account" -- env HOME="$home" "$home/scripts/japanese-session" "$home/probe" || status=$?
# Nothing the session started outlives it: mozc's server, which fcitx5 starts on its own, once
# stayed behind at every run. What was told to end has a moment to.
for _ in $(seq 50); do
  pgrep -u "$account" >/dev/null || break
  sleep 0.1
done
if left=$(pgrep -a -u "$account"); then
  echo "still running after the session ended:" >&2
  echo "$left" >&2
  exit 1
fi
exit "$status"
