#!/usr/bin/env python3
"""Makes the WebP fuzz seed corpus in tests/fuzz/corpus-webp/ (README.md lists each file).

Small WebPs written by the `vips` command (libvips-tools) from the sample
picture; the extended-format files (EXIF, ICC profile, animation) are put
together here from their chunks. Run it from anywhere:
python3 tests/fuzz/make-webp-corpus.py
"""

import os
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CORPUS = os.path.join(HERE, "corpus-webp")
SAMPLE = os.path.join(ROOT, "assets", "sample.jpg")
SRGB_ICC = "/usr/share/color/icc/ghostscript/srgb.icc"  # ghostscript's sRGB, 2.5 kB
ADOBE_ICC = "/usr/share/color/icc/ghostscript/a98.icc"  # Adobe RGB (1998), not sRGB

ANIMATION, EXIF, ICCP = 0x02, 0x08, 0x20  # VP8X flags


def vips(*args):
    subprocess.run(["vips", *args], check=True)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(name, data):
    with open(os.path.join(CORPUS, name), "wb") as f:
        f.write(data)


def chunk(fourcc, payload):
    """A RIFF chunk: the tag, the little-endian size, the payload padded to even."""
    return fourcc + struct.pack("<I", len(payload)) + payload + b"\0" * (len(payload) % 2)


def riff(*chunks):
    body = b"WEBP" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def lossy_frame(webp):
    """The VP8 chunk of a lossy file, and the picture's size from its frame header."""
    at = 12
    while webp[at : at + 4] != b"VP8 ":
        size = struct.unpack("<I", webp[at + 4 : at + 8])[0]
        at += 8 + size + size % 2
    size = struct.unpack("<I", webp[at + 4 : at + 8])[0]
    vp8 = webp[at : at + 8 + size + size % 2]
    width, height = struct.unpack("<HH", webp[at + 14 : at + 18])
    return vp8, width & 0x3FFF, height & 0x3FFF


def vp8x(flags, width, height):
    canvas = struct.pack("<I", width - 1)[:3] + struct.pack("<I", height - 1)[:3]
    return chunk(b"VP8X", struct.pack("<I", flags) + canvas)


def tiff_orientation(orientation, big_endian):
    """TIFF data: IFD0 holding the Orientation alone."""
    e = ">" if big_endian else "<"
    tiff = (b"MM\0*" if big_endian else b"II*\0") + struct.pack(e + "I", 8)
    tiff += struct.pack(e + "H", 1)
    tiff += struct.pack(e + "HHIHH", 0x0112, 3, 1, orientation, 0)
    return tiff + struct.pack(e + "I", 0)


def main():
    os.makedirs(CORPUS, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        small = os.path.join(tmp, "small.v")
        vips("thumbnail", SAMPLE, small, "48")  # 48 x 32, the sample picture
        odd = os.path.join(tmp, "odd.v")
        vips("thumbnail", SAMPLE, odd, "37", "--height", "23", "--size", "force")
        alpha = os.path.join(tmp, "alpha.v")
        vips("bandjoin_const", small, alpha, "128")

        def webp(name, source, *options):
            path = os.path.join(tmp, name)
            vips("webpsave", source, path, "--strip", *options)
            return read(path)

        lossy = webp("lossy.webp", small, "--Q", "60")
        write("lossy.webp", lossy)
        lossless = webp("lossless.webp", small, "--lossless")
        write("lossless.webp", lossless)
        write("odd-size-37x23.webp", webp("odd.webp", odd, "--Q", "60"))
        write("alpha-lossy.webp", webp("alpha.webp", alpha, "--Q", "60"))
        write("alpha-lossless.webp", webp("alpha-l.webp", alpha, "--lossless"))

        vp8, w, h = lossy_frame(lossy)
        write("simple-lossy.webp", riff(vp8))  # no VP8X header, no chunks but the frame
        write("exif-orientation-6.webp",
              riff(vp8x(EXIF, w, h), vp8, chunk(b"EXIF", b"Exif\0\0" + tiff_orientation(6, True))))
        write("exif-orientation-3-bare.webp",
              riff(vp8x(EXIF, w, h), vp8, chunk(b"EXIF", tiff_orientation(3, False))))
        write("icc-srgb.webp", riff(vp8x(ICCP, w, h), chunk(b"ICCP", read(SRGB_ICC)), vp8))
        write("icc-adobe-rgb.webp", riff(vp8x(ICCP, w, h), chunk(b"ICCP", read(ADOBE_ICC)), vp8))

        # Two frames, the second drawn 8 pixels to the right and below.
        def frame(x, y, ms):
            header = (struct.pack("<I", x // 2)[:3] + struct.pack("<I", y // 2)[:3] +
                      struct.pack("<I", w - 1)[:3] + struct.pack("<I", h - 1)[:3] +
                      struct.pack("<I", ms)[:3] + b"\0")
            return chunk(b"ANMF", header + vp8)
        write("animated.webp",
              riff(vp8x(ANIMATION, w + 8, h + 8), chunk(b"ANIM", b"\xff\xff\xff\xff\0\0"),
                   frame(0, 0, 100), frame(8, 8, 100)))

        write("truncated-lossy.webp", lossy[: len(lossy) * 6 // 10])
        write("truncated-lossless.webp", lossless[: len(lossless) * 6 // 10])
        write("truncated-in-header.webp", lossy[:26])


if __name__ == "__main__":
    main()
