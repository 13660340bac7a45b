#!/usr/bin/env python3
"""Makes the fuzz seed corpus in tests/fuzz/corpus/ (README.md lists each file).

Small JPEGs written by the `vips` command (libvips-tools) from the sample
picture, then EXIF, ICC and cut-short variants spliced in with plain byte
edits here. Run it from anywhere: python3 tests/fuzz/make-corpus.py
"""

import os
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CORPUS = os.path.join(HERE, "corpus")
SAMPLE = os.path.join(ROOT, "assets", "sample.jpg")
SRGB_ICC = "/usr/share/color/icc/ghostscript/srgb.icc"  # ghostscript's sRGB, 2.5 kB
ADOBE_ICC = "/usr/share/color/icc/ghostscript/a98.icc"  # Adobe RGB (1998), not sRGB


def vips(*args):
    subprocess.run(["vips", *args], check=True)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(name, data):
    with open(os.path.join(CORPUS, name), "wb") as f:
        f.write(data)


def segment(marker, payload):
    """One marker segment: FF, the code, the length (with itself), the payload."""
    return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload


def after_soi(jpeg, *segments):
    return jpeg[:2] + b"".join(segments) + jpeg[2:]


def exif(orientation, big_endian):
    """APP1 payload: Exif header, TIFF header, IFD0 with Make and Orientation."""
    e = ">" if big_endian else "<"
    tiff = (b"MM\0*" if big_endian else b"II*\0") + struct.pack(e + "I", 8)
    tiff += struct.pack(e + "H", 2)
    tiff += struct.pack(e + "HHI", 0x010F, 2, 4) + b"Cam\0"  # Make, ASCII, inline
    tiff += struct.pack(e + "HHIHH", 0x0112, 3, 1, orientation, 0)  # Orientation, SHORT
    tiff += struct.pack(e + "I", 0)  # no next IFD
    return b"Exif\0\0" + tiff


def icc_chunks(profile, parts):
    """APP2 payloads holding the profile in `parts` pieces, in sequence order."""
    step = -(-len(profile) // parts)
    pieces = [profile[i : i + step] for i in range(0, len(profile), step)]
    return [b"ICC_PROFILE\0" + bytes([n + 1, len(pieces)]) + p for n, p in enumerate(pieces)]


def twelve_bit_grey():
    """A true 12-bit JPEG written by hand: 8 x 8 mid-grey, extended sequential
    (SOF1), one block whose DC difference is 0 and whose AC is EOB at once."""
    dqt = segment(0xDB, bytes([0x10]) + struct.pack(">64H", *([1] * 64)))  # 16-bit table 0
    sof1 = segment(0xC1, bytes([12]) + struct.pack(">HH", 8, 8) + bytes([1, 1, 0x11, 0]))
    one_code = bytes([1] + [0] * 15) + bytes([0])  # a single 1-bit code for symbol 0
    dht = segment(0xC4, bytes([0x00]) + one_code + bytes([0x10]) + one_code)  # DC 0, AC 0
    sos = segment(0xDA, bytes([1, 1, 0x00, 0, 63, 0]))
    data = bytes([0b00111111])  # DC category 0, EOB, padded with ones
    return b"\xFF\xD8" + dqt + sof1 + dht + sos + data + b"\xFF\xD9"


def first_scan(jpeg):
    """Offset of the first SOS marker."""
    return jpeg.index(b"\xFF\xDA")


def main():
    os.makedirs(CORPUS, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        small = os.path.join(tmp, "small.v")
        vips("thumbnail", SAMPLE, small, "48")  # 48 x 32, the sample picture
        odd = os.path.join(tmp, "odd.v")
        vips("thumbnail", SAMPLE, odd, "37", "--height", "23", "--size", "force")
        grey = os.path.join(tmp, "grey.v")
        vips("colourspace", small, grey, "b-w")
        cmyk = os.path.join(tmp, "cmyk.v")
        vips("icc_export", small, cmyk, "--output-profile", "cmyk")

        def jpeg(name, source, *options):
            path = os.path.join(tmp, name)
            vips("jpegsave", source, path, "--strip", *options)
            return read(path)

        baseline = jpeg("baseline.jpg", small, "--Q", "75")
        write("baseline.jpg", baseline)
        write("baseline-444.jpg", jpeg("444.jpg", small, "--subsample-mode", "off"))
        write("odd-size-37x23.jpg", jpeg("odd.jpg", odd))
        progressive = jpeg("progressive.jpg", small, "--interlace")
        write("progressive.jpg", progressive)
        write("restart-every-mcu.jpg", jpeg("restart.jpg", small, "--restart-interval", "1"))
        write("progressive-restart.jpg",
              jpeg("prestart.jpg", small, "--interlace", "--restart-interval", "2"))
        write("grey.jpg", jpeg("grey.jpg", grey))
        write("cmyk.jpg", jpeg("cmyk.jpg", cmyk))

        for orientation in range(1, 9):
            big = orientation % 2 == 0
            write("exif-orientation-%d-%s.jpg" % (orientation, "mm" if big else "ii"),
                  after_soi(baseline, segment(0xE1, exif(orientation, big))))

        srgb = read(SRGB_ICC)
        write("icc-srgb.jpg", after_soi(baseline, *[segment(0xE2, c) for c in icc_chunks(srgb, 1)]))
        # Three chunks, stored out of order: joined by sequence number.
        three = [segment(0xE2, c) for c in icc_chunks(srgb, 3)]
        write("icc-srgb-three-chunks.jpg", after_soi(baseline, three[2], three[0], three[1]))
        write("icc-adobe-rgb.jpg",
              after_soi(baseline, *[segment(0xE2, c) for c in icc_chunks(read(ADOBE_ICC), 1)]))

        # The frame header claims 12-bit samples: read as such, not decoded.
        sof = baseline.index(b"\xFF\xC0")
        twelve = bytearray(baseline)
        twelve[sof + 4] = 12
        write("precision-12-claimed.jpg", bytes(twelve))

        write("twelve-bit-grey-8x8.jpg", twelve_bit_grey())

        scan = first_scan(baseline)
        write("truncated-baseline.jpg", baseline[: scan + (len(baseline) - scan) * 6 // 10])
        write("truncated-progressive.jpg", progressive[: len(progressive) * 7 // 10])
        write("truncated-in-header.jpg", baseline[: sof + 6])


if __name__ == "__main__":
    main()
