#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType,
# SQLite) for WebAssembly from Debian's own source packages, once, into a cache folder outside the
# clone. Debian's emscripten has no ports and a frozen cache, so nothing else could provide them.
#
# The folder is keyed by the source versions, this script and the compiler, so a Debian update or a
# changed option builds a fresh prefix beside the old one; an unchanged key is reused at once.
# Prints the prefix on stdout (everything else goes to stderr).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=${ICERUB_WASM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/icerub-wasm}
apt_dir=$root/apt
packages=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3)
jobs=${JOBS:-$(nproc)}
say() { echo "web deps: $*" >&2; }
# Runs a step with its output in a log, shown (the end of it) only when the step fails.
run_logged() {
  local log=$1
  shift
  if ! "$@" > "$log" 2>&1; then
    tail -60 "$log" >&2
    say "failed: $*"
    exit 1
  fi
}


# emcc finds its JS helpers (acorn) there only when told: nodejs may not be Debian's own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources"
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache")
# As root apt would hand the downloads to its _apt user, who cannot write into our folder.
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)

# A deb-src twin of the system's Debian entries (same hosts, suites and keyring), in a list of our
# own, so the system's apt state is never touched.
write_source_list() {
  mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local list=$apt_dir/sources/debsrc.sources
  if [ -r /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$list.new"
  else
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' > "$list.new"
  fi
  mv "$list.new" "$list"
}

# The indexes are refreshed once a day; offline, the last ones still name a cached build.
refresh_indexes() {
  write_source_list
  local stamp=$apt_dir/lists/.updated
  if [ -z "$(find "$stamp" -mmin -1440 2>/dev/null)" ]; then
    say "reading Debian's source indexes"
    if apt-get "${apt_opts[@]}" -qq update >&2; then
      touch "$stamp"
    elif [ ! -e "$stamp" ]; then
      say "cannot read Debian's source indexes (network?)"
      exit 1
    else
      say "cannot refresh Debian's source indexes; using the last ones"
    fi
  fi
}

source_version() {
  apt-cache "${apt_opts[@]}" showsrc --only-source "$1" 2>/dev/null |
    awk '/^Version:/ {print $2}' | sort -V | tail -1
}

refresh_indexes
versions=""
for p in "${packages[@]}"; do
  v=$(source_version "$p")
  [ -n "$v" ] || { say "Debian's indexes name no source package $p"; exit 1; }
  versions+="$p=$v"$'\n'
done
compiler=$(emcc --version 2>/dev/null | head -1) || { say "emcc is missing (package emscripten)"; exit 1; }
# Comments and blank lines do not change what is built.
key=$( (printf '%s' "$versions"; echo "$compiler"; grep -v -e '^ *#' -e '^ *$' "$0") | sha256sum | cut -c1-16)
cache=$root/$key
prefix=$cache/prefix

if [ -e "$cache/stamp" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
exec 9> "$cache/lock"
flock 9   # a second build started meanwhile waits, then finds the stamp
if [ -e "$cache/stamp" ]; then
  echo "$prefix"
  exit 0
fi

say "building the wasm libraries once into $cache (a few minutes; later builds reuse them)"
start=$(date +%s)
work=$cache/work
rm -rf "$work" "$prefix"
mkdir -p "$work/debsrc" "$work/src" "$work/build" "$prefix/lib" "$prefix/include"
(cd "$work/debsrc" && for p in "${packages[@]}"; do
  apt-get "${apt_opts[@]}" -qq source --download-only "$p=$(source_version "$p")" >&2
done)
# dpkg-source applies Debian's patches (the security fixes among them); apt already checked the
# files against the signed index, so its "cannot verify inline signature" warning is harmless.
(cd "$work/src" && for d in "$work"/debsrc/*.dsc; do run_logged "$d.log" dpkg-source -x "$d"; done)
# dpkg-source unpacks into PACKAGE-UPSTREAMVERSION (no epoch, no Debian revision).
src_of() {
  local v
  v=$(source_version "$1")
  v=${v#*:}
  echo "$work/src/$1-${v%-*}"
}

# The smallest download: the libraries are optimised for size, as is the game's link.
common=(-DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

cmake_lib() {
  local name=$1 src=$2
  shift 2
  local dir=$work/build/$name
  say "$name"
  mkdir -p "$dir"
  run_logged "$dir/configure.log" emcmake cmake -S "$src" -B "$dir" "${common[@]}" "$@"
  run_logged "$dir/build.log" emmake make -C "$dir" -j"$jobs"
  run_logged "$dir/install.log" make -C "$dir" install
}

# SDL without pthreads: a plain static host gives no SharedArrayBuffer.
cmake_lib SDL2 "$(src_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# The sysroot has no zlib or libpng: FreeType goes without its optional helpers.
cmake_lib freetype "$(src_of freetype)" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
  -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
# The texts hold precomposed Hangul only, which renders right without HarfBuzz's shaping.
cmake_lib SDL2_ttf "$(src_of libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# stb decodes PNG and miniz writes it (screenshots); QOI is the generated art's format.
cmake_lib SDL2_image "$(src_of libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_QOI=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF
# Its installed config asks for libpng even with the stb backend, which needs none.
sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
cmake_lib SDL2_mixer "$(src_of libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF

# SQLite's source package is the full tree: its amalgamation is made on the host (cc and tclsh).
say "SQLite"
sq=$work/build/sqlite
mkdir -p "$sq"
(cd "$sq" && run_logged configure.log "$(src_of sqlite3)/configure" --disable-tcl &&
  run_logged build.log make -j"$jobs" sqlite3.c &&
  # One thread and no extensions: the browser build has neither.
  run_logged compile.log emcc -Os -c sqlite3.c -o sqlite3.o -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
    -DSQLITE_DEFAULT_MEMSTATUS=0 &&
  run_logged archive.log emar rcs libsqlite3.a sqlite3.o)
cp "$sq/libsqlite3.a" "$prefix/lib/"
cp "$sq/sqlite3.h" "$sq/sqlite3ext.h" "$prefix/include/"

# What CMake-built consumers need that the prefix lacks: SDL2's JS helpers (named in a file, since
# Makefile link lines would double a '$'), and the satellites' usual target names.
cp "$here/sdl2-js-funcs.json" "$prefix/"
printf '%s' "$versions" > "$cache/versions"
rm -rf "$work"
echo "built in $(($(date +%s) - start)) s" > "$cache/stamp"
say "done in $(($(date +%s) - start)) s"
echo "$prefix"
