#!/usr/bin/env bash
# Starts the leaderboard as it runs in production, all in one folder on this machine: one Redis,
# two or more icerub-leaderboard processes sharing it (and one signing key), and nginx in front
# ending TLS. Stop it with deploy/stop.sh DIR.
#
#   deploy/start.sh DIR [icerub-leaderboard options...]
#
# DIR/tls/cert.pem and DIR/tls/key.pem must hold the certificate and its key (see the README for
# a self-signed pair to try it out). Ports and the server executable come from the environment:
#   ICERUB_HTTPS_PORT (8443)  ICERUB_SERVER_PORTS ("8471 8472")  ICERUB_REDIS_PORT (6390)
#   ICERUB_SERVER (build/release/icerub-leaderboard)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 DIR [server options...]" >&2; exit 2; }
dir=$(mkdir -p "$1" && cd "$1" && pwd)
shift
https_port=${ICERUB_HTTPS_PORT:-8443}
server_ports=${ICERUB_SERVER_PORTS:-"8471 8472"}
redis_port=${ICERUB_REDIS_PORT:-6390}
server=${ICERUB_SERVER:-$here/../build/release/icerub-leaderboard}

fail() { echo "deploy: $*" >&2; exit 1; }
[ -x "$server" ] || fail "no server executable at $server (make it, or set ICERUB_SERVER)"
for f in cert.pem key.pem; do [ -r "$dir/tls/$f" ] || fail "missing $dir/tls/$f"; done
command -v nginx >/dev/null || fail "nginx is missing: run tools/ensure-packages.sh"

# Waits up to 5 s for a command to succeed.
wait_for() {
    for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
    return 1
}

umask 077
mkdir -p "$dir/redis" "$dir/nginx-temp"

redis-server "$here/redis.conf" --port "$redis_port" --dir "$dir/redis" --appendfilename leaderboard.aof \
    --logfile "$dir/redis.log" --daemonize no &
echo $! > "$dir/redis.pid"
wait_for redis-cli -p "$redis_port" ping || fail "redis did not start (see $dir/redis.log)"

# Every process signs and checks tokens with the same key, made once here.
[ -s "$dir/signing.key" ] || head -c 32 /dev/urandom > "$dir/signing.key"

upstreams=""
n=0
for port in $server_ports; do
    n=$((n + 1))
    "$server" --redis "127.0.0.1:$redis_port" --key "$dir/signing.key" --port "$port" --proxy 127.0.0.1 \
        --address-rate 0 "$@" > "$dir/server$n.out" 2> "$dir/server$n.log" &
    echo $! > "$dir/server$n.pid"
    upstreams+="        server 127.0.0.1:$port max_fails=1 fail_timeout=10s;"$'\n'
done
for i in $(seq "$n"); do
    wait_for grep -q "listening on" "$dir/server$i.out" || fail "server $i did not start (see $dir/server$i.log)"
done

sed -e "s|@DIR@|$dir|g" -e "s|@LISTEN@|127.0.0.1:$https_port|" -e "s|@CERT@|$dir/tls/cert.pem|" \
    -e "s|@CERT_KEY@|$dir/tls/key.pem|" "$here/nginx.conf.template" |
    awk -v ups="$upstreams" '{ if ($0 == "@UPSTREAMS@") printf "%s", ups; else print }' > "$dir/nginx.conf"
nginx -p "$dir" -c "$dir/nginx.conf" -g 'daemon off;' 2>> "$dir/nginx-error.log" &
echo $! > "$dir/nginx.master.pid"
wait_for curl -sf --cacert "$dir/tls/cert.pem" "https://127.0.0.1:$https_port/leaderboard?limit=1" ||
    fail "nginx did not answer (see $dir/nginx-error.log)"
echo "leaderboard at https://127.0.0.1:$https_port ($n servers, redis on $redis_port, folder $dir)"
