#!/usr/bin/env bash
# The picture formats the browser build could ship, on the game's real pictures, in Chromium:
# bytes on disk and gzipped (the page's downloads are gzipped packs), and decode time (median of
# five rounds) with the build's own SDL_image in wasm (QOI, PNG) and with Chromium's native decoder
# (PNG, lossless WebP; a wasm libwebp would be slower than that). Needs make web first (for the
# wasm libraries and the assets), and webp (cwebp) and chromium.
# Usage: bench/web/decode-formats.sh [FOLDER...]   (folders under the asset folder)
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
assets=build/release/assets
out=build/bench-web
prefix=$(tools/web/build-deps.sh)
folders=("${@:-Title Background Prefabs/0 Prefabs/44 Popup Glove UI}")
rm -rf "$out" && mkdir -p "$out/pictures" "$out/page"
files=()
for f in ${folders[@]}; do files+=($(find "$assets/$f" -name '*.qoi')); done
for f in "${files[@]}"; do mkdir -p "$out/pictures/$(dirname "${f#$assets/}")"; cp "$f" "$out/pictures/${f#$assets/}"; done
g++ -O2 -std=c++20 bench/web/ToPng.cpp -o "$out/to-png" -lSDL2_image -lSDL2
"$out/to-png" "$out/pictures" "$assets" "${files[@]}"
for f in $(find "$out/pictures" -name '*.png'); do cwebp -quiet -lossless -z 6 "$f" -o "${f%.png}.webp"; done
for ext in qoi png webp; do
  printf '%-5s %4d files %10d bytes %10d gzipped\n' "$ext" "$(find "$out/pictures" -name "*.$ext" | wc -l)" \
    "$(find "$out/pictures" -name "*.$ext" -exec cat {} + | wc -c)" \
    "$(find "$out/pictures" -name "*.$ext" -exec gzip -9c {} + | wc -c)"
done
(cd "$out/pictures" && find . -name '*.png' -o -name '*.webp' | sed 's|^\./||' > ../page/native.txt)
cp -r "$out/pictures" "$out/page/"
em++ -O2 -std=c++20 -sUSE_SDL=0 bench/web/DecodeFormats.cpp -o "$out/page/decode.js" -I"$prefix/include" -I"$prefix/include/SDL2" \
  "$prefix/lib/libSDL2_image.a" "$prefix/lib/libSDL2.a" -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web \
  --preload-file "$out/pictures@/pictures" --exclude-file '*.webp'
cat > "$out/page/index.html" <<'HTML'
<!doctype html><meta charset="utf-8"><script>
// Chromium's own decoders on the same files, five rounds each, after the wasm rounds.
async function native() {
  const names = (await (await fetch('native.txt')).text()).split('\n').filter(n => n);
  const result = {};
  for (const ext of ['png', 'webp']) {
    const blobs = [];
    for (const n of names.filter(n => n.endsWith('.' + ext))) blobs.push(await (await fetch('pictures/' + n)).blob());
    const rounds = [];
    for (let r = 0; r < 5; ++r) {
      const t = performance.now();
      for (const b of blobs) (await createImageBitmap(b, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' })).close();
      rounds.push(performance.now() - t);
    }
    rounds.sort((a, b) => a - b);
    result[ext] = { files: blobs.length, ms: [rounds[0], rounds[2], rounds[4]] };
  }
  window.nativeResult = result;
}
var Module = { postRun: [() => native()] };
</script><script src="decode.js"></script>
HTML
node_dir=${XDG_CACHE_HOME:-$HOME/.cache}/icerub-wasm/node
NODE_PATH="$node_dir/node_modules" node bench/web/decode-formats.js "$out/page"
