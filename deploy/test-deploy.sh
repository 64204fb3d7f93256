#!/usr/bin/env bash
# The deployment under load: nginx (TLS with a certificate made here) in front of two servers and
# one Redis, all on free loopback ports in a temporary folder. The load tool reports through nginx
# and SIGKILLs one server in the middle; it fails unless every acknowledged report is on the board
# and every failure a client saw was retried until acknowledged.
#   deploy/test-deploy.sh SERVER_EXE LOAD_EXE    (exit 77: nginx or openssl missing, skipped)
# ICERUB_LOAD_REQUESTS (12000) and ICERUB_LOAD_CLIENTS (16) size the load; the kill comes after a third.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
server_exe=$1
load_exe=$2
for tool in nginx openssl redis-server curl; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (tools/ensure-packages.sh)"; exit 77; }
done

dir=$(mktemp -d)
trap '"$here/stop.sh" "$dir"; rm -rf "$dir"' EXIT
# Four ports nobody listens on, as the kernel hands them out.
read -r https_port port1 port2 redis_port < <(python3 -c '
import socket
socks = [socket.socket() for _ in range(4)]
for s in socks: s.bind(("127.0.0.1", 0))
print(*[s.getsockname()[1] for s in socks])')

mkdir -p "$dir/tls"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
    -keyout "$dir/tls/key.pem" -out "$dir/tls/cert.pem" 2>/dev/null

# The load tool climbs and reports far faster than a player: the climb and player rules are off.
ICERUB_SERVER=$server_exe ICERUB_HTTPS_PORT=$https_port ICERUB_SERVER_PORTS="$port1 $port2" \
    ICERUB_REDIS_PORT=$redis_port "$here/start.sh" "$dir" --level-seconds 0 --player-rate 0

victim=$(cat "$dir/server1.pid")
requests=${ICERUB_LOAD_REQUESTS:-12000}
status=0
"$load_exe" --url "https://127.0.0.1:$https_port" --ca "$dir/tls/cert.pem" --kill "$victim@$((requests / 3))" \
    --requests "$requests" --players 400 --clients "${ICERUB_LOAD_CLIENTS:-16}" || status=$?
# Gone, or a zombie until its new parent reaps it.
alive() { [ -n "$(ps -o stat= -p "$1" | grep -v Z)" ]; }
if alive "$victim"; then
    echo "server 1 (pid $victim) is still running: it was never killed"
    status=1
fi
echo "nginx retried on the other server $(grep -c 'upstream' "$dir/nginx-error.log" || true) times"
exit $status
