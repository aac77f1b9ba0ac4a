#!/usr/bin/env bash
# The browser build: installs Debian's emscripten, Chromium and Node, builds the libraries the game
# needs from Debian's source packages (once; kept in a cache folder between runs), builds the game
# as WebAssembly into build-web/, and serves it at http://127.0.0.1:8080/.
#   ./scripts/web.sh              build and serve
#   ./scripts/web.sh --dist DIR   write the files a static web host needs into DIR, then stop
#   ./scripts/web.sh --build      build only
#   ./scripts/web.sh --test       build, then play it end to end in headless Chromium (CI)
# NUMBLOOM_WEB_CACHE (default ~/.cache/numbloom-web) holds the sources, the built libraries, the
# compiler's writable system-library cache and the test's npm modules, outside the clone, so a
# fresh clone reuses them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=serve
dist=""
while [ $# -gt 0 ]; do
  case "$1" in
    --dist) dist=${2:?--dist needs a folder}; mode=dist; shift 2 ;;
    --build) mode=build; shift ;;
    --test) mode=test; shift ;;
    -h|--help) sed -n 2,11p "$0"; exit 0 ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
jobs=${WEB_JOBS:-4}
cache=${NUMBLOOM_WEB_CACHE:-$HOME/.cache/numbloom-web}
mkdir -p "$cache" build-web

# --- tools, all from Debian -------------------------------------------------------------------
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
need=()
for p in emscripten chromium nodejs dpkg-dev python3 cmake pkg-config nlohmann-json3-dev \
  xz-utils tcl vorbis-tools; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
command -v npm >/dev/null || need+=(npm)
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# The compiler's own system-library cache is read-only where Debian installs it; it works from a
# writable copy.
export EM_CACHE=$cache/emcache
if [ ! -d "$EM_CACHE/sysroot" ]; then
  rm -rf "$EM_CACHE.tmp"
  cp -r "$(em-config EMSCRIPTEN_ROOT)/cache" "$EM_CACHE.tmp"
  mv "$EM_CACHE.tmp" "$EM_CACHE"
fi
export EM_FROZEN_CACHE=0
# The compiler's JavaScript helpers need Debian's node modules (acorn), also under another Node.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# --- libraries from Debian's source packages ----------------------------------------------------
# A private apt folder with a deb-src line for the machine's own Debian mirror: the system's apt
# sources stay as they are.
packages=(zlib libpng1.6 libwebp freetype libogg libvorbis libsdl2 libsdl2-image libsdl2-ttf
  libsdl2-mixer sqlite3 libzip)
src=$cache/src
aptdir=$cache/apt
fetch_sources() {
  mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial" "$src"
  local uri suites
  uri=$(grep -rhs '^URIs:' /etc/apt/sources.list.d/debian.sources | head -1 | awk '{print $2}')
  suites=$(grep -rhs '^Suites:' /etc/apt/sources.list.d/debian.sources | head -1 | cut -d' ' -f2-)
  if [ -z "$uri" ]; then
    read -r uri suites < <(awk '$1=="deb" && $2 ~ /debian\/?$/ {print $2, $3; exit}' \
      /etc/apt/sources.list 2>/dev/null || true)
  fi
  : "${uri:=http://deb.debian.org/debian}" "${suites:=$(. /etc/os-release; echo "$VERSION_CODENAME")}"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
    "$uri" "$suites" /usr/share/keyrings/debian-archive-keyring.gpg >"$aptdir/numbloom.sources"
  local opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$aptdir"
    -o Dir::State::Lists="$aptdir/lists" -o Dir::Cache="$aptdir/cache")
  apt-get "${opts[@]}" update -qq
  (cd "$src" && apt-get "${opts[@]}" source --download-only -qq "${packages[@]}")
}
for p in "${packages[@]}"; do
  if ! ls "$src/${p}"_*.dsc >/dev/null 2>&1; then
    fetch_sources
    break
  fi
done

# One prefix for every library; its name changes with this script's library recipe, so a changed
# recipe builds afresh instead of mixing with an old prefix.
recipe=$(sed -n '/^# --- recipe start/,/^# --- recipe end/p' "$0" | sha1sum | cut -c1-10)
prefix=$cache/deps-$recipe
ln -sfn "$prefix" build-web/deps

# --- recipe start
unpack() {  # unpack <source package>: the unpacked folder's path on stdout
  local dsc
  dsc=$(ls "$src/$1"_*.dsc | head -1)
  local dir=$prefix/build/$1
  if [ ! -d "$dir" ]; then
    rm -rf "$dir.tmp" && mkdir -p "$(dirname "$dir")"
    dpkg-source --no-check -x "$dsc" "$dir.tmp" >/dev/null
    mv "$dir.tmp" "$dir"
  fi
  echo "$dir"
}
flags="-O2"
ecmake() {  # ecmake <source dir> <cmake options...>
  local s=$1; shift
  [ -f "$s/_web.done" ] && return 0
  emcmake cmake -S "$s" -B "$s/_web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" \
    >"$s/_web.log" 2>&1 || { tail -30 "$s/_web.log"; return 1; }
  cmake --build "$s/_web" -j"$jobs" >>"$s/_web.log" 2>&1 || { tail -30 "$s/_web.log"; return 1; }
  cmake --install "$s/_web" >>"$s/_web.log" 2>&1
  touch "$s/_web.done"
}
econfigure() {  # econfigure <source dir> <configure options...>
  local s=$1; shift
  [ -f "$s/_web.done" ] && return 0
  # Their config.sub predates WebAssembly; any other 32-bit host makes configure cross-compile.
  (cd "$s" && CFLAGS="$flags" emconfigure ./configure --host=i686-pc-linux-gnu \
    --prefix="$prefix" --disable-shared --enable-static "$@" >_web.log 2>&1 &&
    emmake make -j"$jobs" >>_web.log 2>&1 && emmake make install >>_web.log 2>&1) ||
    { tail -30 "$s/_web.log"; return 1; }
  touch "$s/_web.done"
}
build_deps() {
  local d
  export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
  d=$(unpack zlib)
  (cd "$d" && CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
    emmake make -j"$jobs" libz.a >/dev/null && emmake make install >/dev/null)
  d=$(unpack libpng1.6)
  ecmake "$d" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF \
    -DZLIB_ROOT="$prefix" -DM_LIBRARY=
  d=$(unpack libwebp)
  ecmake "$d" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
    -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF \
    -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF
  d=$(unpack freetype)
  ecmake "$d" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
  # Its CMake size checks cannot read a WebAssembly object; its configure script can.
  d=$(unpack libogg)
  econfigure "$d"
  d=$(unpack libvorbis)
  ecmake "$d" -DOGG_ROOT="$prefix" -DOGG_INCLUDE_DIR="$prefix/include" \
    -DOGG_LIBRARY="$prefix/lib/libogg.a"
  d=$(unpack libsdl2)
  ecmake "$d" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
  d=$(unpack libsdl2-image)
  ecmake "$d" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  d=$(unpack libsdl2-ttf)
  ecmake "$d" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  d=$(unpack libsdl2-mixer)
  ecmake "$d" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
  # SQLite's single-file source is made from its tree by a native build step (Tcl), then compiled
  # for the browser: one thread, no loadable extensions.
  d=$(unpack sqlite3)
  (cd "$d" && mkdir -p _native && cd _native && ../configure >../_web.log 2>&1 &&
    make sqlite3.c >>../_web.log 2>&1 &&
    emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h "$prefix/include/") ||
    { tail -30 "$d/_web.log"; return 1; }
  # CMake's type-size checks misread WebAssembly objects: the sizes are given (wasm32).
  local sizes=() t
  for t in INT8_T:1 UINT8_T:1 INT16_T:2 UINT16_T:2 INT32_T:4 UINT32_T:4 INT64_T:8 UINT64_T:8 \
    SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
    sizes+=("-D${t%%:*}_LIBZIP=${t#*:}" "-DHAVE_${t%%:*}_LIBZIP=TRUE")
  done
  sizes+=(-D__INT8_LIBZIP= -D__INT16_LIBZIP= -D__INT32_LIBZIP= -D__INT64_LIBZIP=
    -DHAVE___INT8_LIBZIP= -DHAVE___INT16_LIBZIP= -DHAVE___INT32_LIBZIP= -DHAVE___INT64_LIBZIP=
    -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_SIZE_T=4 -DHAVE_SIZEOF_SIZE_T=TRUE)
  d=$(unpack libzip)
  ecmake "$d" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF -DZLIB_ROOT="$prefix" \
    "${sizes[@]}"
  # The JSON library is headers only: the Debian package's copy serves both builds.
  mkdir -p "$prefix/include"
  cp -r /usr/include/nlohmann "$prefix/include/"
}
# --- recipe end
if [ ! -f "$prefix/.built" ]; then
  echo "Building the libraries for the browser into $prefix (once)"
  build_deps
  touch "$prefix/.built"
fi

# --- the game -------------------------------------------------------------------------------------
# Assets: the ones this checkout generates (scripts/test.sh builds them), else a prebuilt folder.
assets=${NUMBLOOM_WEB_ASSETS:-}
if [ -z "$assets" ]; then
  if [ -f build/assets/localization/terms.json ]; then
    assets=$root/build/assets
  else
    echo "Generating the game's art, sounds and voices (native build tools)"
    bash scripts/deps.sh
    cmake -S . -B build-web/native -DCMAKE_BUILD_TYPE=Release -DNUMBLOOM_TESTS=OFF \
      -DNUMBLOOM_BENCH=OFF >/dev/null
    cmake --build build-web/native -j"$jobs" --target numbloom_assets
    assets=$root/build-web/native/assets
  fi
fi
# Held to -Werror like the desktop builds: this clang warns about things GCC lets pass.
emcmake cmake -S . -B build-web/game -DCMAKE_BUILD_TYPE=Release -DNUMBLOOM_WEB_DEPS="$prefix" \
  -DNUMBLOOM_WERROR=ON \
  >build-web/game.log 2>&1 || { tail -30 build-web/game.log; exit 1; }
cmake --build build-web/game -j"$jobs" || exit 1

site=$root/build-web/site
mkdir -p "$site"
# The build's compact copy (WebP pictures, a smaller bundle) beside the assets, when it made one.
compact=$(dirname "$assets")/assets-compact
python3 web/pack.py "$assets" "$site" "$cache/ogg" "$compact"
cp build-web/game/numbloom.js build-web/game/numbloom.wasm "$site/"
cp web/index.html web/page.js web/manifest.webmanifest "$site/"
cp "$assets/UI/App Icon.png" "$site/icon.png"
cp "$assets/remote_config_defaults.json" "$site/remote_config.json"
# The pages the game links to open in a tab of their own, which reads them from the page's folder.
rm -rf "$site/assets/privacy" && mkdir -p "$site/assets" && cp -r "$assets/privacy" "$site/assets/"
packs=$(python3 -c 'import json,sys; print(", ".join("\"packs/%s?v=%s\"" % (p["file"], p["version"]) for p in json.load(open(sys.argv[1])).values()))' "$site/packs/index.json")
for page in "$site"/assets/privacy/*.html; do packs+=", \"assets/privacy/$(basename "$page")\""; done
version=$(cat "$site/numbloom.wasm" "$site/packs/index.json" web/index.html web/page.js web/sw.js | sha1sum | cut -c1-12)
sed -e "s|@VERSION@|$version|" -e "s|@PACKS@|$packs|" web/sw.js >"$site/sw.js"
wasm_gz=$(gzip -9 -c "$site/numbloom.wasm" | wc -c)
echo "Built the browser game in $site (numbloom.wasm $(($(stat -c %s "$site/numbloom.wasm") / 1024)) KiB, $((wasm_gz / 1024)) KiB compressed)"

case "$mode" in
  build) ;;
  test)
    # The test's npm modules live in the cache too; puppeteer-core drives the system's Chromium and
    # downloads no browser.
    npmdir=$cache/npm
    mkdir -p "$npmdir"
    if ! cmp -s tests/web/package-lock.json "$npmdir/package-lock.json"; then
      cp tests/web/package.json tests/web/package-lock.json "$npmdir/"
      (cd "$npmdir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    fi
    shots=${WEB_SHOTS:-$root/build-web/shots}
    mkdir -p "$shots"
    NODE_PATH=$npmdir/node_modules node tests/web/e2e.js "$site" "$shots" ;;
  dist)
    mkdir -p "$dist"
    cp -r "$site/." "$dist/"
    echo "The files for a static web host are in $dist" ;;
  serve)
    echo "Serving the game at http://127.0.0.1:8080/ (Ctrl+C stops)"
    exec python3 -m http.server 8080 --bind 127.0.0.1 --directory "$site" ;;
esac
