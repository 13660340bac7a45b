#!/usr/bin/env python3
"""Batch benchmark: one process per tool turns a folder of photos into wallpapers.

The set: the folder's JPEG, PNG and WebP files (sharp reads no BMP), each
copied twice under new names into a temporary folder. For every size each
tool runs once per round over the whole set, the tools in a shuffled order
each round: snipora-cli (its default --jobs, one per core), vipsthumbnail over
the files, sharp with one worker per core (bench/sharp_cover.mjs; when
bench/setup-sharp.sh has installed it) and ImageMagick's mogrify. Prints per
tool the median wall time, the throughput (pictures per second), our
throughput over each peer's from the paired rounds, and the peak memory.

usage: bench/batch.py BUILD_DIR [PHOTO_DIR] [--rounds N] [--sizes 240x320,...]
"""

import argparse
import os
import random
import shutil
import statistics
import sys
import tempfile
from pathlib import Path

from process_stats import geomean, run




def main():
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("photos", nargs="?", default=str(here.parent.parent / "shared" / "photos-A"))
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--sizes", default="240x320,1080x2400,1680x1050")
    parser.add_argument("--mogrify", default=shutil.which("mogrify") or "/usr/bin/mogrify")
    args = parser.parse_args()

    cli = str(Path(args.build).resolve() / "cli" / "snipora-cli")
    sharp = here / "sharp_cover.mjs"
    have_sharp = (here / ".node" / "node_modules" / "sharp").is_dir()
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        batch = tmp / "set"
        batch.mkdir()
        for photo in sorted(Path(args.photos).iterdir()):
            if photo.suffix.lower() in {".jpg", ".jpeg", ".png", ".webp"}:
                for copy in (1, 2):
                    shutil.copyfile(photo, batch / f"{photo.stem}-copy{copy}{photo.suffix}")
        files = sorted(str(p) for p in batch.iterdir())
        print(f"batch set: {len(files)} files from {args.photos}; {os.cpu_count()} cores")

        for size in args.sizes.split(","):
            def commands(out):
                tools = {
                    "snipora": [cli, "--size", size, "--format", "jpg", "--quality", "90",
                                "--out", str(out / "snipora"), *files],
                    "vipsthumbnail": ["vipsthumbnail", "--size", size, "--smartcrop", "centre",
                                      "-o", str(out / "vips" / "%s.jpg[Q=90]"), *files],
                    "mogrify": [args.mogrify, "-path", str(out / "im"), "-format", "jpg",
                                "-resize", f"{size}^", "-gravity", "center", "-extent", size,
                                "-quality", "90", *files],
                }
                if have_sharp:
                    tools["sharp"] = ["node", str(sharp), size, "90", str(out / "sharp"), *files]
                return tools

            times, peak = {}, {}
            for _ in range(args.rounds):
                out = tmp / "out"
                shutil.rmtree(out, ignore_errors=True)
                for sub in ("snipora", "vips", "im", "sharp"):
                    (out / sub).mkdir(parents=True)
                tools = commands(out)
                order = list(tools)
                random.shuffle(order)
                for tool in order:
                    wall, rss = run(tools[tool])
                    times.setdefault(tool, []).append(wall)
                    peak[tool] = max(peak.get(tool, 0), rss)
            print(f"\n== batch {size} (JPEG quality 90, {args.rounds} rounds, {len(files)} files) ==")
            print(f"{'tool':14} {'median s':>9} {'pics/s':>8} {'ours x':>7} {'peak MB':>8}")
            for tool in times:
                med = statistics.median(times[tool])
                ours = geomean([b / a for a, b in zip(times["snipora"], times[tool])])
                print(f"{tool:14} {med:9.3f} {len(files) / med:8.2f} {ours:7.2f} {peak[tool] / 1024:8.1f}")
            print("(ours x: our throughput over the tool's, paired per round)")


if __name__ == "__main__":
    sys.exit(main())
