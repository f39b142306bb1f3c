#!/bin/sh
# Installs, from Debian's packages, whatever the build, the tests and the
# fuzzing need and the machine lacks. Quick when everything is already there.
set -eu

# Named one by one, as a minimal Debian has none of them and recommended
# packages are not installed:
#   build and unit tests:  cmake g++ make qt6-base-dev qt6-svg-dev libgtest-dev
#                          libgmock-dev libbenchmark-dev libmuparser-dev
#                          zlib1g-dev (the PNG encoder and the pictures' benchmark peer)
#   help window and guide: qt6-tools-dev (Qt's help framework, QHelpEngine) and
#                          qt6-documentation-tools (qhelpgenerator, which makes
#                          the help collection at build time)
#   comma-locale fixture:  locales (the de_DE sources that localedef compiles)
#   window test (Xvfb):    xvfb xauth (xvfb-run needs both)
#   fonts:                 fonts-dejavu-core
#   vector picture tests:  librsvg2-bin (rsvg-convert rasterises the SVG export)
#   printed page tests:    poppler-utils (pdftoppm rasterises the printed PDF)
#   Debian package:        dpkg-dev (dpkg-shlibdeps, which cpack -G DEB asks
#                          for the libraries the program needs)
#   fuzzing (fuzz.sh):     clang, libclang-rt-dev (libFuzzer and the sanitizer
#                          runtimes of clang) and llvm (llvm-symbolizer, for
#                          readable stack traces)
PACKAGES="cmake g++ make qt6-base-dev qt6-svg-dev libgtest-dev libgmock-dev libbenchmark-dev
libmuparser-dev zlib1g-dev locales xvfb xauth fonts-dejavu-core clang libclang-rt-dev llvm
librsvg2-bin poppler-utils qt6-tools-dev qt6-documentation-tools dpkg-dev"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
