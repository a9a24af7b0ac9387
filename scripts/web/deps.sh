#!/usr/bin/env bash
# Builds the libraries of the web build from Debian's source packages with emscripten into a
# cached prefix, proves it with a smoke program under node, and prints the prefix as the last
# line of standard output (everything else goes to standard error).
#
#   prefix=$(scripts/web/deps.sh | tail -n1)
#   include("$prefix/tidewisp-web-deps.cmake")   # from CMake, in place of find_package
#
# The prefix lives under ${XDG_CACHE_HOME:-~/.cache}/tidewisp/web-deps/<key>, the key a hash
# of the pinned versions, the flags, emcc's version and this recipe. A run that finds a
# complete prefix only prints it; an interrupted build is started again.
set -euo pipefail
exec 3>&1 1>&2

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"

# Debian's sources as the package mirror serves them (its newest security uploads of zlib and
# libpng are not on every mirror, so these name versions that are).
sources=(
  zlib=1:1.2.13.dfsg-1
  libpng1.6=1.6.39-2+deb12u5
  libdeflate=1.14-1
  box2d=2.4.1-3
  sqlite3=3.40.1-2+deb12u2
  freetype=2.12.1+dfsg-5+deb12u4
  libsdl2=2.26.5+dfsg-1
  libsdl2-image=2.6.3+dfsg-1
  libsdl2-mixer=2.6.2+dfsg-2
  libsdl2-ttf=2.20.1+dfsg-2
  libwebp=1.2.4-0.2+deb12u1
)
opt="-O2"
# What runs now and then, not every frame (the database, setting a text, physics, decoding a
# picture), is compiled for size: every kilobyte of code is downloaded.
size_opt="-Os"
# Without threads, as the web build runs on the page's own thread.
sqlite_defines="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0"
jobs="$(nproc)"

"$root/scripts/setup.sh"

# emcc's JavaScript tools need Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/tidewisp/web-deps"
mkdir -p "$cache_root"
key="$( { printf '%s\n' "${sources[@]}" "$opt" "$size_opt" "$sqlite_defines"; emcc --version | head -n1
          cat "${BASH_SOURCE[0]}" "$here/tidewisp-web-deps.cmake"; } | sha256sum | cut -c1-12)"
prefix="$cache_root/$key"
stamp="$prefix/.complete"

# One build per key at a time; a second caller waits and then finds it done.
exec 9>"$cache_root/$key.lock"
flock 9

if [[ -f "$stamp" ]]; then
  echo "web deps: $prefix is complete"
  echo "$prefix" >&3
  exit 0
fi

started=$SECONDS
srcdir="$cache_root/sources"
work="$cache_root/build-$key"
rm -rf "$prefix" "$work"
mkdir -p "$srcdir" "$work/logs" "$prefix/include" "$prefix/lib"

# --- Sources ---------------------------------------------------------------------------------

dsc_of() {   # pkg=epoch:version -> file name of its .dsc
  local pkg="${1%%=*}" version="${1#*=}"
  echo "${pkg}_${version#*:}.dsc"
}

# A private apt state with the source indices of the mirror this machine installs from.
fetch_sources() {
  local missing=() s
  for s in "${sources[@]}"; do [[ -f "$srcdir/$(dsc_of "$s")" ]] || missing+=("$s"); done
  [[ ${#missing[@]} -eq 0 ]] && return 0

  local apt="$work/apt"
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
  : > "$apt/empty.list"
  "$here/apt-sources.sh" > "$apt/parts/debian-src.sources"
  [[ -s "$apt/parts/debian-src.sources" ]] || { echo "web deps: no Debian mirror found in apt's sources"; exit 1; }
  local opts=(-o "Dir::Etc::SourceParts=$apt/parts" -o "Dir::Etc::SourceList=$apt/empty.list"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1
              -o "APT::Sandbox::User=$(id -un)")
  echo "web deps: fetching ${missing[*]}"
  apt-get "${opts[@]}" -qq update
  (cd "$srcdir" && apt-get "${opts[@]}" -q source --download-only "${missing[@]}")
}

unpack() {   # pkg=version -> prints the unpacked tree
  local dir="$work/src/${1%%=*}"
  rm -rf "$dir"
  mkdir -p "$work/src"
  dpkg-source -q -x "$srcdir/$(dsc_of "$1")" "$dir" >/dev/null 2>&1 ||
    dpkg-source -x "$srcdir/$(dsc_of "$1")" "$dir"
  echo "$dir"
}

source_of() {   # pkg -> its pinned pkg=version
  local s
  for s in "${sources[@]}"; do [[ "${s%%=*}" == "$1" ]] && { echo "$s"; return; }; done
  echo "web deps: $1 is not pinned" >&2; exit 1
}

# --- Builds ----------------------------------------------------------------------------------

cmake_common=(
  -DCMAKE_BUILD_TYPE=Release
  "-DCMAKE_C_FLAGS_RELEASE=$opt -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=$opt -DNDEBUG"
  "-DCMAKE_INSTALL_PREFIX=$prefix" -DCMAKE_INSTALL_LIBDIR=lib
  "-DCMAKE_FIND_ROOT_PATH=$prefix" "-DCMAKE_PREFIX_PATH=$prefix"
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
  "-DZLIB_INCLUDE_DIR=$prefix/include" "-DZLIB_LIBRARY=$prefix/lib/libz.a"
)

# Later arguments win over cmake_common's.
cmake_size=("-DCMAKE_C_FLAGS_RELEASE=$size_opt -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=$size_opt -DNDEBUG")

cmake_build() {   # source dir, extra configure arguments...
  local src="$1"; shift
  emcmake cmake -S "$src" -B "$src/web-build" "${cmake_common[@]}" "$@"
  cmake --build "$src/web-build" -j"$jobs"
  cmake --install "$src/web-build"
}

build_zlib() {
  local src; src="$(unpack "$(source_of zlib)")"
  cd "$src"
  CFLAGS="$opt" emconfigure ./configure --static --prefix="$prefix"
  emmake make -j"$jobs" libz.a
  emmake make install
  # zconf.h must carry the unistd.h decision baked in: zlib and every user of it then agree
  # on z_off_t, and adler32_combine keeps one signature.
  grep -A1 '^#if 1 .*by ./configure' "$prefix/include/zconf.h" | grep -q 'define Z_HAVE_UNISTD_H' || {
    echo "zconf.h was installed without the unistd.h decision"; exit 1; }
}

build_libdeflate() {
  local src; src="$(unpack "$(source_of libdeflate)")"
  cd "$src"
  emmake make -j"$jobs" CC=emcc AR=emar CFLAGS="$opt" libdeflate.a
  install -m644 libdeflate.a "$prefix/lib/"
  install -m644 libdeflate.h "$prefix/include/"
}

build_box2d() {
  cmake_build "$(unpack "$(source_of box2d)")" "${cmake_size[@]}" \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# The amalgamation is made natively from the source tree (that step needs tclsh), then
# compiled as one file.
build_sqlite() {
  local src; src="$(unpack "$(source_of sqlite3)")"
  mkdir -p "$src/native" && cd "$src/native"
  ../configure --disable-tcl --disable-readline >/dev/null
  make -j"$jobs" sqlite3.c
  # shellcheck disable=SC2086
  emcc $size_opt $sqlite_defines -c sqlite3.c -o sqlite3.o
  emar rcs libsqlite3.a sqlite3.o
  install -m644 libsqlite3.a "$prefix/lib/"
  install -m644 sqlite3.h sqlite3ext.h "$prefix/include/"
}

build_libpng() {
  cmake_build "$(unpack "$(source_of libpng1.6)")" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
}

build_freetype() {
  cmake_build "$(unpack "$(source_of freetype)")" "${cmake_size[@]}" \
    -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# The decoder alone: the app reads WebP pictures and never writes one.
build_libwebp() {
  cmake_build "$(unpack "$(source_of libwebp)")" "${cmake_size[@]}" \
    -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
    -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF \
    -DWEBP_BUILD_LIBWEBPMUX=OFF -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF -DWEBP_NEAR_LOSSLESS=OFF
}

# SDL with its own Emscripten video, audio and timer backends; no threads.
build_sdl2() {
  cmake_build "$(unpack "$(source_of libsdl2)")" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_HIDAPI=OFF
}

sdl_common=("-DSDL2_DIR=$prefix/lib/cmake/SDL2")

build_sdl2_image() {
  cmake_build "$(unpack "$(source_of libsdl2-image)")" "${sdl_common[@]}" \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_PNG_SAVE=OFF \
    -DSDL2IMAGE_JPG_SAVE=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

# MP3 through dr_mp3 and WAVE, as the app's sounds are; no other codec.
build_sdl2_mixer() {
  cmake_build "$(unpack "$(source_of libsdl2-mixer)")" "${sdl_common[@]}" \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON
}

build_sdl2_ttf() {
  cmake_build "$(unpack "$(source_of libsdl2-ttf)")" "${sdl_common[@]}" \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    "-DFREETYPE_LIBRARY=$prefix/lib/libfreetype.a" \
    "-DFREETYPE_INCLUDE_DIR_ft2build=$prefix/include/freetype2" \
    "-DFREETYPE_INCLUDE_DIR_freetype2=$prefix/include/freetype2"
}

declare -A pids=() begun=()
start() {
  echo "web deps: building $1"
  begun[$1]=$SECONDS
  ( "build_$1"; echo $((SECONDS - begun[$1])) > "$work/logs/$1.seconds" ) > "$work/logs/$1.log" 2>&1 &
  pids[$1]=$!
}
finish() {
  local name
  for name in "$@"; do
    if ! wait "${pids[$name]}"; then
      echo "web deps: $name failed; the end of $work/logs/$name.log:"
      tail -n 40 "$work/logs/$name.log"
      echo "web deps: waiting for the other builds to stop"
      wait || true
      exit 1
    fi
    echo "web deps: built $name in $(cat "$work/logs/$name.seconds") s"
  done
}

fetch_sources
start sdl2; start zlib; start libdeflate; start box2d; start sqlite; start libwebp
finish zlib
start freetype; start libpng
finish sdl2
start sdl2_image; start sdl2_mixer
finish freetype
start sdl2_ttf
finish libdeflate box2d sqlite libwebp libpng sdl2_image sdl2_mixer sdl2_ttf

# --- The CMake file and the proof ------------------------------------------------------------

cp "$here/tidewisp-web-deps.cmake" "$prefix/"
printf '%s\n' '$autoResumeAudioContext' '$dynCall' > "$prefix/sdl-library-funcs.txt"
rm -rf "$prefix/share/man" "$prefix/share/doc"

echo "web deps: smoke test"
"$here/smoke/run.sh" "$prefix" "$work/smoke" || {
  echo "web deps: THE SMOKE TEST FAILED: $prefix is left incomplete (build in $work)"; exit 1; }

rm -rf "$work"
touch "$stamp"
echo "web deps: $prefix complete after $((SECONDS - started)) s"
echo "$prefix" >&3
