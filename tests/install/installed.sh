#!/usr/bin/env bash
# Installs the application as a user would and runs it headless through a short scenario:
#   installed.sh prefix  BUILD WORK   cmake --install into WORK/prefix
#   installed.sh package BUILD WORK   cpack -G DEB, then dpkg-deb -x into WORK/root
# The installed tree is removed afterwards (it is as large as the content); KEEP=1 keeps it.
set -euo pipefail
mode=$1 build=$(realpath "$2") work=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

case $mode in
  prefix)
    cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
    root=$work/prefix ;;
  package)
    (cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack"; }
    deb=$(ls "$work"/pkg/*.deb)
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "package: $(basename "$deb") $(du -h "$deb" | cut -f1); Depends: $depends"
    for lib in libsdl2 libcairo2 libpango libcurl libzip fonts-nanum; do
      [[ $depends == *"$lib"* ]] || fail "the package does not depend on $lib"
    done
    dpkg-deb -x "$deb" "$work/root"
    rm -rf "$work/pkg"
    root=$work/root/usr ;;
  *) fail "mode is prefix or package" ;;
esac

# The layout the desktop and the loader expect.
app=$root/bin/tallyquest
data=$root/share/tallyquest
id=kr.corvel.tallyquest
for f in "$app" "$data/shell/art.json" "$data/shell/icon.png" "$data/fonts.conf" \
         "$root/share/applications/$id.desktop" "$root/share/metainfo/$id.metainfo.xml" \
         "$root/share/icons/hicolor/scalable/apps/$id.svg" "$root/share/man/man1/tallyquest.1.gz"; do
  [ -e "$f" ] || fail "missing $f"
done
for size in 48 64 128 256 512; do
  [ -e "$root/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "no $size-pixel icon"
done
[ ! -e "$data/resource/test" ] && [ ! -e "$data/extern_resource/test" ] || fail "test fixtures installed"
ls "$root"/lib/tallyquest/libtqplatform.so.* >/dev/null || fail "no libraries in lib/tallyquest"
readelf -d "$app" | grep -q 'R.*PATH.*\[\$ORIGIN/../lib/tallyquest\]' || fail "the executable does not find its libraries from itself"
desktop-file-validate "$root/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" \
  || { cat "$work/appstream.log"; fail "metainfo"; }
# A lesson's further names are hard links to its first (the loader refuses symlinks).
for pair in lecture_movies/01/000.mod:lecture_movies/01/0001.mod lecture_movies/04/003.mod:lecture_movies/04/0031.mod; do
  first=$data/extern_resource/${pair%%:*} also=$data/extern_resource/${pair##*:}
  [ -f "$also" ] && [ ! -L "$also" ] || fail "$also is missing or a symlink"
  [ "$(stat -c %i "$first")" = "$(stat -c %i "$also")" ] || fail "$also is not a hard link to $first"
done

"$app" --version | grep -q '^tallyquest [0-9]' || fail "--version"

# The scenario against a local learning-service stand-in, with the content the executable finds
# from where it lies (no --install, no TQ_INSTALL_DIR).
"$build/app/bin/service-standin" --port 0 --data "$work/standin" >"$work/port" &
standin=$!
trap 'kill $standin 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
for _ in $(seq 100); do grep -q port "$work/port" && break; sleep 0.1; done
port=$(grep -o '[0-9]\+' "$work/port" | tail -n 1)
env -u TQ_INSTALL_DIR "$app" --headless --script "$here/scenario.txt" --service "http://127.0.0.1:$port" \
  --storage "$work/storage" --documents "$work/docs" >"$work/out.txt" 2>&1 || { tail -n 40 "$work/out.txt"; fail "scenario"; }
loaded=$(grep -c 'handleAppLoaded.0' "$work/out.txt" || true)
[ "$loaded" -ge 2 ] || { tail -n 40 "$work/out.txt"; fail "expected a drill and a lesson loaded, saw $loaded loads"; }
echo "ok: $mode"
