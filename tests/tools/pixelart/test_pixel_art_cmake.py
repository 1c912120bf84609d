"""Tests of quorvel_convert_pixel_art in cmake/PixelArt.cmake, in a small project of its own."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[3]
CMAKE = os.environ.get("QUORVEL_CMAKE") or shutil.which("cmake")

ART = """\
size 2 x 2
colour . silver
colour r red
pixels
r.
.r
"""

PROJECT = """\
cmake_minimum_required(VERSION 3.25)
project(pixel_art_use NONE)
include(cmake/PixelArt.cmake)
quorvel_convert_pixel_art(SOURCE art.txt OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/art.bmp)
quorvel_convert_pixel_art(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/art.txt OUTPUT art.ico)
add_custom_target(art ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/art.bmp ${CMAKE_CURRENT_BINARY_DIR}/art.ico)
"""


def age(path, seconds):
    stat = path.stat()
    os.utime(path, ns=(stat.st_atime_ns, stat.st_mtime_ns - seconds * 10**9))


@unittest.skipUnless(CMAKE, "cmake is not installed")
class ConvertPixelArt(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.source = Path(folder.name) / "source"
        self.build = Path(folder.name) / "build"
        # The function finds the converter beside its own folder, as in the repository.
        (self.source / "cmake").mkdir(parents=True)
        (self.source / "tools").mkdir()
        shutil.copy(REPOSITORY / "cmake" / "PixelArt.cmake", self.source / "cmake")
        shutil.copy(REPOSITORY / "tools" / "pixelart.py", self.source / "tools")
        (self.source / "art.txt").write_text(ART)
        self.outputs = [self.build / "art.bmp", self.build / "art.ico"]

    def configure(self, project_text):
        (self.source / "CMakeLists.txt").write_text(project_text)
        self.age_sources()
        return subprocess.run(
            [CMAKE, "-S", str(self.source), "-B", str(self.build), f"-DPython3_EXECUTABLE={sys.executable}"],
            capture_output=True, text=True,
        )

    def build_project(self):
        result = subprocess.run([CMAKE, "--build", str(self.build)], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def converted_directly(self, output_format):
        output = self.build / f"direct.{output_format}"
        subprocess.run([sys.executable, "-B", str(self.source / "tools" / "pixelart.py"),
                        "--format", output_format, str(self.source / "art.txt"), str(output)], check=True)
        return output.read_bytes()

    def age_sources(self):
        # Sources from well before any build, so that only an edit makes one newer.
        for path in self.source.rglob("*"):
            age(path, 60)

    def age_outputs(self):
        for output in self.outputs:
            age(output, 10)
        return [output.stat().st_mtime_ns for output in self.outputs]

    def test_the_extension_chooses_the_format(self):
        result = self.configure(PROJECT)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.build_project()
        self.assertEqual((self.build / "art.bmp").read_bytes(), self.converted_directly("bmp"))
        self.assertEqual((self.build / "art.ico").read_bytes(), self.converted_directly("ico"))

    def test_an_edit_of_the_art_or_the_converter_converts_again(self):
        self.assertEqual(self.configure(PROJECT).returncode, 0)
        self.build_project()

        built = [output.stat().st_mtime_ns for output in self.outputs]
        self.build_project()
        self.assertEqual([output.stat().st_mtime_ns for output in self.outputs], built,
                         "nothing changed, nothing is converted")

        self.age_outputs()
        (self.source / "art.txt").write_text(ART.replace("r.\n", "..\n"))
        self.build_project()
        self.assertEqual((self.build / "art.bmp").read_bytes(), self.converted_directly("bmp"))
        self.assertEqual((self.build / "art.ico").read_bytes(), self.converted_directly("ico"))

        self.age_sources()
        aged = self.age_outputs()
        os.utime(self.source / "tools" / "pixelart.py")
        self.build_project()
        for output, before in zip(self.outputs, aged):
            self.assertGreater(output.stat().st_mtime_ns, before, f"{output.name} is converted again")

    def test_another_extension_is_refused_at_configuration(self):
        result = self.configure(PROJECT.replace("art.ico)", "art.png)"))
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("must end in .bmp or .ico", result.stderr)


if __name__ == "__main__":
    unittest.main()
