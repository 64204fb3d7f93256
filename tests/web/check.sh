#!/usr/bin/env bash
# make web-check: serves build/web on a loopback port, as any static host would, and drives
# Debian's Chromium through it with puppeteer-core (from npm, kept in a cache outside the clone;
# no browser is downloaded). Screenshots land in build/web-check/.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -e build/web/index.html ] || { echo "build/web is missing: run make web" >&2; exit 1; }
command -v chromium > /dev/null || { echo "chromium is missing (Debian package chromium)" >&2; exit 1; }
command -v npm > /dev/null || { echo "npm is missing (it comes with nodejs, or Debian's npm)" >&2; exit 1; }

node_dir=${XDG_CACHE_HOME:-$HOME/.cache}/icerub-wasm/node
if [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
  mkdir -p "$node_dir"
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$node_dir" --no-audit --no-fund --silent puppeteer-core@24 >&2
fi

log=$(mktemp)
python3 -u -m http.server --bind 127.0.0.1 --directory build/web 0 > "$log" 2>&1 &
server=$!
trap 'kill $server 2> /dev/null; rm -f "$log"' EXIT
port=""
for _ in $(seq 50); do
  port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$log" | head -1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { cat "$log" >&2; echo "the static server did not start" >&2; exit 1; }

NODE_PATH="$node_dir/node_modules" node tests/web/check.js "http://127.0.0.1:$port/index.html" build/web-check
