#!/usr/bin/env python3
"""Makes the fuzz seed corpus of the direct PNG and GIF decoders in
tests/fuzz/corpus-direct/ (README.md lists each file).

Small PNGs and GIFs written by the `vips` command (libvips-tools) from the
sample picture shrunk to 24 x 16, then chunks and cut-short variants spliced
in with plain byte edits here. Run it from anywhere:
python3 tests/fuzz/make-direct-corpus.py
"""

import os
import struct
import subprocess
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CORPUS = os.path.join(HERE, "corpus-direct")
SAMPLE = os.path.join(ROOT, "assets", "sample.jpg")


def vips(*args):
    subprocess.run(["vips", *args], check=True)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(name, data):
    with open(os.path.join(CORPUS, name), "wb") as f:
        f.write(data)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def after_header(png, *chunks):
    """The chunks put right after IHDR, before any picture data."""
    return png[:33] + b"".join(chunks) + png[33:]


def orientation_tiff(orientation):
    return b"MM\0*" + struct.pack(">IH", 8, 1) + struct.pack(">HHIHH", 0x0112, 3, 1, orientation, 0) + b"\0\0\0\0"


def main():
    os.makedirs(CORPUS, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        small = os.path.join(tmp, "small.v")
        vips("thumbnail", SAMPLE, small, "24", "--height", "16", "--size", "force")
        alpha = os.path.join(tmp, "alpha.v")
        vips("bandjoin_const", small, alpha, "128")
        grey = os.path.join(tmp, "grey.v")
        vips("colourspace", small, grey, "b-w")
        deep = os.path.join(tmp, "deep.v")
        vips("colourspace", small, deep, "rgb16")
        # Tagged with libvips' Display P3 profile: converted by lcms.
        p3 = os.path.join(tmp, "p3.v")
        vips("icc_transform", small, p3, "p3")
        p3_alpha = os.path.join(tmp, "p3-alpha.v")
        vips("bandjoin_const", p3, p3_alpha, "128")

        def png(name, source, options=""):
            out = os.path.join(tmp, name)
            vips("pngsave", source, out, *options.split())
            write(name, read(out))
            return read(out)

        rgb = png("rgb.png", small)
        png("rgba.png", alpha)
        png("grey.png", grey)
        png("grey-2-bits.png", grey, "--bitdepth 2")
        png("rgb-16-bits.png", deep)
        png("palette.png", small, "--palette")
        png("palette-trns.png", alpha, "--palette")
        png("interlaced.png", alpha, "--interlace")
        # Stored zlib blocks: the filter bytes and filtered pixels lie bare,
        # so the fuzzer's byte flips reach the unfiltering.
        png("rgba-uncompressed.png", alpha, "--compression 0 --filter all")
        png("p3-profile.png", p3)
        png("p3-profile-alpha-interlaced.png", p3_alpha, "--interlace")
        write("exif-orientation-6.png", after_header(rgb, chunk(b"eXIf", orientation_tiff(6))))
        write("gama-srgb.png", after_header(rgb, chunk(b"gAMA", struct.pack(">I", 45455)), chunk(b"sRGB", b"\0")))
        write("trns-rgb.png", after_header(rgb, chunk(b"tRNS", b"\0\x10\0\x20\0\x30")))
        write("truncated.png", rgb[: len(rgb) * 6 // 10])

        def gif(name, source, options=""):
            out = os.path.join(tmp, name)
            vips("gifsave", source, out, *options.split())
            write(name, read(out))
            return read(out)

        plain = gif("plain.gif", small)
        gif("interlaced.gif", small, "--interlace")
        gif("transparent.gif", alpha)
        write("truncated.gif", plain[: len(plain) * 6 // 10])


if __name__ == "__main__":
    main()
