"""Files planted beside the zip's programs under the names of system files, as
a Downloads folder may hold them: a DLL as bcrypt.dll beside quorvel-cli.exe,
as comctl32.dll, uxtheme.dll and winspool.drv beside quorvel.exe, and a
program as the help viewer winhlp32.exe. Neither program loads or starts any
of them, and both work as they should. Wine is told to take those DLLs from
beside the program first (n,b), as Windows does with a DLL that is not one of
its Known DLLs; a planted file that runs leaves a mark beside itself.

    test_planted_files.py BUILD_DIR PLANTED_DLL PLANTED_PROGRAM
"""

import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

import release

CLI_DLLS = ["bcrypt.dll"]
DESKTOP_DLLS = ["comctl32.dll", "uxtheme.dll", "winspool.drv"]
MARK = ".ran"


def overrides(names):
    """Wine's setting that takes these DLLs from beside the program before its own."""
    return ",".join(name.removesuffix(".dll") for name in names) + "=n,b"


class PlantedFilesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.planted_dll, cls.planted_program = map(Path, sys.argv[2:4])

    def setUp(self):
        """The zip unpacked into a folder of this test's own."""
        scratch = Path(tempfile.mkdtemp(prefix="planted-", dir=release.build_tree() / "tests" / "packaging"))
        self.addCleanup(shutil.rmtree, scratch)
        name = f"quorvel-{release.version()}"
        with zipfile.ZipFile(release.dist() / f"{name}-win64.zip") as archive:
            archive.extractall(scratch)
        self.folder = scratch / name

    def plant(self, planted, names):
        for name in names:
            shutil.copyfile(planted, self.folder / name)

    def assert_no_mark(self):
        marks = {mark.name: mark.read_text(errors="replace") for mark in self.folder.glob("*" + MARK)}
        self.assertEqual(marks, {}, "planted files ran (each mark holds the command line it ran in)")

    def drive_desktop_program(self, dll_overrides, *steps):
        """Starts the unpacked quorvel.exe, takes the steps of ui-drive (tests/ui/ui_drive)
        in it and ends it with Exit; fails, after checking for marks, unless all went well."""
        environment = release.wine_environment(dll_overrides)
        process = subprocess.Popen([str(release.WINE_RUN), str(self.folder / "quorvel.exe")], cwd=self.folder,
                                   env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        exit_command = ["post-command", "Quorvel", release.resource_id("IDM_EXIT")]
        try:
            driven = release.wine(release.ui_drive(), "wait-program", "quorvel.exe", *steps, *exit_command,
                                  check=False)
            if driven.returncode != 0:
                # Ending wine-run.sh would leave the program running.
                release.wine(release.ui_drive(), *exit_command, check=False)
            status = process.wait(timeout=60)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        # Planted files that ran are the first thing to know, also when the program failed with them.
        self.assert_no_mark()
        self.assertEqual(driven.returncode, 0, driven.stderr.decode(errors="replace"))
        self.assertEqual(status, 0)

    def test_the_command_line_program_takes_its_random_bytes_from_the_system(self):
        self.plant(self.planted_dll, CLI_DLLS)
        arguments = ["--mode", "simple", "--keys", "all", "--case", "--length", "16", "--count", "4", "--lines"]
        result = release.wine(self.folder / "quorvel-cli.exe", *arguments, dll_overrides=overrides(CLI_DLLS))
        self.assert_no_mark()
        passwords = result.stdout.decode("ascii").split("\n")[:-1]
        self.assertEqual(len(passwords), 4, result.stdout)
        # The planted DLL's bytes, all alike, would give one character over and over.
        self.assertGreater(len(set("".join(passwords))), 1, passwords)
        self.assertEqual(len(set(passwords)), 4, passwords)

    def test_the_desktop_program_takes_the_common_controls_and_dialogs_from_the_system(self):
        self.plant(self.planted_dll, DESKTOP_DLLS)
        # The common dialogs bring the common controls and the printing DLLs with them.
        self.drive_desktop_program(overrides(DESKTOP_DLLS),
                                   "post-command", "Quorvel", release.resource_id("IDM_SAVE"),
                                   "wait-window", "Save File As", "click", "Save File As", 2)

    def test_help_starts_the_system_help_viewer(self):
        self.plant(self.planted_program, ["winhlp32.exe"])
        self.drive_desktop_program("", "post-command", "Quorvel", release.resource_id("IDM_HELP"),
                                   "wait-window", "Quorvel Help", "close", "Quorvel Help")

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
