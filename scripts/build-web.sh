#!/usr/bin/env bash
# Builds the browser version of the game into build-web/site/:
#   1. installs Debian's emscripten (and dpkg-dev, for apt-get source) if missing;
#   2. builds the native tree (build/) for the generated art and sounds;
#   3. fetches the sources of SDL2 and libsodium from Debian's own source
#      packages (adding a deb-src entry for them) and builds them with
#      emscripten into build-web/sdl2/ and build-web/sodium/;
#   4. builds the game with emcmake (web/CMakeLists.txt) and lays out the
#      site: page, game, preloaded data, manifest, icons, service worker.
#   5. installs what the browser test needs (tests/web: playwright-core).
# Serve it with:  python3 -m http.server -d build-web/site 8000
# BW_WEB_OUT puts everything in another folder; BW_JOBS sets the build jobs.
# Times each stage and prints the site's size, plain and gzipped.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

ROOT=$PWD
OUT=${BW_WEB_OUT:-$ROOT/build-web}
JOBS=${BW_JOBS:-4}
mkdir -p "$OUT"
stage_start=$SECONDS
stage() {
  echo "== $1 (after $((SECONDS - stage_start)) s)"
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

stage "emscripten"
need=()
for p in emscripten dpkg-dev autoconf automake libtool chromium; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${need[@]}"
fi

# Debian's emscripten runs its JavaScript tools on node with Debian's node
# modules (node-acorn); a Node.js from elsewhere does not look there itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

stage "native build (generated assets)"
bw_install_missing
bw_build >"$OUT/native-build.log"

# Unpacks Debian's source package $1 into build-web/$1-src/ (once), adding a
# deb-src entry for Debian 12's archive when apt has none; prints the folder.
debian_source() {
  local src=$OUT/$1-src
  if [ -z "$(find "$src" -mindepth 2 -maxdepth 2 -name debian -type d 2>/dev/null)" ]; then
    if ! apt-get source --print-uris "$1" >/dev/null 2>&1; then
      as_root tee /etc/apt/sources.list.d/blockwright-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
      as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2
    fi
    rm -rf "$src" && mkdir -p "$src"
    (cd "$src" && apt-get source -q "$1" >&2)
  fi
  dirname "$(find "$src" -mindepth 2 -maxdepth 2 -name debian -type d | head -1)"
}

stage "SDL2 from Debian's source package"
SDL_PREFIX=$OUT/sdl2
if [ ! -f "$SDL_PREFIX/lib/libSDL2.a" ]; then
  SDL_DIR=$(debian_source libsdl2)
  emcmake cmake -S "$SDL_DIR" -B "$OUT/sdl2-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$SDL_PREFIX" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF >"$OUT/sdl2-configure.log"
  cmake --build "$OUT/sdl2-build" -j "$JOBS" >"$OUT/sdl2-build.log"
  cmake --install "$OUT/sdl2-build" >/dev/null
fi

stage "libsodium from Debian's source package"
SODIUM_PREFIX=$OUT/sodium
if [ ! -f "$SODIUM_PREFIX/lib/libsodium.a" ]; then
  SODIUM_DIR=$(debian_source libsodium)
  # Plain C only: no assembly, threads or stack protector in WebAssembly.
  (cd "$SODIUM_DIR" && { [ -x configure ] || ./autogen.sh -s >"$OUT/sodium-autogen.log" 2>&1; } &&
    emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$SODIUM_PREFIX" --disable-shared --enable-static \
      --without-pthreads --disable-ssp --disable-asm --disable-pie \
      CFLAGS="-O2" >"$OUT/sodium-configure.log" &&
    emmake make -j "$JOBS" >"$OUT/sodium-build.log" &&
    emmake make install >/dev/null)
fi

stage "the game"
emcmake cmake -S web -B "$OUT/game" -DCMAKE_BUILD_TYPE=Release \
  -DBW_SDL2_PREFIX="$SDL_PREFIX" -DBW_SODIUM_PREFIX="$SODIUM_PREFIX" -DBW_NATIVE_ASSETS="$ROOT/build/assets" >"$OUT/game-configure.log"
cmake --build "$OUT/game" -j "$JOBS"

stage "browser test tools (playwright-core, driving Debian's chromium)"
(cd tests/web && npm ci --no-audit --no-fund >/dev/null)

stage "done"
SITE=$OUT/site
plain=$(du -sb "$SITE" | cut -f1)
zipped=0
while IFS= read -r -d '' f; do
  zipped=$((zipped + $(gzip -9 -c "$f" | wc -c)))
done < <(find "$SITE" -type f -print0)
echo "site: $SITE"
echo "size: $((plain / 1024)) KiB, gzipped $((zipped / 1024)) KiB; built in $((SECONDS - stage_start)) s"
