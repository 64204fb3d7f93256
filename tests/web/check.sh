#!/usr/bin/env bash
# make web-check: check.js serves build/web on a loopback port, as any static host would (and
# tests/web's scripts beside it), and drives Debian's Chromium through it with puppeteer-core (from npm, kept in a cache outside the clone;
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

# The desktop game whose headless frames the page's must match, from the build that made its art,
# and the leaderboard server the page reaches with fetch.
host=$(tools/web/host-build.sh)
cmake --build "$host" -j "${JOBS:-$(nproc)}" --target icerub icerub-leaderboard > /dev/null

ICERUB_LEADERBOARD_EXE="$host/icerub-leaderboard" \
  NODE_PATH="$node_dir/node_modules" node tests/web/check.js build/web tests/web build/web-check "$host/icerub"
