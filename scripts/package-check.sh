#!/usr/bin/env bash
# Builds the .deb from a build folder (default build/) and has the distribution's own checkers
# look at it: lintian with no error and no warning, then desktop-file-validate and appstreamcli
# on the desktop entry and metadata the package installs, each silent.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
rm -f "$dir"/numbloom_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb="$(ls "$dir"/numbloom_*.deb)"
echo "Package: $deb ($(du -k "$deb" | cut -f1) kB)"
# Lintian says on standard error that root should not run it; that is no finding.
lintian --fail-on error,warning "$deb" 2> >(grep -v "root privileges" >&2)
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop="$(desktop-file-validate "$unpacked"/usr/share/applications/*.desktop 2>&1)" || true
if [ -n "$desktop" ]; then
  echo "$desktop"
  exit 1
fi
appstreamcli validate --no-net --strict "$unpacked"/usr/share/metainfo/*.metainfo.xml
echo "lintian, desktop-file-validate and appstreamcli: clean"
