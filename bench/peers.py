#!/usr/bin/env python3
"""Whole-process benchmark of snipora-cli against vipsthumbnail, ImageMagick and sharp.

For each size, every photo is made into a wallpaper by each tool, one file per
process, the three tools interleaved in a shuffled order each round. Prints,
per size: the geometric mean over files of the paired per-round wall-time
ratios (ours / peer), the worst file, peak memory (max RSS), and the SSIM of
each tool's output against a float reference (see quality.cpp). sharp (node,
bench/sharp_cover.mjs) runs too when bench/setup-sharp.sh has installed it;
it reads no BMP or GIF here and is left out for those.

usage: bench/peers.py BUILD_DIR [PHOTO_DIR] [--rounds N] [--sizes 240x320,...]
"""

import argparse
import random
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

from process_stats import geomean, run



SHARP_FORMATS = {".jpg", ".png", ".webp", ".tif", ".tiff"}


def tools(cli, convert, src, size, out, sharp=None):
    stem = src.stem
    extra = {}
    if sharp and src.suffix.lower() in SHARP_FORMATS:
        extra["sharp"] = (["node", sharp, size, "90", str(out / "sharp"), src.__str__()],
                          out / "sharp" / f"{stem}.jpg")
    return extra | {
        "snipora": ([cli, "--size", size, "--format", "jpg", "--quality", "90", "--out",
                     str(out / "snipora"), "--jobs", "1", str(src)],
                    out / "snipora" / f"{stem}_{size}.jpg"),
        "vipsthumbnail": (["vipsthumbnail", str(src), "--size", size, "--smartcrop", "centre",
                           "-o", str(out / "vips" / f"{stem}.jpg[Q=90]")],
                          out / "vips" / f"{stem}.jpg"),
        "imagemagick": ([convert, str(src), "-resize", f"{size}^", "-gravity", "center",
                         "-extent", size, "-quality", "90", str(out / "im" / f"{stem}.jpg")],
                        out / "im" / f"{stem}.jpg"),
    }



def main():
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("photos", nargs="?", default=str(here.parent.parent / "shared" / "photos-A"))
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--sizes", default="240x320,1080x2400,1680x1050")
    parser.add_argument("--convert", default="/usr/bin/convert")
    parser.add_argument("--no-cmyk", action="store_true",
                        help="leave out the CMYK JPEG made from the first JPEG of the folder")
    args = parser.parse_args()

    build = Path(args.build).resolve()
    cli = str(build / "cli" / "snipora-cli")
    quality = str(build / "bench" / "snipora-bench-quality")
    photos = sorted(p for p in Path(args.photos).iterdir()
                    if p.suffix.lower() in {".jpg", ".png", ".gif", ".bmp", ".webp", ".tif", ".tiff"})
    # A CMYK JPEG (the general path's JPEG case), made from the first JPEG.
    cmyk_dir = tempfile.TemporaryDirectory()
    jpegs = [p for p in photos if p.suffix.lower() == ".jpg"]
    if jpegs and not args.no_cmyk:
        cmyk = Path(cmyk_dir.name) / "cmyk.jpg"
        subprocess.run([args.convert, str(jpegs[0]), "-colorspace", "CMYK", str(cmyk)], check=True)
        photos.append(cmyk)
    names = ["snipora", "vipsthumbnail", "imagemagick"]
    sharp = here / "sharp_cover.mjs"
    sharp = str(sharp) if (here / ".node" / "node_modules" / "sharp").is_dir() else None

    for size in args.sizes.split(","):
        with tempfile.TemporaryDirectory() as tmp:
            out = Path(tmp)
            for sub in ("snipora", "vips", "im", "sharp"):
                (out / sub).mkdir()
            every = names + ["sharp"]
            times = {(t, p.name): [] for t in every for p in photos}
            peak = {(t, p.name): 0 for t in every for p in photos}
            for _ in range(args.rounds):
                for photo in photos:
                    commands = tools(cli, args.convert, photo, size, out, sharp)
                    order = list(commands)
                    random.shuffle(order)
                    for tool in order:
                        wall, rss = run(commands[tool][0])
                        times[(tool, photo.name)].append(wall)
                        peak[(tool, photo.name)] = max(peak[(tool, photo.name)], rss)

            print(f"\n== {size} (JPEG quality 90, {args.rounds} rounds, {len(photos)} files) ==")
            print(f"{'file':24} {'ours ms':>8} {'vips ms':>8} {'IM ms':>8} {'sharp ms':>8} {'/vips':>6}"
                  f" {'/IM':>6} {'/sharp':>6} {'ours MB':>8} {'vips MB':>8} {'IM MB':>8} {'sharp MB':>8}"
                  f" {'ssim':>7} {'vips':>7} {'IM':>7} {'sharp':>7}")
            ratios = {"vipsthumbnail": [], "imagemagick": [], "sharp": []}
            ssims = []
            for photo in photos:
                row = {}
                commands = tools(cli, args.convert, photo, size, out, sharp)
                present = [t for t in every if t in commands]
                for peer in ratios:
                    row[peer] = float("nan")
                    if peer in commands:
                        paired = [a / b for a, b in zip(times[("snipora", photo.name)],
                                                        times[(peer, photo.name)])]
                        row[peer] = geomean(paired)
                        ratios[peer].append((row[peer], photo.name))
                outputs = [str(commands[t][1]) for t in present]
                measured = subprocess.run([quality, str(photo), size, *outputs], capture_output=True,
                                          text=True).stdout.split("\n")
                scores = dict(zip(present, [line.split()[1] if len(line.split()) > 1 else "nan"
                                            for line in measured]))
                plain = "alpha" not in photo.name
                if plain:
                    ssims.append(float(scores["snipora"]))
                med = {t: statistics.median(times[(t, photo.name)]) * 1000 if t in commands else
                       float("nan") for t in every}
                mb = {t: peak[(t, photo.name)] / 1024 if t in commands else float("nan") for t in every}
                print(f"{photo.name:24} {med['snipora']:8.1f} {med['vipsthumbnail']:8.1f} {med['imagemagick']:8.1f}"
                      f" {med['sharp']:8.1f} {row['vipsthumbnail']:6.2f} {row['imagemagick']:6.2f}"
                      f" {row['sharp']:6.2f} {mb['snipora']:8.1f} {mb['vipsthumbnail']:8.1f}"
                      f" {mb['imagemagick']:8.1f} {mb['sharp']:8.1f} {scores['snipora']:>7}"
                      f" {scores['vipsthumbnail']:>7} {scores['imagemagick']:>7} {scores.get('sharp', '-'):>7}")
            for peer, values in ratios.items():
                if not values:
                    continue
                worst = max(values)
                print(f"ours / {peer}: geometric mean {geomean([v for v, _ in values]):.3f},"
                      f" worst {worst[0]:.3f} ({worst[1]})")
            over = [p.name for p in photos if peak[("snipora", p.name)] > peak[("vipsthumbnail", p.name)]]
            print(f"peak memory above vipsthumbnail's: {', '.join(over) if over else 'none'}")
            print(f"SSIM on the plain photos: median {statistics.median(ssims):.4f}, minimum {min(ssims):.4f}")


if __name__ == "__main__":
    sys.exit(main())
