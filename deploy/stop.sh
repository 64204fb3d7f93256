#!/usr/bin/env bash
# Stops what deploy/start.sh DIR started: nginx first, then the servers (each answers what it holds),
# then Redis, which writes its append-only file before it exits.
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 DIR" >&2; exit 2; }
dir=$1
# Gone, or a zombie until its new parent reaps it.
alive() { [ -n "$(ps -o stat= -p "$1" | grep -v Z)" ]; }
for pidfile in "$dir/nginx.master.pid" "$dir"/server*.pid "$dir/redis.pid"; do
    [ -f "$pidfile" ] || continue
    pid=$(cat "$pidfile")
    if kill -TERM "$pid" 2>/dev/null; then
        for _ in $(seq 100); do alive "$pid" || break; sleep 0.05; done
        alive "$pid" && kill -KILL "$pid" 2>/dev/null
    fi
    rm -f "$pidfile"
done
exit 0
