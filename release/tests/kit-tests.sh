#!/usr/bin/env bash
# Checks of the release packages, each run from the packed or unpacked kit,
# never from the build tree:
#   kit-tests.sh packages BUILD_DIR OUT_DIR
#       makes the packages of BUILD_DIR with CPack into OUT_DIR
#   kit-tests.sh linux-consumers PACKAGE_DIR CONSUMER_DIR
#       the consumer program built with find_package(Corvane) and with
#       pkg-config, against the unpacked .tar.gz and the .deb unpacked by dpkg -x
#   kit-tests.sh deb-checks PACKAGE_DIR
#       lintian reports no error, the dependencies were worked out, the SONAME
#   kit-tests.sh zip-contents PACKAGE_DIR NAME...
#       the zip holds exactly the named files
#   kit-tests.sh version-records PACKAGE_DIR WINDRES VERSION FILE...
#       each named file of the zip carries the version record of VERSION
#   kit-tests.sh windows-consumers PACKAGE_DIR CONSUMER_DIR MINGW_CC
#       the consumer linked by MinGW with libCorvane.dll.a and by clang's
#       Microsoft-compatible target and lld-link with Corvane.lib, run under
#       Wine; links through the undecorated names alone must fail
#   kit-tests.sh reproducible SOURCE_DIR PACKAGE_DIR CMAKE_ARGUMENTS...
#       a second build of the same tree gives byte-identical packages
set -euo pipefail

work=$(mktemp -d "${TMPDIR:-/tmp}/velorin-kit.XXXXXXXX")
trap 'rm -rf -- "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# only_package DIR PATTERN: the one file of DIR matching PATTERN.
only_package() {
  local matches=()
  shopt -s nullglob
  matches=("$1"/$2)
  shopt -u nullglob
  [ ${#matches[@]} -eq 1 ] || fail "expected one package $2 in $1, found ${#matches[@]}"
  echo "${matches[0]}"
}

# cmake_consumer PREFIX NAME: builds and runs the consumer against PREFIX.
cmake_consumer() {
  local prefix=$1 name=$2
  cmake -S "$consumer" -B "$work/$name" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log"; fail "$name: configure"; }
  cmake --build "$work/$name" >>"$work/$name.log" 2>&1 || { cat "$work/$name.log"; fail "$name: build"; }
  grep -q -- "$prefix" "$work/$name/CMakeCache.txt" || fail "$name: Corvane was not found in $prefix"
  "$work/$name/play-one-move" || fail "$name: the consumer's game went wrong"
}

# pkgconfig_consumer PREFIX LIBDIR NAME: the same through pkg-config and cc.
pkgconfig_consumer() {
  local prefix=$1 libdir=$2 name=$3 flags
  flags=$(PKG_CONFIG_PATH="$libdir/pkgconfig" PKG_CONFIG_LIBDIR=/nonexistent pkg-config --cflags --libs corvane) ||
    fail "$name: pkg-config found no corvane"
  case "$flags" in *"$prefix"*) ;; *) fail "$name: pkg-config points outside $prefix: $flags" ;; esac
  # shellcheck disable=SC2086
  cc -std=c99 -Wall -Werror "$consumer/PlayOneMove.c" $flags -o "$work/$name" || fail "$name: build"
  LD_LIBRARY_PATH="$libdir" "$work/$name" || fail "$name: the consumer's game went wrong"
}

case "${1:-}" in
packages)
  build=$2 out=$3
  rm -rf -- "$out"
  cpack --config "$build/CPackConfig.cmake" -B "$out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
  rm -rf -- "$out/_CPack_Packages"
  ls -l "$out"
  ;;

linux-consumers)
  packages=$2 consumer=$3
  tgz=$(only_package "$packages" "Corvane-*.tar.gz")
  deb=$(only_package "$packages" "corvane_*.deb")
  mkdir "$work/tgz" "$work/deb"
  tar -xzf "$tgz" -C "$work/tgz"
  top=$(only_package "$work/tgz" "Corvane-*")
  cmake_consumer "$top" cmake-tgz
  pkgconfig_consumer "$top" "$top/lib" pkgconfig-tgz
  dpkg -x "$deb" "$work/deb"
  cmake_consumer "$work/deb/usr" cmake-deb
  pkgconfig_consumer "$work/deb/usr" "$work/deb/usr/lib" pkgconfig-deb
  # The programs find the library beside them in the unpacked archive.
  echo quit | "$top/bin/corvane-play" >/dev/null || fail "corvane-play from the archive"
  echo quit | "$top/bin/corvane-uci" >/dev/null || fail "corvane-uci from the archive"
  ;;

deb-checks)
  deb=$(only_package "$2" "corvane_*.deb")
  status=0
  lintian --fail-on error --tag-display-limit 0 "$deb" || status=$?
  [ "$status" -ne 1 ] || fail "lintian reports errors"
  [ "$status" -eq 0 ] || fail "lintian did not run (exit code $status)"
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  case "$depends" in *libc6*) ;; *) fail "no dependency on the C library: '$depends'" ;; esac
  dpkg -x "$deb" "$work/deb"
  soname=$(objdump -p "$work/deb/usr/lib/libcorvane.so.1" | awk '$1 == "SONAME" { print $2 }')
  [ "$soname" = "libcorvane.so.1" ] || fail "SONAME is '$soname', not libcorvane.so.1"
  ;;

zip-contents)
  zip=$(only_package "$2" "Velorin-*-win32.zip")
  shift 2
  top=$(basename "$zip" .zip)
  printf "$top/%s\n" "$@" | LC_ALL=C sort >"$work/expected"
  unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort >"$work/found"
  diff -u "$work/expected" "$work/found" || fail "the zip does not hold exactly the listed files"
  ;;

version-records)
  zip=$(only_package "$2" "Velorin-*-win32.zip")
  windres=$3 version=$4
  shift 4
  unzip -q "$zip" -d "$work/zip"
  top=$(only_package "$work/zip" "Velorin-*")
  IFS=. read -r major minor patch <<<"$version"
  for file in "$@"; do
    "$windres" -J coff -O rc -i "$top/$file" >"$work/$file.rc" 2>&1 || { cat "$work/$file.rc"; fail "$file: resources not read"; }
    for line in "FILEVERSION $major, $minor, $patch, 0" "PRODUCTVERSION $major, $minor, $patch, 0" \
                "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\"" \
                "VALUE \"OriginalFilename\", \"$file\""; do
      grep -qF -- "$line" "$work/$file.rc" || { cat "$work/$file.rc"; fail "$file: no '$line' in its version record"; }
    done
    echo "$file: version $version"
  done
  ;;

windows-consumers)
  packages=$2 consumer=$3 mingw_cc=$4
  zip=$(only_package "$packages" "Velorin-*-win32.zip")
  unzip -q "$zip" -d "$work/zip"
  top=$(only_package "$work/zip" "Velorin-*")
  run_wine() {
    local exe=$1 status=0
    cp "$top/Corvane.dll" "$(dirname "$exe")/"
    WINEDEBUG=-all timeout -k 10 120 wine "$exe" || status=$?
    case $status in
      0) ;;
      124 | 137) fail "$(basename "$exe") did not end within 120 s under Wine" ;;
      *) fail "$(basename "$exe") under Wine: exit code $status" ;;
    esac
  }
  # MinGW, with the MinGW import library.
  mkdir "$work/mingw"
  "$mingw_cc" -std=c99 -Wall -Werror -static -Wl,--disable-stdcall-fixup -I "$top/include" \
    "$consumer/PlayOneMove.c" -L "$top/lib" -lCorvane -o "$work/mingw/play-one-move.exe" || fail "MinGW link with libCorvane.dll.a"
  run_wine "$work/mingw/play-one-move.exe"
  # clang's Microsoft-compatible target and lld-link, with Corvane.lib only.
  mkdir "$work/msvc"
  msvc_cc=(clang --target=i686-pc-windows-msvc -ffreestanding -fno-builtin -fno-stack-protector
           -Wall -Werror -DCONSUMER_FREESTANDING -I "$top/include")
  "${msvc_cc[@]}" -c "$consumer/PlayOneMove.c" -o "$work/msvc/PlayOneMove.obj"
  msvc_link=(lld-link /nologo /nodefaultlib /entry:ConsumerEntry /subsystem:console "$work/msvc/PlayOneMove.obj")
  "${msvc_link[@]}" "$top/lib/Corvane.lib" /out:"$work/msvc/play-one-move.exe" || fail "lld-link with Corvane.lib"
  imports=$(objdump -p "$work/msvc/play-one-move.exe" | awk '/DLL Name:/ { print $3 }' | sort -u | tr '\n' ' ')
  [ "$imports" = "Corvane.dll " ] || fail "the freestanding consumer imports '$imports', not Corvane.dll alone"
  run_wine "$work/msvc/play-one-move.exe"
  # Through the undecorated names alone, both links fail: MinGW linking the
  # DLL itself, and lld-link with an import library of the plain names.
  if "$mingw_cc" -std=c99 -static -Wl,--disable-stdcall-fixup -I "$top/include" "$consumer/PlayOneMove.c" \
       "$top/Corvane.dll" -o "$work/mingw/undecorated.exe" >"$work/undecorated-mingw.log" 2>&1; then
    fail "MinGW linked the header's calls to the undecorated exports"
  fi
  grep -q 'ChessNewGame@12' "$work/undecorated-mingw.log" || { cat "$work/undecorated-mingw.log"; fail "MinGW failed for another reason"; }
  { echo "LIBRARY Corvane.dll"; echo "EXPORTS"
    objdump -p "$top/Corvane.dll" | awk '/\[Ordinal\/Name Pointer\] Table/ { on = 1; next } on && /\]/ { print "    " $NF } on && !/\]/ { on = 0 }'
  } >"$work/msvc/undecorated.def"
  grep -q '^    ChessNewGame$' "$work/msvc/undecorated.def" || { cat "$work/msvc/undecorated.def"; fail "the DLL's export names were not read"; }
  llvm-dlltool -m i386 -d "$work/msvc/undecorated.def" -l "$work/msvc/undecorated.lib"
  if "${msvc_link[@]}" "$work/msvc/undecorated.lib" /out:"$work/msvc/undecorated.exe" >"$work/undecorated-msvc.log" 2>&1; then
    fail "lld-link linked the header's calls to the undecorated exports"
  fi
  grep -q 'undefined symbol: _ChessNewGame@12' "$work/undecorated-msvc.log" || { cat "$work/undecorated-msvc.log"; fail "lld-link failed for another reason"; }
  ;;

reproducible)
  source=$2 packages=$3
  shift 3
  cmake -S "$source" -B "$work/build" -G Ninja -DVELORIN_TESTS=OFF -DVELORIN_BENCH=OFF "$@" >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; fail "configure of the second build"; }
  cmake --build "$work/build" -j 4 >>"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "second build"; }
  "$0" packages "$work/build" "$work/packages"
  differ=0
  for package in "$packages"/*; do
    name=$(basename "$package")
    [ -f "$work/packages/$name" ] || fail "the second build made no $name"
    if cmp -s "$package" "$work/packages/$name"; then
      echo "identical: $name"
    else
      echo "DIFFERENT: $name" >&2
      differ=1
    fi
  done
  [ "$(ls "$packages" | wc -l)" -eq "$(ls "$work/packages" | wc -l)" ] || fail "the builds made different sets of packages"
  [ "$differ" -eq 0 ] || fail "two builds of the same tree gave different packages"
  ;;

*)
  sed -n '2,20p' "$0" >&2
  exit 2
  ;;
esac
