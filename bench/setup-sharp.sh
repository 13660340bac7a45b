#!/usr/bin/env bash
# Installs sharp (the benchmarks' anchor) from the npm registry into
# bench/.node/, which git ignores. Needs node and npm.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p .node
cd .node
[ -f package.json ] || npm init -y > /dev/null
npm install --no-audit --no-fund sharp
node -e 'const s = require("sharp"); console.log("sharp", require("sharp/package.json").version, "libvips", s.versions.vips)'
