#!/usr/bin/env bash
# Installs sharp (the benchmarks' anchor) from the npm registry into
# bench/.node/, which git ignores. Needs node and npm.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p .node
cd .node
# npm init derives the package name from the folder, and ".node" is not a valid one.
[ -f package.json ] || echo '{"name": "snipora-bench-anchors", "private": true}' > package.json
npm install --no-audit --no-fund sharp
node -e 'const v = require("sharp").versions; console.log("sharp", v.sharp, "libvips", v.vips)'
