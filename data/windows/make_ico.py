#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes a Windows icon file holding the given square PNG images, one entry each.

    make_ico.py OUT.ico IMAGE.png...

Every entry keeps its PNG as it is, which Windows Vista and later read at every size; the
entries follow the order given. The same images give the same bytes.
"""

import struct
import sys


def png_side(data: bytes) -> int:
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise SystemExit("not a PNG image")
    width, height = struct.unpack(">II", data[16:24])
    if width != height or not 1 <= width <= 256:
        raise SystemExit(f"an icon image is square and at most 256 wide, not {width} x {height}")
    return width


def main() -> None:
    out, images = sys.argv[1], [open(path, "rb").read() for path in sys.argv[2:]]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for data in images:
        side = png_side(data) % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out, "wb") as ico:
        ico.write(header + entries + b"".join(images))


if __name__ == "__main__":
    main()
