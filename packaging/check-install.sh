#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed
# snipora-cli from another folder: a JPEG (direct path), a PNG (the libvips
# engine) and a BMP wallpaper (the engine with Qt Gui). Fails when the
# installed program cannot find its engines or the files are missing.
#   check-install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
cd /
for file in bin/snipora-cli share/applications/snipora.desktop share/snipora/Skin \
            lib/snipora/vips-home lib/snipora/vips-home-core; do
  [ -e "$prefix/$file" ] || { echo "missing after install: $file"; exit 1; }
done
out=$prefix/out
"$prefix/bin/snipora-cli" --out "$out" --format png "$source/assets/sample.jpg"
"$prefix/bin/snipora-cli" --out "$out/2" "$out/sample_240x320.png"
"$prefix/bin/snipora-cli" --out "$out/2" --format bmp "$out/sample_240x320.png"
for made in "$out/sample_240x320.png" "$out/2/sample_240x320_240x320.jpg" \
            "$out/2/sample_240x320_240x320.bmp"; do
  [ -s "$made" ] || { echo "not made: $made"; exit 1; }
done
echo "installed layout works"
