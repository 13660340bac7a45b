// The sharp anchor of the benchmarks: wallpapers made the way snipora-cli
// makes them (upright, cover crop from the centre, Lanczos-3, white under
// transparency, JPEG), with sharp (libvips inside) from the npm registry.
//   node bench/sharp_cover.mjs WxH QUALITY OUT_DIR [--workers N] FILE...
// Each FILE becomes OUT_DIR/STEM.jpg. --workers (default: one per core)
// pictures are made at once, each pipeline on one libvips thread.
// sharp is looked for in bench/.node/ (bench/setup-sharp.sh puts it there).
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const sharp = createRequire(path.join(here, ".node", "package.json"))("sharp");

const args = process.argv.slice(2);
const [size, quality, out] = args.splice(0, 3);
let workers = os.cpus().length;
const at = args.indexOf("--workers");
if (at >= 0) workers = Number(args.splice(at, 2)[1]);
const [width, height] = size.split("x").map(Number);

sharp.concurrency(1);
sharp.cache(false);

async function make(file) {
  const stem = path.basename(file, path.extname(file));
  await sharp(file)
    .rotate()
    .resize(width, height, { fit: "cover", position: "centre", kernel: "lanczos3" })
    .flatten({ background: "#ffffff" })
    .jpeg({ quality: Number(quality) })
    .toFile(path.join(out, `${stem}.jpg`));
}

let next = 0;
async function worker() {
  while (next < args.length) await make(args[next++]);
}
await Promise.all(Array.from({ length: Math.min(workers, args.length) }, worker));
