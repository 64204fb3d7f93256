#!/usr/bin/env bash
# make web-serve: serves build/web on this machine only, at the address it prints.
set -euo pipefail
cd "$(dirname "$0")/../.."
port=${1:-8080}
[ -e build/web/index.html ] || { echo "build/web is missing: run make web" >&2; exit 1; }
echo "Ice Rub in the browser: http://127.0.0.1:$port/  (Ctrl-C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
