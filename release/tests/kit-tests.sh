#!/usr/bin/env bash
# Checks of the release packages, each run from the packed or unpacked kit,
# never from the build tree:
#   kit-tests.sh packages BUILD_DIR OUT_DIR [SOURCE_DIR]
#       makes the packages of BUILD_DIR with CPack into OUT_DIR; with
#       SOURCE_DIR also the Debian packages, built from a copy of the tree
#   kit-tests.sh debs SOURCE_DIR OUT_DIR
#       only the Debian packages, built from a copy of the tree, into OUT_DIR
#   kit-tests.sh linux-consumers PACKAGE_DIR CONSUMER_DIR
#       the consumer program built with find_package(Corvane) and with
#       pkg-config against the unpacked .tar.gz; its programs run
#   kit-tests.sh deb-checks PACKAGE_DIR SOURCE_DIR VERSION
#       lintian -I --pedantic reports no error or warning, hardening-check
#       finds the Debian flags, the dependencies, shlibs, symbols, SONAME,
#       change log, licence and manual pages are right
#   kit-tests.sh deb-install PACKAGE_DIR CONSUMER_DIR VERSION
#       the three packages installed by dpkg into an empty root: consumers
#       built with find_package and pkg-config play, the programs run and
#       answer --help and --version; dpkg -r then dpkg -P leaves nothing
#   kit-tests.sh archive-entries PACKAGE_DIR
#       every archive's entries are root:root, 0755 or 0644, with no owner
#       fields in the zip
#   kit-tests.sh zip-contents PACKAGE_DIR SOURCE_DIR VERSION NAME...
#       the zip holds exactly the named files, the change log and licence of
#       the tree, and a read-me that starts with how to play
#   kit-tests.sh version-records PACKAGE_DIR WINDRES VERSION FILE...
#       each named file of the zip carries the version record of VERSION
#   kit-tests.sh windows-consumers PACKAGE_DIR CONSUMER_DIR MINGW_CC
#       the consumer linked by MinGW with libCorvane.dll.a and by clang's
#       Microsoft-compatible target and lld-link with Corvane.lib, run under
#       Wine; links through the undecorated names alone must fail
#   kit-tests.sh calling-by-name PACKAGE_DIR MINGW_CC MINGW_CXX
#       the C snippet of CallingByName.txt, compiled as C and as C++ without
#       a warning, loads the DLL under Wine and starts a game
#   kit-tests.sh reproducible SOURCE_DIR PACKAGE_DIR DEB|NODEB CMAKE_ARGUMENTS...
#       a second build of a copy of the tree, made with another umask, user,
#       build path, time zone and locale, gives byte-identical packages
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
  timeout 40 cmake -S "$consumer" -B "$work/$name" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log"; fail "$name: configure"; }
  timeout 40 cmake --build "$work/$name" >>"$work/$name.log" 2>&1 || { cat "$work/$name.log"; fail "$name: build"; }
  grep -q "^Corvane_DIR:PATH=$prefix/" "$work/$name/CMakeCache.txt" || fail "$name: Corvane was not found in $prefix"
  LD_LIBRARY_PATH="${consumer_libdir:-}" timeout 20 "$work/$name/play-one-move" || fail "$name: the consumer's game went wrong"
}

# pkgconfig_consumer NAME LIBDIR PKG-CONFIG-ARGUMENTS...: the same through
# pkg-config and cc, the library found in LIBDIR when it runs.
pkgconfig_consumer() {
  local name=$1 libdir=$2 flags
  shift 2
  flags=$(pkg-config "$@" --cflags --libs corvane) || fail "$name: pkg-config found no corvane"
  echo "$name: pkg-config says $flags"
  # shellcheck disable=SC2086
  timeout 40 cc -std=c99 -Wall -Werror "$consumer/PlayOneMove.c" $flags -o "$work/$name" || fail "$name: build"
  LD_LIBRARY_PATH="$libdir" timeout 20 "$work/$name" || fail "$name: the consumer's game went wrong"
}

# copy_source SOURCE DEST: the files of the tree as git sees them (tracked and
# new ones, without what .gitignore leaves out, such as build/), without the
# repository; without git, everything but build/.
copy_source() {
  local source=$1 dest=$2
  mkdir -p "$dest"
  if git -C "$source" rev-parse --show-toplevel >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
      tar --null -T - -cf -) | tar -C "$dest" -xf -
  else
    tar -C "$source" --exclude=./build -cf - . | tar -C "$dest" -xf -
  fi
}

# deb_build SOURCE OUT: the Debian packages of SOURCE, built by dpkg-buildpackage
# in a copy of it (the build writes into its tree and its parent folder). As
# Debian does, their time is that of the last entry of debian/changelog.
deb_build() {
  local source=$1 out=$2 tree
  tree=$(mktemp -d "${TMPDIR:-/tmp}/velorin-deb.XXXXXXXX")
  copy_source "$source" "$tree/corvane"
  if ! (cd "$tree/corvane" && DEB_BUILD_OPTIONS="parallel=4 ${DEB_BUILD_OPTIONS:-}" \
          timeout 400 env -u SOURCE_DATE_EPOCH dpkg-buildpackage -b -us -uc) >"$tree/build.log" 2>&1; then
    tail -n 60 "$tree/build.log"
    rm -rf -- "$tree"
    fail "dpkg-buildpackage (the whole log was $tree/build.log)"
  fi
  mv "$tree"/*.deb "$out"/
  rm -rf -- "$tree"
}

# listing PACKAGE: what a package holds, with owners, modes and times, to
# show where two packages differ.
listing() {
  case "$1" in
  *.deb) dpkg-deb -I "$1"; dpkg-deb --fsys-tarfile "$1" | tar -tv --numeric-owner --full-time ;;
  *.tar.gz) tar -tzv --numeric-owner --full-time -f "$1" ;;
  *.zip) zipinfo -v "$1" | grep -v '^ *offset of' ;;
  esac
}

# deb_tree PACKAGE_DIR NAME DIR: the package NAME unpacked by dpkg -x into DIR.
deb_tree() {
  local deb
  deb=$(only_package "$1" "${2}_*.deb")
  mkdir -p "$3"
  dpkg -x "$deb" "$3"
}

# program_answers PROGRAM VERSION: the program answers --help and --version
# on standard output with exit code 0, and refuses an unknown option with 2.
program_answers() {
  local program=$1 version=$2 name status
  name=$(basename "$program")
  [ "$(timeout 10 "$program" --version)" = "$name $version" ] || fail "$name --version does not say '$name $version'"
  timeout 10 "$program" --help >"$work/$name.help" || fail "$name --help: exit code $?"
  head -n 1 "$work/$name.help" | grep -q "^usage: $name" || fail "$name --help: no usage line"
  status=0
  timeout 10 "$program" --no-such-option </dev/null >/dev/null 2>"$work/$name.refused" || status=$?
  [ "$status" -eq 2 ] || fail "$name --no-such-option: exit code $status, not 2"
  grep -q "unknown option" "$work/$name.refused" || fail "$name --no-such-option: no message"
}

# programs_play GAMES_DIR: corvane-play answers a move and corvane-uci a go.
programs_play() {
  local output
  output=$(printf 'e2e4\nquit\n' | timeout 20 "$1/corvane-play" --ascii) || fail "corvane-play: exit code $?"
  grep -q "^The computer plays [a-h][1-8][a-h][1-8]" <<<"$output" || { echo "$output"; fail "corvane-play: no answer to e2e4"; }
  output=$(printf 'uci\nisready\nposition startpos moves e2e4\ngo\nquit\n' | timeout 20 "$1/corvane-uci") ||
    fail "corvane-uci: exit code $?"
  grep -q '^bestmove [a-h][1-8][a-h][1-8]' <<<"$output" || { echo "$output"; fail "corvane-uci gave no move"; }
}

case "${1:-}" in
packages)
  build=$2 out=$3 source=${4:-}
  # The first build packs in a plain environment; the reproducibility test's
  # second one keeps the environment it varied.
  if [ -z "${VELORIN_KIT_VARIED:-}" ]; then
    umask 022
    export TZ=UTC LC_ALL=C
    unset LANG LANGUAGE
  fi
  rm -rf -- "$out"
  timeout 120 cpack --config "$build/CPackConfig.cmake" -B "$out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
  rm -rf -- "$out/_CPack_Packages"
  if [ -n "$source" ]; then
    deb_build "$source" "$out"
  fi
  ls -l "$out"
  ;;

debs)
  mkdir -p "$3"
  deb_build "$2" "$3"
  ;;

linux-consumers)
  packages=$2 consumer=$3
  tgz=$(only_package "$packages" "Corvane-*.tar.gz")
  mkdir "$work/tgz"
  tar -xzf "$tgz" -C "$work/tgz"
  top=$(only_package "$work/tgz" "Corvane-*")
  cmake_consumer "$top" cmake-tgz
  # The .pc file names the install prefix; pkgconf finds the unpacked
  # archive's folders from where the file lies.
  pkgconfig_consumer pkgconfig-tgz "$top/lib" --define-prefix --with-path="$top/lib/pkgconfig"
  # The programs find the library beside them in the unpacked archive.
  programs_play "$top/bin"
  ;;

deb-checks)
  packages=$2 source=$3 version=$4
  cmake -DVELORIN_SOURCE_DIR="$source" -DVELORIN_COPYRIGHT="$work/copyright" -P "$source/release/linux/Copyright.cmake"
  debs=("$packages"/*.deb)
  for name in libcorvane1 libcorvane-dev corvane; do only_package "$packages" "${name}_*.deb" >/dev/null; done
  # Every error and warning fails. An override shipped in a package (its
  # reason given in the README) would be shown and not count; there is none.
  status=0
  timeout 180 lintian -I --pedantic --show-overrides --fail-on error,warning --tag-display-limit 0 "${debs[@]}" ||
    status=$?
  [ "$status" -ne 1 ] || fail "lintian reports errors or warnings"
  [ "$status" -eq 0 ] || fail "lintian did not run (exit code $status)"
  for name in libcorvane1 libcorvane-dev corvane; do deb_tree "$packages" "$name" "$work/$name"; done
  lib=$(cd "$work/libcorvane1" && echo usr/lib/*/libcorvane.so.1.0.0)
  [ -f "$work/libcorvane1/$lib" ] || fail "libcorvane1 holds no multiarch usr/lib/<triplet>/libcorvane.so.1.0.0"
  triplet=$(basename "$(dirname "$lib")")
  [ "$triplet" = "$(dpkg-architecture -qDEB_HOST_MULTIARCH)" ] || fail "library folder $triplet is not the multiarch triplet"
  # Debian's flags: hardening-check fails on a missing stack protector,
  # fortified calls (none of the library's calls can be), RELRO, immediate
  # binding or PIE. Bookworm's flags add no control-flow protection, so that
  # is not asked (stack-clash protection is reported, never required).
  timeout 60 hardening-check --nocfprotection "$work/corvane/usr/games/corvane-play" \
    "$work/corvane/usr/games/corvane-uci" || fail "hardening-check: the programs"
  timeout 60 hardening-check --nocfprotection --nofortify "$work/libcorvane1/$lib" ||
    fail "hardening-check: the library"
  soname=$(objdump -p "$work/libcorvane1/$lib" | awk '$1 == "SONAME" { print $2 }')
  [ "$soname" = "libcorvane.so.1" ] || fail "SONAME is '$soname', not libcorvane.so.1"
  # The binary interface is the SONAME: programs need at least this version.
  shlibs=$(dpkg-deb -I "$(only_package "$packages" "libcorvane1_*.deb")" shlibs)
  [ "$shlibs" = "libcorvane 1 libcorvane1 (>= $version)" ] || fail "shlibs is '$shlibs'"
  dpkg-deb -I "$(only_package "$packages" "libcorvane1_*.deb")" symbols >"$work/symbols"
  [ "$(grep -c "^ Chess[A-Za-z]*@Base $version\$" "$work/symbols")" -eq 12 ] || { cat "$work/symbols"; fail "the symbols file does not list the twelve calls"; }
  dpkg-deb -I "$(only_package "$packages" "libcorvane1_*.deb")" triggers | grep -qx 'activate-noawait ldconfig' ||
    fail "libcorvane1 does not trigger ldconfig"
  for name in libcorvane1 libcorvane-dev corvane; do
    deb=$(only_package "$packages" "${name}_*.deb")
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$name: version $(dpkg-deb -f "$deb" Version), not $version"
    if dpkg-deb -I "$deb" | grep -E -q '^ +[0-9]+ bytes, +[0-9]+ lines +\*? *(postinst|postrm|preinst|prerm) '; then
      fail "$name has maintainer scripts: ldconfig is the trigger's alone"
    fi
    doc="$work/$name/usr/share/doc/$name"
    # The same change log and licence as the tree's, in every package.
    gzip -dc "$doc/NEWS.gz" | cmp - "$source/NEWS" || fail "$name: NEWS is not the tree's"
    cmp "$doc/copyright" "$work/copyright" || fail "$name: the copyright file does not carry LICENSE"
  done
  grep -q "^$version " "$source/NEWS" || fail "NEWS has no entry for $version"
  depends=$(dpkg-deb -f "$(only_package "$packages" "libcorvane-dev_*.deb")" Depends)
  [ "$depends" = "libcorvane1 (= $version)" ] || fail "libcorvane-dev depends on '$depends'"
  depends=$(dpkg-deb -f "$(only_package "$packages" "corvane_*.deb")" Depends)
  case "$depends" in *"libcorvane1 (>= $version)"*libstdc*) ;; *) fail "corvane depends on '$depends'" ;; esac
  # Each program's manual page, compressed, knows every option its --help names.
  for program in corvane-play corvane-uci; do
    page="$work/corvane/usr/share/man/man6/$program.6.gz"
    [ -f "$page" ] || fail "no manual page $program.6.gz"
    gzip -dc "$page" | sed 's/\\-/-/g' >"$work/$program.6"
    LD_LIBRARY_PATH="$work/libcorvane1/$(dirname "$lib")" timeout 10 "$work/corvane/usr/games/$program" --help |
      grep -o -- '--[a-z]*' | sort -u >"$work/$program.options"
    [ -s "$work/$program.options" ] || fail "$program --help names no option"
    while read -r option; do
      grep -q -- "$option" "$work/$program.6" || fail "the manual page of $program does not tell $option"
    done <"$work/$program.options"
  done
  ;;

deb-install)
  packages=$2 consumer=$3 version=$4
  root="$work/root"
  admin="$root/var/lib/dpkg"
  mkdir -p "$admin/info" "$admin/updates" "$admin/triggers" "$root/var/log"
  : >"$admin/status"
  : >"$admin/available"
  find "$root" | LC_ALL=C sort >"$work/before"
  # dpkg --root installs into the empty root with its own database; the C
  # and C++ libraries the packages depend on are the machine's.
  dpkg_root() { timeout 60 dpkg --root="$root" --log="$work/dpkg.log" --force-depends,not-root "$@"; }
  dpkg_root -i "$(only_package "$packages" "libcorvane1_*.deb")" "$(only_package "$packages" "libcorvane-dev_*.deb")" \
    "$(only_package "$packages" "corvane_*.deb")" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "dpkg -i"; }
  triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
  libdir="$root/usr/lib/$triplet"
  consumer_libdir=$libdir cmake_consumer "$root/usr" cmake-installed
  # The plain flags of the installed corvane.pc, then a build against the
  # installed root through pkg-config's sysroot.
  flags=$(PKG_CONFIG_LIBDIR="$libdir/pkgconfig" PKG_CONFIG_ALLOW_SYSTEM_CFLAGS=1 PKG_CONFIG_ALLOW_SYSTEM_LIBS=1 \
          pkg-config --cflags --libs corvane | sed 's/ *$//')
  [ "$flags" = "-I/usr/include -L/usr/lib/$triplet -lcorvane" ] || fail "corvane.pc gives '$flags'"
  PKG_CONFIG_SYSROOT_DIR="$root" PKG_CONFIG_LIBDIR="$libdir/pkgconfig" PKG_CONFIG_ALLOW_SYSTEM_CFLAGS=1 \
    PKG_CONFIG_ALLOW_SYSTEM_LIBS=1 pkgconfig_consumer pkgconfig-installed "$libdir"
  for program in corvane-play corvane-uci; do LD_LIBRARY_PATH=$libdir program_answers "$root/usr/games/$program" "$version"; done
  LD_LIBRARY_PATH=$libdir programs_play "$root/usr/games"
  dpkg_root -r corvane libcorvane-dev libcorvane1 >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "dpkg -r"; }
  dpkg_root -P corvane libcorvane-dev libcorvane1 >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "dpkg -P"; }
  grep -q '^Package:' "$admin/status" && { cat "$admin/status"; fail "dpkg still knows a package after the purge"; }
  # Nothing is left but dpkg's own database files.
  find "$root" -path "$admin/*" -prune -o -print | LC_ALL=C sort >"$work/after"
  grep -v "^$admin/" "$work/before" | diff -u - "$work/after" || fail "files are left after dpkg -r and dpkg -P"
  leftovers=$(find "$admin/info" "$admin/triggers" -name '*corvane*')
  [ -z "$leftovers" ] || fail "dpkg keeps $leftovers"
  echo "installed, used, removed and purged: nothing left"
  ;;

archive-entries)
  shopt -s nullglob
  archives=("$2"/*.deb "$2"/*.tar.gz "$2"/*.zip)
  [ ${#archives[@]} -gt 0 ] || fail "no archive in $2"
  python3 "$(dirname "$0")/archive-entries.py" "${archives[@]}" || fail "archive entries with the wrong owner or mode"
  ;;

zip-contents)
  zip=$(only_package "$2" "Velorin-*-win32.zip")
  source=$3 version=$4
  shift 4
  top=$(basename "$zip" .zip)
  printf "$top/%s\n" "$@" | LC_ALL=C sort >"$work/expected"
  unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort >"$work/found"
  diff -u "$work/expected" "$work/found" || fail "the zip does not hold exactly the listed files"
  unzip -q "$zip" -d "$work/zip"
  cmp "$work/zip/$top/NEWS.txt" "$source/NEWS" || fail "NEWS.txt is not the tree's NEWS"
  cmp "$work/zip/$top/LICENSE.txt" "$source/LICENSE" || fail "LICENSE.txt is not the tree's LICENSE"
  grep -q "^$version " "$source/NEWS" || fail "NEWS has no entry for $version"
  # The read-me tells the version, then first what a player starts (the game,
  # then the preferences) and that the folder must be writable.
  readme="$work/readme"
  tr -d '\r' <"$work/zip/$top/ReadMe.txt" >"$readme"
  head -n 3 "$readme" | grep -qx "Version $version" || fail "ReadMe.txt does not give version $version at its top"
  programs=$(grep -o '[A-Za-z-]*\.exe' "$readme" | awk '!seen[$0]++' | head -n 2 | tr '\n' ' ')
  [ "$programs" = "Velorin.exe VelorinSettings.exe " ] || fail "ReadMe.txt names first '$programs', not the game and its preferences"
  [ "$(sed -n '4,$p' "$readme" | grep -m 1 -v '^$')" = "To play" ] || fail "ReadMe.txt does not start with 'To play'"
  first_part=$(awk '/^To play$/ { on = 1; next } on && /^[^ ]/ { exit } on' "$readme")
  grep -q "may write" <<<"$first_part" || fail "ReadMe.txt's first part does not say that the folder must be writable"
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

calling-by-name)
  zip=$(only_package "$2" "Velorin-*-win32.zip")
  mingw_cc=$3 mingw_cxx=$4
  unzip -q "$zip" -d "$work/zip"
  top=$(only_package "$work/zip" "Velorin-*")
  # The snippet: the indented lines after the LoadLibrary heading.
  tr -d '\r' <"$top/CallingByName.txt" | sed -n '/C or C++ with LoadLibrary/,/^$/{/^    /p}' >"$work/snippet.inc"
  grep -q GetProcAddress "$work/snippet.inc" || { cat "$top/CallingByName.txt"; fail "no snippet found"; }
  cat >"$work/caller.c" <<'CALLER'
#include <windows.h>
#include <stdint.h>

int main(void) {
#include "snippet.inc"
    if (dll == NULL || newGame == NULL) {
        return 1;
    }
    return newGame(-1, 0, "") == 1 ? 0 : 2;
}
CALLER
  cp "$work/caller.c" "$work/caller.cpp"
  cp "$top/Corvane.dll" "$work/"
  for language in c cpp; do
    compiler=$mingw_cc
    [ "$language" = cpp ] && compiler=$mingw_cxx
    timeout 120 "$compiler" -Wall -Wextra -Wpedantic -Werror -static -I "$work" "$work/caller.$language" \
      -o "$work/caller-$language.exe" || fail "the snippet does not compile warning-free as $language"
    status=0
    (cd "$work" && WINEDEBUG=-all timeout -k 10 120 wine "caller-$language.exe") || status=$?
    case $status in
      0) ;;
      124 | 137) fail "the snippet compiled as $language did not end within 120 s under Wine" ;;
      *) fail "the snippet compiled as $language: exit code $status under Wine" ;;
    esac
    echo "the snippet compiled as $language starts a game"
  done
  ;;

reproducible)
  source=$2 packages=$3 debs=$4
  shift 4
  # What the second build varies, as Debian's reprotest does: another umask,
  # user (when run as root), build path, time zone and locale. The first
  # build's packages were made with umask 022, TZ=UTC and LC_ALL=C.
  varied=$(mktemp -d "${TMPDIR:-/tmp}/velorin-varied.XXXXXXXX")
  trap 'rm -rf -- "$work" "$varied"' EXIT
  tree="$varied/a/deeper/build-path"
  copy_source "$source" "$tree/src"
  mkdir -p "$varied/tmp" "$varied/home" "$varied/packages"
  locale=C.UTF-8
  for candidate in fr_CH.UTF-8 de_DE.UTF-8; do
    if locale -a 2>/dev/null | grep -qix "${candidate/UTF-8/utf8}"; then locale=$candidate; break; fi
  done
  as_builder=()
  builder="$(id -un)"
  if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$varied"
    as_builder=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    builder="uid 65534"
  fi
  epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct)}
  # Arguments that point into the tree point into the copy.
  arguments=()
  for argument in "$@"; do arguments+=("${argument//$source\//$tree/src/}"); done
  echo "second build: $builder, umask 077, TZ=GMT-14, LC_ALL=$locale, in $tree"
  vary() {
    (umask 077 && "${as_builder[@]}" env VELORIN_KIT_VARIED=1 HOME="$varied/home" TMPDIR="$varied/tmp" TZ=GMT-14 LC_ALL="$locale" \
       LANG="$locale" LANGUAGE=fr "$@")
  }
  vary timeout 120 cmake -S "$tree/src" -B "$tree/build" -G Ninja -DVELORIN_TESTS=OFF -DVELORIN_BENCH=OFF "${arguments[@]}" \
    >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "configure of the second build"; }
  vary timeout 600 cmake --build "$tree/build" -j 4 >>"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log"; fail "second build"; }
  deb_source=()
  [ "$debs" = DEB ] && deb_source=("$tree/src")
  vary env SOURCE_DATE_EPOCH="$epoch" bash "$tree/src/release/tests/kit-tests.sh" packages "$tree/build" \
    "$varied/packages" "${deb_source[@]}" || fail "packages of the second build"
  differ=0
  for package in "$packages"/*; do
    name=$(basename "$package")
    [ -f "$varied/packages/$name" ] || fail "the second build made no $name"
    if cmp "$package" "$varied/packages/$name"; then
      echo "identical: $name"
    else
      echo "DIFFERENT: $name" >&2
      diff -u <(listing "$package") <(listing "$varied/packages/$name") >&2 || true
      differ=1
    fi
  done
  [ "$(ls "$packages" | wc -l)" -eq "$(ls "$varied/packages" | wc -l)" ] || fail "the builds made different sets of packages"
  [ "$differ" -eq 0 ] || fail "two builds of the same tree gave different packages"
  ;;

*)
  sed -n '2,20p' "$0" >&2
  exit 2
  ;;
esac
