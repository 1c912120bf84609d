"""The Debian package of quorvel-cli, packed by cpack from the build tree:
its name, control fields, files and dates, lintian's verdict and its check of
Debian's hardening, and the package unpacked into a scratch root: its
quorvel-cli runs and prints the known passwords, and man renders its manual
page.

    test_deb.py BUILD_DIR
"""

import io
import os
import subprocess
import sys
import tarfile
import tempfile
import unittest
from pathlib import Path

import release

MAN_PAGE = "usr/share/man/man1/quorvel-cli.1.gz"
COMPLETIONS = "usr/share/bash-completion/completions/"
FILES = {"usr/bin/quorvel-cli", MAN_PAGE, "usr/share/doc/quorvel-cli/copyright", "usr/share/doc/quorvel-cli/changelog.gz"}


def run(*command, **options):
    return subprocess.run([str(part) for part in command], capture_output=True, text=True, **options)


class DebianPackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(dir=release.build_tree() / "tests" / "packaging")
        scratch = Path(cls.scratch.name)
        environment = dict(os.environ, SOURCE_DATE_EPOCH=str(release.source_date()))
        packed = run("cpack", "--config", release.build_tree() / "CPackConfig.cmake", "-B", scratch / "out",
                     env=environment)
        if packed.returncode != 0:
            raise AssertionError(f"cpack failed:\n{packed.stdout}{packed.stderr}")
        architecture = run("dpkg", "--print-architecture", check=True).stdout.strip()
        cls.package = scratch / "out" / f"quorvel-cli_{release.version()}_{architecture}.deb"
        cls.root = scratch / "root"
        run("dpkg-deb", "-x", cls.package, cls.root, check=True)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_lintian_finds_no_error(self):
        result = run("lintian", "--fail-on", "error", self.package)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotIn("E: ", result.stdout)

    def test_lintian_finds_the_hardening_of_debian_programs(self):
        # Stack protector, fortified functions, relro and bindnow: lintian names each one missing.
        result = run("lintian", "-I", "--pedantic", self.package)
        missing = [line for line in result.stdout.splitlines() if " hardening-no-" in line]
        self.assertEqual(missing, [], result.stdout + result.stderr)

    def test_copyright_names_the_word_list_and_its_licence(self):
        copyright = (self.root / "usr/share/doc/quorvel-cli/copyright").read_text(encoding="ascii")
        self.assertIn("Files: engine/eff_large_wordlist.txt\nCopyright: 2016 Electronic Frontier Foundation", copyright)
        self.assertIn("License: CC-BY-3.0-US\n Creative Commons Attribution 3.0 United States\n", copyright)
        self.assertIn(" 8. Miscellaneous\n", copyright)

    def test_control_fields(self):
        fields = {}
        for line in run("dpkg-deb", "-f", self.package, check=True).stdout.splitlines():
            name, _, value = line.partition(": ")
            if not line.startswith(" "):
                fields[name] = value
        self.assertEqual(fields["Package"], "quorvel-cli")
        self.assertEqual(fields["Version"], release.version())
        self.assertIn("libc6", fields["Depends"])

    def test_files_and_their_dates(self):
        tree = subprocess.run(["dpkg-deb", "--fsys-tarfile", str(self.package)], capture_output=True, check=True).stdout
        with tarfile.open(fileobj=io.BytesIO(tree)) as data:
            members = data.getmembers()
        files = {member.name.removeprefix("./") for member in members if member.isfile()}
        self.assertEqual({name for name in files if not name.startswith(COMPLETIONS)}, FILES)
        self.assertEqual(len(files - FILES), 1, "one bash completion")
        for member in members:
            self.assertEqual((member.uname, member.gname), ("root", "root"), member.name)
            self.assertEqual(member.mtime, release.source_date(), member.name)

    def test_the_unpacked_program_prints_the_known_passwords(self):
        result = subprocess.run([str(self.root / "usr/bin/quorvel-cli"), *release.KNOWN_ARGUMENTS], capture_output=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, release.KNOWN_OUTPUT)

    def test_man_renders_the_manual_page(self):
        result = run("man", "-l", self.root / MAN_PAGE, env=dict(os.environ, MANPAGER="cat", MANWIDTH="80"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        self.assertIn("quorvel-cli", result.stdout)
        self.assertIn("--tick", result.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
