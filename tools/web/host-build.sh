#!/usr/bin/env bash
# Prints the desktop build folder whose generated art the page packages and whose headless game the
# browser check compares with: make test's debug build when one is configured (CI has just built
# it, and its generator is built as the release one is, so the art is the same), else the release
# build, configured here. Either way nothing is generated or compiled twice.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ -e build/debug/CMakeCache.txt ]; then
  echo build/debug
else
  cmake --preset release > /dev/null
  echo build/release
fi
