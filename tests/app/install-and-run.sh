#!/bin/sh
# Installs the build into a fresh prefix and starts the installed copy headless, from elsewhere,
# so it must find its assets relative to itself and not through the build tree.
# Usage: install-and-run.sh BUILD_DIR WORK_DIR
set -eu
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log"
for f in bin/icerub share/icerub/manifest.txt share/icerub/data/localizedText_ko.json \
         share/applications/icerub.desktop share/icons/hicolor/256x256/apps/icerub.png lib/icerub/icerub-net.so; do
  [ -e "$prefix/$f" ] || { echo "install lacks $f"; exit 1; }
done
if [ -e "$prefix/share/icerub/.assetgen.stamp" ]; then echo "install carries the generator's stamp"; exit 1; fi
cd "$work"
"$prefix/bin/icerub" --headless --frames 5 --lang ko --data-dir "$work/data"
