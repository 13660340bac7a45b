#!/usr/bin/env bash
# Sets everything up on Debian 12 and then runs the program or the tests.
#   bash dev.sh run    install what is missing, build, start the window (without a
#                      display: make a wallpaper of the sample with snipora-cli)
#   bash dev.sh test   install what is missing, build, run every test
#   bash dev.sh test-asan   the same in build-asan/, built with AddressSanitizer
#                           and UndefinedBehaviorSanitizer, plus the fuzz corpus
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  g++ cmake make pkg-config            # compiler and build
  qt6-base-dev qt6-base-dev-tools      # Qt 6: Core, Gui, Widgets, Test (and moc)
  libqt6printsupport6
  libvips-dev                          # libvips: decoding, scaling, encoding
  libjpeg62-turbo-dev                  # libjpeg-turbo: the direct JPEG path
  libwebp-dev                          # libwebp (decode, demux): the direct WebP path
  libspng-dev libgif-dev               # libspng, giflib: the direct PNG and GIF paths
  liblcms2-dev                         # Little CMS 2: colour profiles to sRGB without libvips
  googletest libgtest-dev              # the tests
  fonts-dejavu fonts-wqy-microhei      # the window's fonts (Latin and Chinese)
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

command=${1:-run}
case "$command" in
  run|test)
    build=${BUILD_DIR:-build}
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
    ;;
  test-asan)
    # Its own folder: the sanitizer flags apply to every object in it.
    build=${BUILD_DIR:-build-asan}
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSNIPORA_SANITIZE=ON > /dev/null
    ;;
  *)
    echo "usage: bash dev.sh run|test|test-asan" >&2
    exit 2
    ;;
esac
cmake --build "$build" -j "$(nproc)"

case "$command" in
  run)
    # The window when there is a display to show it on; otherwise the job
    # alone, so the command always shows a wallpaper being made.
    if [ -x "$build/app/snipora" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
      exec "$build/app/snipora"
    fi
    if [ ! -x "$build/app/snipora" ]; then
      echo "The window (snipora) is not built; making a wallpaper of the sample with snipora-cli:"
    else
      echo "No display (DISPLAY/WAYLAND_DISPLAY unset); making a wallpaper of the sample with snipora-cli:"
    fi
    "$build/cli/snipora-cli" --size 240x320 assets/sample.jpg
    ;;
  test|test-asan)
    # Under the sanitizers their options are part of each test's environment
    # (CMakeLists.txt).
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
    ;;
esac
