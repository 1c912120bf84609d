"""Tests of tools/pixelart.py: the files it writes, its errors, and our art."""

import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[3]
TOOL = REPOSITORY / "tools" / "pixelart.py"
TOOLBAR_ART = REPOSITORY / "resources" / "art" / "toolbar.txt"
ICON_ART = REPOSITORY / "resources" / "art" / "icon.txt"

# The standard Windows 16-colour palette, written out here on its own so that
# a slip in the converter's table shows.
STANDARD_PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
SILVER, RED, LIME, BLUE = 7, 9, 10, 12

# Five pixels a row: a row is two and a half bytes, padded to four; each row
# differs from the others, so a top-down file shows.
FIXTURE = """\
# a comment
size 5 x 3
colour . silver
colour r red

colour b blue
pixels
r....
.b...
....r
"""
FIXTURE_ROWS = [
    [RED, SILVER, SILVER, SILVER, SILVER],
    [SILVER, BLUE, SILVER, SILVER, SILVER],
    [SILVER, SILVER, SILVER, SILVER, RED],
]
# Bottom row first, high nibble first, zero padding to four bytes a row.
FIXTURE_PIXEL_BYTES = bytes.fromhex("77779000" "7c777000" "97777000")
# One bit a pixel, rows padded to four bytes; zero is opaque.
FIXTURE_MASK_BYTES = bytes(12)


def run_tool(output_format, source, output):
    return subprocess.run(
        [sys.executable, "-B", str(TOOL), "--format", output_format, str(source), str(output)],
        capture_output=True, text=True,
    )


class Workspace(unittest.TestCase):
    """Each test gets a fresh folder for its files."""

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = Path(folder.name)

    def convert_text(self, text, output_format):
        source = self.folder / "art.txt"
        source.write_text(text)
        return self.convert_file(source, output_format)

    def convert_file(self, source, output_format):
        output = self.folder / f"{source.stem}.{output_format}"
        result = run_tool(output_format, source, output)
        self.assertEqual(result.returncode, 0, result.stderr)
        return output.read_bytes()


def read_info_header(data, offset):
    names = ("size", "width", "height", "planes", "bit_count", "compression",
             "image_size", "x_pixels_per_metre", "y_pixels_per_metre", "colours_used", "colours_important")
    return dict(zip(names, struct.unpack_from("<IiiHHIIiiII", data, offset)))


def read_palette(data, offset):
    return [(red, green, blue) for blue, green, red, _ in struct.iter_unpack("<4B", data[offset:offset + 64])]


def read_bmp(data):
    """The headers, palette and pixel rows (top row first) of a 4-bit bitmap."""
    magic, file_size, reserved1, reserved2, pixel_offset = struct.unpack_from("<2sIHHI", data, 0)
    header = read_info_header(data, 14)
    return {
        "magic": magic, "file_size": file_size, "reserved": (reserved1, reserved2),
        "pixel_offset": pixel_offset, "header": header, "palette": read_palette(data, 54),
        "rows": read_4bit_rows(data, pixel_offset, header["width"], header["height"]),
    }


def read_ico(data):
    """The directory, the one entry and the image of a one-image icon."""
    directory = struct.unpack_from("<HHH", data, 0)
    names = ("width", "height", "colour_count", "reserved", "planes", "bit_count", "bytes", "offset")
    entry = dict(zip(names, struct.unpack_from("<BBBBHHII", data, 6)))
    image = entry["offset"]
    header = read_info_header(data, image)
    width, height = header["width"], header["height"] // 2
    colour_offset = image + header["size"] + 64
    mask_offset = colour_offset + row_size(width, 4) * height
    return {
        "directory": directory, "entry": entry, "header": header,
        "palette": read_palette(data, image + header["size"]),
        "colour_bits": data[colour_offset:mask_offset],
        "mask_bits": data[mask_offset:],
        "rows": read_4bit_rows(data, colour_offset, width, height),
    }


def row_size(width, bits_per_pixel):
    return (width * bits_per_pixel + 31) // 32 * 4


def read_4bit_rows(data, offset, width, height):
    size = row_size(width, 4)
    rows = []
    for stored in range(height):
        packed = data[offset + stored * size: offset + (stored + 1) * size]
        nibbles = [nibble for byte in packed for nibble in (byte >> 4, byte & 15)]
        rows.append(nibbles[:width])
    return rows[::-1]


class BitmapOutput(Workspace):
    def test_headers_palette_and_pixels(self):
        data = self.convert_text(FIXTURE, "bmp")
        bmp = read_bmp(data)
        self.assertEqual(bmp["magic"], b"BM")
        self.assertEqual(bmp["file_size"], len(data))
        self.assertEqual(len(data), 14 + 40 + 64 + 12)
        self.assertEqual(bmp["reserved"], (0, 0))
        self.assertEqual(bmp["pixel_offset"], 14 + 40 + 64)
        header = bmp["header"]
        self.assertEqual(
            (header["size"], header["width"], header["height"], header["planes"],
             header["bit_count"], header["compression"], header["image_size"], header["colours_used"]),
            (40, 5, 3, 1, 4, 0, 12, 16),
        )
        self.assertEqual(bmp["palette"], STANDARD_PALETTE)
        self.assertEqual(data[118:], FIXTURE_PIXEL_BYTES)

    def test_spaces_in_rows_only_separate(self):
        spaced = FIXTURE.replace("r....", "r. ...").replace(".b...", " .b... ")
        self.assertEqual(self.convert_text(spaced, "bmp"), self.convert_text(FIXTURE, "bmp"))

    def test_row_sizes_pad_to_four_bytes(self):
        # Widths around the byte and four-byte boundaries of a 4-bit row.
        for width, expected_row_size in ((1, 4), (7, 4), (8, 4), (9, 8), (16, 8), (17, 12)):
            with self.subTest(width=width):
                text = f"size {width} x 2\ncolour r red\npixels\n" + ("r" * width + "\n") * 2
                bmp = read_bmp(self.convert_text(text, "bmp"))
                self.assertEqual(bmp["header"]["image_size"], 2 * expected_row_size)
                self.assertEqual(bmp["rows"], [[RED] * width] * 2)


class IconOutput(Workspace):
    def test_directory_entry_image_and_opaque_mask(self):
        data = self.convert_text(FIXTURE, "ico")
        ico = read_ico(data)
        self.assertEqual(ico["directory"], (0, 1, 1))
        image_size = 40 + 64 + len(FIXTURE_PIXEL_BYTES) + len(FIXTURE_MASK_BYTES)
        self.assertEqual(
            ico["entry"],
            {"width": 5, "height": 3, "colour_count": 16, "reserved": 0, "planes": 1,
             "bit_count": 4, "bytes": image_size, "offset": 6 + 16},
        )
        self.assertEqual(len(data), 6 + 16 + image_size)
        header = ico["header"]
        self.assertEqual(
            (header["size"], header["width"], header["height"], header["planes"],
             header["bit_count"], header["compression"], header["image_size"]),
            (40, 5, 6, 1, 4, 0, len(FIXTURE_PIXEL_BYTES) + len(FIXTURE_MASK_BYTES)),
        )
        self.assertEqual(ico["palette"], STANDARD_PALETTE)
        self.assertEqual(ico["colour_bits"], FIXTURE_PIXEL_BYTES)
        self.assertEqual(ico["mask_bits"], FIXTURE_MASK_BYTES)

    def test_a_256_pixel_side_is_written_as_zero(self):
        text = "size 256 x 1\ncolour r red\npixels\n" + "r" * 256 + "\n"
        entry = read_ico(self.convert_text(text, "ico"))["entry"]
        self.assertEqual((entry["width"], entry["height"]), (0, 1))


ERROR_CASES = [
    # (what is wrong, the text, the line named, a part of the message)
    ("row too wide", FIXTURE.replace(".b...", ".b...."), 9, "6 pixels wide"),
    ("row too narrow", FIXTURE.replace("....r", "...r"), 10, "4 pixels wide"),
    ("character without a colour", FIXTURE.replace(".b...", ".b.x."), 9, "'x'"),
    ("too few rows", FIXTURE.replace("....r\n", ""), 10, "2 pixel rows"),
    ("too many rows", FIXTURE + "r....\n", 11, "4 pixel rows"),
    ("blank line among the rows", FIXTURE.replace(".b...\n", ".b...\n\n"), 10, "0 pixels wide"),
    ("unknown colour name", FIXTURE.replace("blue", "grey"), 6, "unknown colour 'grey'"),
    ("character given twice", FIXTURE.replace("colour b", "colour r"), 6, "'r' given twice"),
    ("colour given twice", FIXTURE.replace("blue", "red"), 6, "'red' given twice"),
    ("more than 16 colours",
     "size 1 x 1\n" + "".join(f"colour {chr(97 + i)} {name}\n" for i, name in enumerate(
         ["black", "maroon", "green", "olive", "navy", "purple", "teal", "silver", "gray",
          "red", "lime", "yellow", "blue", "fuchsia", "aqua", "white", "black"])) + "pixels\na\n",
     18, "more than 16 colours"),
    ("no size", FIXTURE.replace("size 5 x 3\n", ""), 6, "no 'size'"),
    ("size twice", FIXTURE.replace("pixels", "size 5 x 3\npixels"), 7, "size given twice"),
    ("malformed size", FIXTURE.replace("5 x 3", "5x3"), 2, "size WIDTH x HEIGHT"),
    ("zero size", FIXTURE.replace("5 x 3", "0 x 3"), 2, "at least 1"),
    ("no colours", "size 1 x 1\npixels\n.\n", 2, "no 'colour'"),
    ("no pixels line", FIXTURE[:FIXTURE.index("pixels")], 7, "no 'pixels'"),
    ("unknown header line", FIXTURE.replace("# a comment", "depth 4"), 1, "'depth 4'"),
    ("not ASCII", FIXTURE.replace(".b...", ".b..\u00e9"), 9, "ASCII"),
]


class Errors(Workspace):
    def assert_rejected(self, text, output_format, line, message):
        source = self.folder / "broken.txt"
        source.write_text(text, encoding="utf-8")
        output = self.folder / f"broken.{output_format}"
        result = run_tool(output_format, source, output)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(f"{source}:{line}: ", result.stderr)
        self.assertIn(message, result.stderr)
        self.assertFalse(output.exists(), "no output is written for a broken source")

    def test_malformed_sources_are_rejected_with_file_and_line(self):
        for what, text, line, message in ERROR_CASES:
            with self.subTest(what):
                self.assert_rejected(text, "bmp", line, message)

    def test_an_icon_side_beyond_256_is_rejected(self):
        text = "size 257 x 1\ncolour r red\npixels\n" + "r" * 257 + "\n"
        self.assert_rejected(text, "ico", 1, "at most 256")

    def test_a_missing_source_is_reported(self):
        result = run_tool("bmp", self.folder / "missing.txt", self.folder / "out.bmp")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("missing.txt", result.stderr)


@unittest.skipUnless(shutil.which("convert"), "ImageMagick's convert is not installed")
class IndependentReader(Workspace):
    """ImageMagick, which shares no code with the converter, reads what it writes."""

    def read_with_imagemagick(self, path, channels):
        result = subprocess.run(["convert", str(path), "-depth", "8", f"{channels}:-"],
                                capture_output=True, check=True)
        size = len(channels)
        return [tuple(result.stdout[i:i + size]) for i in range(0, len(result.stdout), size)]

    def expected_colours(self, rows, alpha=()):
        return [STANDARD_PALETTE[index] + alpha for row in rows for index in row]

    def test_bitmap_pixels(self):
        source = self.folder / "fixture.txt"
        source.write_text(FIXTURE)
        self.convert_file(source, "bmp")
        self.assertEqual(self.read_with_imagemagick(self.folder / "fixture.bmp", "rgb"),
                         self.expected_colours(FIXTURE_ROWS))

    def test_icon_pixels_all_opaque(self):
        source = self.folder / "fixture.txt"
        source.write_text(FIXTURE)
        self.convert_file(source, "ico")
        self.assertEqual(self.read_with_imagemagick(self.folder / "fixture.ico", "rgba"),
                         self.expected_colours(FIXTURE_ROWS, (255,)))

    def test_our_art_has_its_size(self):
        for art, output_format, size in ((TOOLBAR_ART, "bmp", "135 15"), (ICON_ART, "ico", "32 32")):
            with self.subTest(art.name):
                self.convert_file(art, output_format)
                output = self.folder / f"{art.stem}.{output_format}"
                result = subprocess.run(["identify", "-format", "%w %h", str(output)],
                                        capture_output=True, text=True, check=True)
                self.assertEqual(result.stdout, size)


class OurArt(Workspace):
    def test_toolbar_strip(self):
        bmp = read_bmp(self.convert_file(TOOLBAR_ART, "bmp"))
        header = bmp["header"]
        self.assertEqual((header["width"], header["height"], header["bit_count"]), (135, 15, 4))
        self.assertEqual(header["colours_used"], 16)
        self.assertEqual(bmp["palette"], STANDARD_PALETTE)
        rows = bmp["rows"]
        for image in range(8):
            with self.subTest(image=image):
                pixels = {index for row in rows for index in row[16 * image:16 * image + 16]}
                self.assertGreater(len(pixels - {SILVER}), 0, "the image is drawn")
        spare = {index for row in rows for index in row[128:]}
        self.assertEqual(spare, {SILVER}, "the last 7 columns belong to no image")

    def test_icon(self):
        ico = read_ico(self.convert_file(ICON_ART, "ico"))
        entry, header = ico["entry"], ico["header"]
        self.assertEqual((entry["width"], entry["height"], entry["colour_count"], entry["bit_count"]),
                         (32, 32, 16, 4))
        self.assertEqual((header["width"], header["height"], header["bit_count"]), (32, 64, 4))
        self.assertEqual(ico["palette"], STANDARD_PALETTE)
        self.assertEqual(ico["mask_bits"], bytes(4 * 32), "no pixel is transparent")
        rows = ico["rows"]
        corners = {rows[0][0], rows[0][31], rows[31][0], rows[31][31]}
        self.assertEqual(corners, {LIME}, "a bright green background")
        self.assertIn(RED, {index for row in rows for index in row}, "a red key")


if __name__ == "__main__":
    unittest.main()
