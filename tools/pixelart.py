#!/usr/bin/env python3
"""Turns pixel art kept as text into a 16-colour Windows bitmap or icon.

The text form, so that a change to a picture can be read in a review:

    # Comment lines and blank lines are allowed before "pixels".
    size 16 x 15
    colour . silver
    colour k black
    pixels
    ................
    ..kkkk..........
    (one line per pixel row, top row first)

Each "colour" line maps one character to one of the 16 standard Windows
colours by name, each colour at most once, so that a colour has one spelling
in the picture. Spaces inside a pixel row only separate parts of a picture
for the reader (images of a toolbar strip, say) and are not pixels.

Both outputs carry the full standard 16-colour palette in its usual order, so
a pixel's value is the index of its colour there. Icons are written without
transparency: the AND mask is all zero.

Usage: pixelart.py --format bmp|ico SOURCE OUTPUT
"""

import argparse
import struct
import sys
from dataclasses import dataclass

# The standard Windows 16-colour palette, in palette order, as (red, green, blue).
STANDARD_COLOURS = {
    "black": (0, 0, 0),
    "maroon": (128, 0, 0),
    "green": (0, 128, 0),
    "olive": (128, 128, 0),
    "navy": (0, 0, 128),
    "purple": (128, 0, 128),
    "teal": (0, 128, 128),
    "silver": (192, 192, 192),
    "gray": (128, 128, 128),
    "red": (255, 0, 0),
    "lime": (0, 255, 0),
    "yellow": (255, 255, 0),
    "blue": (0, 0, 255),
    "fuchsia": (255, 0, 255),
    "aqua": (0, 255, 255),
    "white": (255, 255, 255),
}
PALETTE_INDEX = {name: index for index, name in enumerate(STANDARD_COLOURS)}

BITS_PER_PIXEL = 4
FILE_HEADER_SIZE = 14
INFO_HEADER_SIZE = 40
PALETTE_SIZE = 4 * len(STANDARD_COLOURS)
ICON_DIRECTORY_SIZE = 6
ICON_ENTRY_SIZE = 16
LARGEST_ICON_SIDE = 256


class PixelArtError(Exception):
    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: {message}")


@dataclass
class PixelArt:
    width: int
    height: int
    rows: list  # top row first; each a list of palette indices
    size_line: int


def parse_pixel_art(text, path):
    """Reads the text form; raises PixelArtError naming the file and line."""
    lines = text.splitlines()
    size = None
    size_line = None
    legend = {}
    pixels_line = None
    for number, line in enumerate(lines, start=1):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "size":
            if size is not None:
                raise PixelArtError(path, number, "size given twice")
            size = parse_size(words, path, number)
            size_line = number
        elif words[0] == "colour":
            add_colour(legend, words, path, number)
        elif words == ["pixels"]:
            pixels_line = number
            break
        else:
            raise PixelArtError(
                path, number, f"expected 'size', 'colour' or 'pixels', found {line.strip()!r}"
            )
    if pixels_line is None:
        raise PixelArtError(path, len(lines) + 1, "no 'pixels' line")
    if size is None:
        raise PixelArtError(path, pixels_line, "no 'size' line before the pixels")
    if not legend:
        raise PixelArtError(path, pixels_line, "no 'colour' line before the pixels")
    width, height = size
    rows = parse_rows(lines[pixels_line:], pixels_line, size, legend, path)
    return PixelArt(width, height, rows, size_line)


def parse_size(words, path, number):
    if len(words) != 4 or words[2] != "x" or not words[1].isdigit() or not words[3].isdigit():
        raise PixelArtError(path, number, "expected 'size WIDTH x HEIGHT'")
    width, height = int(words[1]), int(words[3])
    if width == 0 or height == 0:
        raise PixelArtError(path, number, "width and height must be at least 1")
    return width, height


def add_colour(legend, words, path, number):
    if len(words) != 3 or len(words[1]) != 1:
        raise PixelArtError(path, number, "expected 'colour CHARACTER NAME'")
    character, name = words[1], words[2]
    if name not in STANDARD_COLOURS:
        raise PixelArtError(
            path, number,
            f"unknown colour {name!r}; the colours are: {', '.join(STANDARD_COLOURS)}",
        )
    if len(legend) == len(STANDARD_COLOURS):
        raise PixelArtError(path, number, "more than 16 colours")
    if character in legend:
        raise PixelArtError(path, number, f"character {character!r} given twice")
    if PALETTE_INDEX[name] in legend.values():
        raise PixelArtError(path, number, f"colour {name!r} given twice")
    legend[character] = PALETTE_INDEX[name]


def parse_rows(row_lines, first_line, size, legend, path):
    width, height = size
    rows = []
    for number, line in enumerate(row_lines, start=first_line + 1):
        row = line.replace(" ", "")
        if len(row) != width:
            raise PixelArtError(path, number, f"row is {len(row)} pixels wide, the size says {width}")
        for column, character in enumerate(row):
            if character not in legend:
                raise PixelArtError(
                    path, number, f"character {character!r} in pixel column {column} has no colour"
                )
        rows.append([legend[character] for character in row])
    if len(rows) != height:
        raise PixelArtError(
            path, first_line + min(len(rows), height) + 1,
            f"{len(rows)} pixel rows, the size says {height}",
        )
    return rows


def packed_row_size(width, bits_per_pixel):
    """Bytes of one DIB row: whole bytes, padded to a multiple of four."""
    return (width * bits_per_pixel + 31) // 32 * 4


def pack_pixel_rows(art):
    """The 4-bit pixels, bottom row first, high nibble first, rows padded."""
    row_size = packed_row_size(art.width, BITS_PER_PIXEL)
    packed = bytearray()
    for row in reversed(art.rows):
        nibbles = row + [0] * (row_size * 2 - len(row))
        packed += bytes(high << 4 | low for high, low in zip(nibbles[0::2], nibbles[1::2]))
    return bytes(packed)


def info_header(width, height, image_size):
    return struct.pack(
        "<IiiHHIIiiII",
        INFO_HEADER_SIZE, width, height, 1, BITS_PER_PIXEL, 0,  # BI_RGB: uncompressed
        image_size, 0, 0, len(STANDARD_COLOURS), 0,
    )


def palette():
    return b"".join(bytes((blue, green, red, 0)) for red, green, blue in STANDARD_COLOURS.values())


def encode_bmp(art):
    pixels = pack_pixel_rows(art)
    pixel_offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE + PALETTE_SIZE
    file_header = struct.pack("<2sIHHI", b"BM", pixel_offset + len(pixels), 0, 0, pixel_offset)
    return file_header + info_header(art.width, art.height, len(pixels)) + palette() + pixels


def encode_ico(art, path):
    if art.width > LARGEST_ICON_SIDE or art.height > LARGEST_ICON_SIDE:
        raise PixelArtError(path, art.size_line, f"an icon is at most {LARGEST_ICON_SIDE} pixels a side")
    colour_bits = pack_pixel_rows(art)
    # All zero: every pixel shows its colour, none is transparent.
    mask_bits = bytes(packed_row_size(art.width, 1) * art.height)
    # The icon's DIB counts the colour bits and the mask as one image of twice the height.
    image = (
        info_header(art.width, 2 * art.height, len(colour_bits) + len(mask_bits))
        + palette() + colour_bits + mask_bits
    )
    directory = struct.pack("<HHH", 0, 1, 1)  # reserved, type icon, one image
    entry = struct.pack(
        "<BBBBHHII",
        art.width % LARGEST_ICON_SIDE, art.height % LARGEST_ICON_SIDE,  # 0 stands for 256
        len(STANDARD_COLOURS), 0, 1, BITS_PER_PIXEL,
        len(image), ICON_DIRECTORY_SIZE + ICON_ENTRY_SIZE,
    )
    return directory + entry + image


def convert(source, output, output_format):
    with open(source, "rb") as file:
        content = file.read()
    try:
        text = content.decode("ascii")
    except UnicodeDecodeError as error:
        line = content[: error.start].count(b"\n") + 1
        raise PixelArtError(source, line, "not plain ASCII text") from None
    art = parse_pixel_art(text, source)
    data = encode_bmp(art) if output_format == "bmp" else encode_ico(art, source)
    with open(output, "wb") as file:
        file.write(data)


def main(argv):
    parser = argparse.ArgumentParser(description="Convert pixel art in text to a 16-colour .bmp or .ico.")
    parser.add_argument("--format", required=True, choices=("bmp", "ico"))
    parser.add_argument("source")
    parser.add_argument("output")
    arguments = parser.parse_args(argv)
    try:
        convert(arguments.source, arguments.output, arguments.format)
    except (PixelArtError, OSError) as error:
        print(f"pixelart: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
