#!/usr/bin/env bash
# Builds the C libraries the page's core links (zlib, libpng, libical, libjpeg-turbo) and the
# picture readers' (giflib, libwebp with its demux) for WebAssembly, from Debian's own source
# packages of the versions the desktop build uses (apt-get source, checked by apt against the
# archive's signed index), static, libical without ICU and GLib, libjpeg-turbo without SIMD (so
# that the page decodes a JPEG to the desktop's pixels) and without its TurboJPEG API.
# Usage: tools/web-third-party.sh CACHE-DIR; prints the install prefix to use. Each library is
# built once into CACHE-DIR/<package>-<version>/ and reused while that folder is there.
set -euo pipefail
shopt -s inherit_errexit
cache=$(realpath -m "$1")
mkdir -p "$cache"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# A deb-src entry for Debian's archive, in a sources file of its own, signed by Debian's key.
ensure_deb_src() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then return; fi
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  cat >/etc/apt/sources.list.d/tarvin-deb-src.sources <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  apt-get update >&2
}

# The source package of an installed binary package, unpacked into $cache/<name>-<version>/src
# (once); echoes that folder. The version the desktop build uses comes first, then the others
# the archive lists, newest first, for a mirror that no longer serves the installed one.
fetch_source() {
  local name version versions dir
  name=$(dpkg-query -W -f='${source:Package}' "$1")
  version=$(dpkg-query -W -f='${source:Version}' "$1")
  versions=$(apt-cache showsrc --only-source "$name" | sed -n 's/^Version: //p' | sort -urV)
  if grep -qxF "$version" <<<"$versions"; then versions=$(printf '%s\n%s' "$version" "$(grep -vxF "$version" <<<"$versions")"); fi
  for version in $versions; do
    dir="$cache/$name-${version//:/_}"
    if [ -d "$dir/src" ]; then echo "$dir"; return; fi
  done
  for version in $versions; do
    dir="$cache/$name-${version//:/_}"
    rm -rf "$dir" && mkdir -p "$dir/fetch"
    if (cd "$dir/fetch" && apt-get source --quiet "$name=$version" >&2); then
      mv "$(find "$dir/fetch" -mindepth 1 -maxdepth 1 -type d | head -n 1)" "$dir/src"
      rm -rf "$dir/fetch"
      echo "$dir"
      return
    fi
    rm -rf "$dir"
  done
  # A mirror that has the package's upstream tarball but lost its Debian part: apt has checked
  # the tarball against the signed index all the same, so it is built as it stands.
  for version in $versions; do
    dir="$cache/$name-${version//:/_}"
    rm -rf "$dir" && mkdir -p "$dir/fetch" "$dir/src"
    (cd "$dir/fetch" && apt-get source --quiet --download-only "$name=$version" >&2) || true
    local upstream
    upstream=$(find "$dir/fetch" -name "*.orig.tar.*" ! -name "*.asc" | head -n 1)
    if [ -n "$upstream" ]; then
      echo "note: only the upstream tarball of $name $version could be fetched; building it without Debian's patches" >&2
      tar -xf "$upstream" -C "$dir/src" --strip-components=1
      rm -rf "$dir/fetch"
      echo "$dir"
      return
    fi
    rm -rf "$dir"
  done
  echo "no source package of $name could be fetched" >&2
  return 1
}

ensure_deb_src
prefix="$cache/prefix"
mkdir -p "$prefix/lib" "$prefix/include"

zlib=$(fetch_source zlib1g-dev)
if [ ! -f "$zlib/built" ]; then
  (cd "$zlib/src" && emconfigure ./configure --static --prefix="$zlib/install" >&2 &&
    emmake make -j"$(nproc)" libz.a >&2 && emmake make install >&2)
  touch "$zlib/built"
fi

libpng=$(fetch_source libpng-dev)
if [ ! -f "$libpng/built" ]; then
  emcmake cmake -S "$libpng/src" -B "$libpng/build" -DCMAKE_BUILD_TYPE=Release \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DZLIB_LIBRARY="$zlib/install/lib/libz.a" -DZLIB_INCLUDE_DIR="$zlib/install/include" \
    -DCMAKE_INSTALL_PREFIX="$libpng/install" >&2
  cmake --build "$libpng/build" -j"$(nproc)" --target png_static >&2
  mkdir -p "$libpng/install/lib" "$libpng/install/include"
  cp "$libpng/build/libpng16.a" "$libpng/install/lib/libpng16.a"
  cp "$libpng/src/png.h" "$libpng/src/pngconf.h" "$libpng/build/pnglibconf.h" "$libpng/install/include/"
  touch "$libpng/built"
fi

libical=$(fetch_source libical-dev)
if [ ! -f "$libical/built" ]; then
  emcmake cmake -S "$libical/src" -B "$libical/build" -DCMAKE_BUILD_TYPE=Release \
    -DSTATIC_ONLY=ON -DSHARED_ONLY=OFF -DICAL_GLIB=OFF -DICAL_BUILD_DOCS=OFF -DENABLE_GTK_DOC=OFF \
    -DGOBJECT_INTROSPECTION=OFF -DICAL_GLIB_VAPI=OFF -DLIBICAL_BUILD_TESTING=OFF -DWITH_CXX_BINDINGS=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_ICU=ON -DCMAKE_DISABLE_FIND_PACKAGE_BDB=ON \
    -DCMAKE_INSTALL_PREFIX="$libical/install" >&2
  cmake --build "$libical/build" -j"$(nproc)" >&2
  cmake --install "$libical/build" >&2
  touch "$libical/built"
fi

# CMake's size checks read wrong sizes from emscripten's output (size_t came out as 9): wasm32's
# are given.
libjpeg=$(fetch_source libjpeg62-turbo-dev)
if [ ! -f "$libjpeg/built" ]; then
  emcmake cmake -S "$libjpeg/src" -B "$libjpeg/build" -DCMAKE_BUILD_TYPE=Release \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=0 -DWITH_TURBOJPEG=0 -DWITH_JAVA=0 \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 \
    -DCMAKE_INSTALL_PREFIX="$libjpeg/install" >&2
  cmake --build "$libjpeg/build" -j"$(nproc)" --target jpeg-static >&2
  mkdir -p "$libjpeg/install/lib" "$libjpeg/install/include"
  cp "$libjpeg/build/libjpeg.a" "$libjpeg/install/lib/libjpeg.a"
  cp "$libjpeg/src/jpeglib.h" "$libjpeg/src/jmorecfg.h" "$libjpeg/src/jerror.h" "$libjpeg/build/jconfig.h" \
    "$libjpeg/install/include/"
  touch "$libjpeg/built"
fi

# giflib's own Makefile names gcc; its library is these few C files.
giflib=$(fetch_source libgif-dev)
if [ ! -f "$giflib/built" ]; then
  rm -rf "$giflib/build" && mkdir -p "$giflib/build" "$giflib/install/lib" "$giflib/install/include"
  for source in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray; do
    emcc -O2 -c "$giflib/src/$source.c" -o "$giflib/build/$source.o" >&2
  done
  emar rcs "$giflib/install/lib/libgif.a" "$giflib/build"/*.o >&2
  cp "$giflib/src/gif_lib.h" "$giflib/install/include/"
  touch "$giflib/built"
fi

libwebp=$(fetch_source libwebp-dev)
if [ ! -f "$libwebp/built" ]; then
  emcmake cmake -S "$libwebp/src" -B "$libwebp/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
    -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_WEBP_JS=OFF \
    -DWEBP_BUILD_LIBWEBPMUX=OFF -DCMAKE_INSTALL_PREFIX="$libwebp/install" >&2
  cmake --build "$libwebp/build" -j"$(nproc)" --target webp webpdemux >&2
  mkdir -p "$libwebp/install/lib/pkgconfig" "$libwebp/install/include/webp"
  cp "$libwebp/build/libwebp.a" "$libwebp/build/libwebpdemux.a" "$libwebp/install/lib/"
  cp "$libwebp/src/src/webp/decode.h" "$libwebp/src/src/webp/demux.h" "$libwebp/src/src/webp/mux_types.h" \
    "$libwebp/src/src/webp/types.h" "$libwebp/install/include/webp/"
  # The reader finds libwebp by pkg-config, as on the desktop; these name the shared prefix.
  version=$(dpkg-query -W -f='${Version}' libwebp-dev | sed 's/^[0-9]*://; s/-[^-]*$//')
  for library in libwebp:webp:"" libwebpdemux:webpdemux:libwebp; do
    IFS=: read -r name lib requires <<<"$library"
    printf 'prefix=%s\nName: %s\nDescription: %s for WebAssembly\nVersion: %s\nRequires: %s\nLibs: -L${prefix}/lib -l%s\nCflags: -I${prefix}/include\n' \
      "$prefix" "$name" "$name" "$version" "$requires" "$lib" >"$libwebp/install/lib/pkgconfig/$name.pc"
  done
  touch "$libwebp/built"
fi

# One prefix the core's build finds everything in.
for built in "$zlib" "$libpng" "$libical" "$libjpeg" "$giflib" "$libwebp"; do cp -a "$built/install/." "$prefix/"; done
echo "$prefix"
