#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Checks what an NSIS installer shows before it installs anything, read from the installer itself:
#   - its manifest declares it DPI-aware, so that Windows does not stretch its pages as a bitmap
#     from 125 % up;
#   - the button its licence page tells the user to click ("请点击 [我同意(I)]") is a button of the
#     installer, labelled so, with that access key.
#
#   python3 scripts/windows/check-installer.py INSTALLER.exe
#
# The manifest lies uncompressed in the installer's resources. The page texts lie in the
# installer's header, in its solid LZMA block: after the stub, a first header ("NullsoftInst"
# and the sizes), then five bytes of LZMA properties and the raw stream, which starts with the
# header's size and the header, its strings UTF-16 and each ended by a NUL.
import lzma
import re
import struct
import sys


def fail(message):
    print(f"the installer: {message}", file=sys.stderr)
    sys.exit(1)


def header_strings(installer):
    start = installer.find(b"\xef\xbe\xad\xdeNullsoftInst")
    if start < 4:
        fail("no NSIS header found")
    compressed = installer[start + 24:]
    properties = compressed[0]
    decompressor = lzma.LZMADecompressor(
        format=lzma.FORMAT_RAW,
        filters=[{
            "id": lzma.FILTER_LZMA1,
            "lc": properties % 9,
            "lp": properties // 9 % 5,
            "pb": properties // 45,
            "dict_size": struct.unpack("<I", compressed[1:5])[0],
        }])
    stream = decompressor.decompress(compressed[5:], max_length=1 << 24)
    (size,) = struct.unpack("<I", stream[:4])
    header = stream[4:4 + size]
    # Both alignments: the string table need not start on an even byte of the header.
    strings = set()
    for offset in (0, 1):
        text = header[offset:len(header) - (len(header) - offset) % 2].decode(
            "utf-16-le", errors="replace")
        strings.update(text.split("\0"))
    return strings


def main():
    if len(sys.argv) != 2:
        print(f"usage: {sys.argv[0]} INSTALLER.exe", file=sys.stderr)
        sys.exit(2)
    with open(sys.argv[1], "rb") as file:
        installer = file.read()

    if not re.search(rb"<dpiAware[^>]*>\s*true\s*</dpiAware>", installer):
        fail("its manifest does not declare it DPI-aware (ManifestDPIAware)")
    print("its manifest declares it DPI-aware")

    strings = header_strings(installer)
    prompts = [s for s in strings if re.search(r"请点击 \[[^]]+\([A-Z]\)\]", s)]
    if not prompts:
        fail("no licence page text naming a button to click")
    for prompt in sorted(prompts):
        name, key = re.search(r"请点击 \[([^]]+)\(([A-Z])\)\]", prompt).groups()
        button = f"{name}(&{key})"
        if button not in strings:
            labels = sorted(s for s in strings if re.fullmatch(r"[^\s(]{1,8}\(&[A-Z]\)", s))
            fail(f"its licence page says to click [{name}({key})], but no button reads "
                 f"{button}; its buttons read: {' '.join(labels)}")
        print(f"the licence page says to click [{name}({key})], and the button reads {button}")


main()
