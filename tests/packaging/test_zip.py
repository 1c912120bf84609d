"""The zip: one folder quorvel-<version>/ holding exactly the release's files,
each the build's own and dated from the commit; the quorvel-cli.exe unpacked
from it runs under Wine and prints the known passwords.

    test_zip.py BUILD_DIR
"""

import sys
import tempfile
import time
import unittest
import zipfile
from pathlib import Path

import release

RELEASED = ["LICENSE.txt", "README.txt", "quorvel-cli.exe", "quorvel.exe", "qvl.hlp", "qvl.html"]


class ZipTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.version = release.version()
        cls.folder = f"quorvel-{cls.version}"
        cls.archive = zipfile.ZipFile(release.dist() / f"{cls.folder}-win64.zip")

    @classmethod
    def tearDownClass(cls):
        cls.archive.close()

    def test_one_folder_with_the_release_files(self):
        self.assertEqual(self.archive.namelist(), [self.folder + "/"] + [f"{self.folder}/{name}" for name in RELEASED])

    def test_the_programs_and_the_help_are_the_build_ones(self):
        build = release.build_tree()
        for name, built in [("quorvel.exe", build / "bin" / "quorvel.exe"), ("qvl.hlp", build / "bin" / "qvl.hlp"),
                            ("qvl.html", build / "bin" / "qvl.html"), ("quorvel-cli.exe", build / "cli" / "quorvel-cli.exe")]:
            with self.subTest(name=name):
                self.assertEqual(self.archive.read(f"{self.folder}/{name}"), built.read_bytes())

    def test_every_entry_is_dated_from_the_commit(self):
        # Zip dates have a resolution of two seconds.
        expected = time.gmtime(release.source_date() // 2 * 2)[:6]
        for info in self.archive.infolist():
            self.assertEqual(info.date_time, expected, info.filename)

    def test_the_text_files_are_for_windows_and_name_the_version(self):
        readme = self.archive.read(f"{self.folder}/README.txt").decode("ascii")
        self.assertNotIn("\n", readme.replace("\r\n", ""))
        self.assertIn(f"Quorvel {self.version}", readme)
        self.assertIn("qvl.html", readme)
        licence = self.archive.read(f"{self.folder}/LICENSE.txt").decode("ascii")
        self.assertIn("MIT License", licence)
        self.assertIn("The Quorvel developers", licence)
        # The passphrases' word list, with its attribution and its licence whole.
        self.assertIn("Electronic Frontier Foundation, https://www.eff.org/dice", licence.replace("\r\n", "\n")
                      .replace("\n", " "))
        self.assertIn("Creative Commons Attribution 3.0 United States", licence)
        self.assertIn("8. Miscellaneous", licence)
        self.assertIn("CC BY 3.0 US", readme)

    def test_the_unpacked_command_line_program_runs(self):
        with tempfile.TemporaryDirectory(dir=release.build_tree() / "tests" / "packaging") as scratch:
            self.archive.extractall(scratch)
            program = Path(scratch) / self.folder / "quorvel-cli.exe"
            self.assertEqual(release.wine(program, *release.KNOWN_ARGUMENTS).stdout, release.KNOWN_OUTPUT)
            self.assertEqual(sorted(p.name for p in program.parent.iterdir()), sorted(RELEASED))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
