"""The installer, run silently under Wine: for the current user into the user's
Programs folder, over an earlier version, into a folder of /D=, for all users;
the files, the Start-menu shortcut and the uninstall entry it makes; the
installed programs; and the silent uninstall, which leaves nothing of it. A
folder that holds the user's own files is refused, silently and in the
wizard, and so is one that is no full path of a folder that can be made, each
with its exit code. An uninstall or an upgrade that cannot remove a file (the
program runs, another program holds the file open) changes nothing, and the
wizard offers to try again once Quorvel is closed.

    test_installer.py BUILD_DIR
"""

import contextlib
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import release

UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvel"
USER_KEY = "HKCU\\" + UNINSTALL_KEY
MACHINE_KEY = "HKLM\\" + UNINSTALL_KEY
REGISTRY_VALUE = re.compile(r"^ {4}(\S.*?) {4}(REG_\w+) {4}(.*)$")

def registry_values(key):
    """The values of a registry key as text, or None when the key is missing."""
    result = release.wine("reg", "query", key, check=False)
    if result.returncode != 0:
        return None
    values = {}
    for line in result.stdout.decode().splitlines():
        match = REGISTRY_VALUE.match(line.rstrip("\r"))
        if match:
            values[match.group(1)] = match.group(3)
    return values


# The installer's exit codes: Windows' ERROR_DIR_NOT_EMPTY and ERROR_ACCESS_DENIED.
FOLDER_REFUSED = 145
FILES_LEFT = 5
# Its exit codes for a folder of /D= that it refuses, Windows' errors of the same meaning.
NOT_A_FULL_PATH = 161  # ERROR_BAD_PATHNAME: relative, or on a network share
NO_SUCH_DRIVE = 15  # ERROR_INVALID_DRIVE
DRIVE_ROOT = 144  # ERROR_DIR_NOT_ROOT
NAME_NOT_ALLOWED = 123  # ERROR_INVALID_NAME: < > : " | ? *, a device name, a dot or space at the end
A_FILE_IN_THE_WAY = 183  # ERROR_ALREADY_EXISTS
TOO_LONG = 206  # ERROR_FILENAME_EXCED_RANGE
# Windows' button identifiers, and NSIS's control of the footer.
IDOK, IDCANCEL, IDRETRY = 1, 2, 4
BRANDING_TEXT = 1028
# What a folder of the user's holds: two files of the release's names, and one of the user's own.
USERS_FILES = ["LICENSE.txt", "README.txt", "letters.txt"]


def install(installer, *options, check=True):
    """Runs the installer silently, and gives the completed process. Through cmd,
    which passes its command line on as typed: /D= takes the rest of the line,
    spaces included, unquoted."""
    return release.wine("cmd", "/c", " ".join([release.windows_path(installer), "/S", *options]), check=check)


def uninstall_in_place(folder):
    """Runs the uninstaller of `folder` silently where it is (_?=), as the installer
    does with an earlier version, and gives the completed process: run so, it
    returns when it is done, with its exit code."""
    uninstaller = release.windows_path(folder / "uninstall.exe")
    return release.wine(uninstaller, "/S", "_?=" + release.windows_path(folder), check=False)


def uninstall(command):
    """Runs an uninstall command as Windows' list of programs would, and waits
    until it is done: the uninstaller copies itself away and returns at once,
    and removes its uninstall entry last."""
    program, *arguments = shlex.split(command.replace("\\", "/"))
    program = program.replace("/", "\\")
    release.wine(program, *arguments)
    uninstaller = release.host_path(program)
    folder = program.rpartition("\\")[0]

    def done():
        # An entry seen while the uninstaller deletes it may have lost some of its
        # values already; it is gone only when the key is.
        entries = [registry_values(key) for key in (USER_KEY, MACHINE_KEY)]
        return not uninstaller.exists() and all(entry is None or entry.get("InstallLocation", folder) != folder
                                                for entry in entries)

    release.wait_until(done, f"{uninstaller} to be removed, and the entry that names its folder")


def shortcuts():
    """The Start-menu shortcuts named Quorvel in the prefix, of every user and of all users."""
    return sorted(release.wine_prefix().joinpath("drive_c").glob("*/**/Start Menu/Programs/Quorvel.lnk"))


def forget_earlier_runs():
    """The prefix outlives a test run: what a failed run left there would look
    like an earlier installation."""
    for key in (USER_KEY, MACHINE_KEY):
        release.wine("reg", "delete", key, "/f", check=False)
    for shortcut in shortcuts():
        shortcut.unlink()
    drive = release.wine_prefix() / "drive_c"
    for folder in [*drive.glob("users/*/AppData/Local/Programs/Quorvel"), drive / "Program Files" / "Quorvel"]:
        shutil.rmtree(folder, ignore_errors=True)


def folder_files(folder):
    return sorted(path.name for path in folder.iterdir())


def folder_contents(folder):
    """Every file of a folder with its bytes."""
    return {path.name: path.read_bytes() for path in folder.iterdir()}


def unused_drive():
    """A drive letter that the prefix does not have."""
    devices = release.wine_prefix() / "dosdevices"
    return next(letter for letter in "QRSTUVWXY" if not (devices / f"{letter.lower()}:").exists())


def runs_from(program):
    """Whether a process has `program` mapped, as a program that runs from it has."""
    needle = str(program).encode()
    for maps in Path("/proc").glob("[0-9]*/maps"):
        try:
            if needle in maps.read_bytes():
                return True
        except OSError:
            pass
    return False


class InstallerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.version = release.version()
        cls.setup = release.dist() / f"quorvel-{cls.version}-setup.exe"
        cls.stage = release.build_tree() / "packaging" / "stage" / f"quorvel-{cls.version}"
        cls.released = sorted(path.name for path in cls.stage.iterdir())
        cls.scratch = Path(tempfile.mkdtemp(prefix="installer-", dir=release.build_tree() / "tests" / "packaging"))

    def setUp(self):
        forget_earlier_runs()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def assert_entry(self, values, folder, version):
        self.assertEqual(values["DisplayName"], "Quorvel")
        self.assertEqual(values["DisplayVersion"], version)
        self.assertEqual(values["Publisher"], release.cache_value("QUORVEL_MAKER"))
        self.assertEqual(values["InstallLocation"], folder)
        self.assertEqual(values["DisplayIcon"], folder + "\\quorvel.exe,0")
        self.assertEqual(values["UninstallString"], f'"{folder}\\uninstall.exe"')
        self.assertEqual(values["QuietUninstallString"], f'"{folder}\\uninstall.exe" /S')
        size = sum(path.stat().st_size for path in self.stage.iterdir())
        self.assertEqual(int(values["EstimatedSize"], 16), -(-size // 1024))

    def assert_installed(self, folder):
        self.assertEqual(folder_files(folder), sorted(self.released + ["uninstall.exe"]))
        for name in self.released:
            self.assertEqual((folder / name).read_bytes(), (self.stage / name).read_bytes(), name)

    def assert_nothing_left(self, folder):
        if folder is not None:
            self.assertFalse(folder.exists(), f"{folder} is left")
        self.assertIsNone(registry_values(USER_KEY))
        self.assertIsNone(registry_values(MACHINE_KEY))
        self.assertEqual(shortcuts(), [])

    def earlier_installer(self):
        """An installer of version 2.3 whose files include one that this version no longer has."""
        installer = self.scratch / "quorvel-2.3-setup.exe"
        if installer.exists():
            return installer
        folder = self.scratch / "earlier"
        shutil.copytree(self.stage, folder)
        (folder / "changes-2.3.txt").write_text("what 2.3 changed\r\n")
        subprocess.run(["sh", str(release.ROOT / "packaging" / "windows" / "pack.sh"), "--installer",
                        str(release.build_tree()), str(folder), "2.3", str(installer)], check=True)
        return installer

    @contextlib.contextmanager
    def running(self, program):
        """The installed quorvel.exe, started and its dialog shown, while the
        block runs; then ended with Exit."""
        environment = release.wine_environment()
        process = subprocess.Popen([str(release.WINE_RUN), str(program)], cwd=program.parent, env=environment,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            release.wine(release.ui_drive(), "wait-program", "quorvel.exe", "wait-window", "Quorvel")
            yield
        finally:
            # Exit also when the block failed: ending wine-run.sh would leave the program running.
            release.wine(release.ui_drive(), "post-command", "Quorvel", release.resource_id("IDM_EXIT"), check=False)
            try:
                status = process.wait(timeout=60)
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()
        self.assertEqual(status, 0)

    @contextlib.contextmanager
    def held(self, path):
        """`path` held open while the block runs by a Windows program, as a viewer
        or an editor holds the file it shows: sharing reading and writing, not deleting."""
        done = self.scratch / "release-held-file"
        done.unlink(missing_ok=True)
        output = self.scratch / "holder.out"
        with open(output, "wb") as log:
            process = subprocess.Popen([str(release.WINE_RUN), str(release.ui_drive()), "hold-file",
                                        release.windows_path(path), release.windows_path(done)],
                                       env=release.wine_environment(), stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT)
        try:
            release.wait_until(lambda: b"holding" in output.read_bytes() or process.poll() is not None,
                               f"{path} to be held")
            self.assertIsNone(process.poll(), output.read_bytes().decode(errors="replace"))
            yield
        finally:
            done.touch()
            try:
                status = process.wait(timeout=60)
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()
        self.assertEqual(status, 0, output.read_bytes().decode(errors="replace"))

    @contextlib.contextmanager
    def command_line_running(self, program):
        """The installed quorvel-cli.exe running while the block runs: it reads a
        list of passwords from a standard input that stays open until then."""
        with tempfile.TemporaryFile() as log:
            process = subprocess.Popen([str(release.WINE_RUN), str(program), "--find", "--quiet", "-"],
                                       env=release.wine_environment(), stdin=subprocess.PIPE, stdout=log,
                                       stderr=subprocess.STDOUT)
            try:
                release.wait_until(lambda: runs_from(program) or process.poll() is not None, f"{program} to run")
                self.assertIsNone(process.poll())
                yield
            finally:
                # An empty list: it ends at once.
                process.stdin.close()
                try:
                    process.wait(timeout=60)
                finally:
                    if process.poll() is None:
                        process.kill()
                        process.wait()

    def users_folder(self):
        """A folder of the user's, holding files of the names the release's have, and one more."""
        folder = self.scratch / "My Files"
        folder.mkdir()
        self.addCleanup(shutil.rmtree, folder)
        for name in USERS_FILES:
            (folder / name).write_text(f"my own {name}\r\n")
        return folder

    def assert_users_folder_unchanged(self, folder):
        self.assertEqual(folder_files(folder), USERS_FILES)
        for name in USERS_FILES:
            self.assertEqual((folder / name).read_text(), f"my own {name}\n", name)
        self.assert_nothing_left(None)

    def test_for_the_user_over_an_earlier_version_then_uninstalled(self):
        install(self.earlier_installer())
        earlier = registry_values(USER_KEY)
        self.assertTrue(earlier["InstallLocation"].endswith("\\AppData\\Local\\Programs\\Quorvel"), earlier)
        folder = release.host_path(earlier["InstallLocation"])
        self.assertIn("changes-2.3.txt", folder_files(folder))
        self.assertEqual(earlier["DisplayVersion"], "2.3")

        install(self.setup)
        values = registry_values(USER_KEY)
        self.assert_entry(values, earlier["InstallLocation"], self.version)
        self.assert_installed(folder)
        self.assertIsNone(registry_values(MACHINE_KEY))
        [shortcut] = shortcuts()
        self.assertIn("\\AppData\\Roaming\\", release.windows_path(shortcut))
        self.assertIn(b"quorvel.exe", shortcut.read_bytes())

        self.assertEqual(release.wine(folder / "quorvel-cli.exe", *release.KNOWN_ARGUMENTS).stdout,
                         release.KNOWN_OUTPUT)
        with self.running(folder / "quorvel.exe"):
            pass

        uninstall(values["QuietUninstallString"])
        self.assert_nothing_left(folder)

    def test_into_a_chosen_folder_keeping_what_the_user_put_there(self):
        folder = self.scratch / "Chosen Folder" / "Quorvel"
        install(self.setup, "/D=" + release.windows_path(folder))
        values = registry_values(USER_KEY)
        self.assert_entry(values, release.windows_path(folder), self.version)
        self.assert_installed(folder)
        (folder / "my passwords.txt").write_text("mine\r\n")

        uninstall(values["UninstallString"] + " /S")
        self.assertEqual(folder_files(folder), ["my passwords.txt"])
        self.assert_nothing_left(None)

    def test_a_folder_holding_the_users_files_is_refused_and_left_as_it_was(self):
        folder = self.users_folder()

        result = install(self.setup, "/D=" + release.windows_path(folder), check=False)

        self.assertEqual(result.returncode, FOLDER_REFUSED, result.stderr)
        self.assert_users_folder_unchanged(folder)

    def test_the_wizard_says_why_it_refuses_a_folder_and_stays_on_its_page(self):
        folder = self.users_folder()
        # NSIS's caption of the wizard ends in a space; its boxes' do not.
        caption = f"Quorvel {self.version} Setup "
        # Through cmd, as install() does, for the space in the folder's name.
        command_line = f"{release.windows_path(self.setup)} /D={release.windows_path(folder)}"
        process = subprocess.Popen([str(release.WINE_RUN), "cmd", "/c", command_line], env=release.wine_environment(),
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            # The folder page's button "Install", then the box it brings, then
            # the page again, where the user could choose another; Cancel ends it.
            driven = release.wine(release.ui_drive(), "wait-window", caption, "post-click", caption, 1,
                                  "answer-box", caption, 1, "wait-window", caption, "post-click", caption, 2)
            process.wait(timeout=60)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        box = driven.stdout.decode(errors="replace")
        self.assertIn(release.windows_path(folder), box)
        self.assertIn("already holds files", box)
        self.assert_users_folder_unchanged(folder)

    def test_an_uninstall_that_cannot_remove_a_file_stays_to_be_run_again(self):
        install(self.setup)
        values = registry_values(USER_KEY)
        folder = release.host_path(values["InstallLocation"])

        with self.running(folder / "quorvel.exe"):
            # The running program can be neither removed nor replaced.
            result = uninstall_in_place(folder)
            self.assertEqual(result.returncode, FILES_LEFT, result.stderr)
            self.assertIn("quorvel.exe", folder_files(folder))
            self.assertIn("uninstall.exe", folder_files(folder))
            self.assertEqual(registry_values(USER_KEY), values)
            self.assertEqual(len(shortcuts()), 1)
            self.assertEqual(install(self.setup, check=False).returncode, FILES_LEFT)
            self.assertEqual(registry_values(USER_KEY), values)

        uninstall(values["QuietUninstallString"])
        self.assert_nothing_left(folder)

    def test_a_folder_that_is_no_full_path_of_a_folder_that_can_be_made_is_refused_changing_nothing(self):
        base = self.scratch / "refused"
        base.mkdir()
        self.addCleanup(shutil.rmtree, base)
        a_file = base / "a file.txt"
        a_file.write_text("mine\r\n")
        scratch = release.windows_path(base)
        # Typed through cmd, which takes < and | for its own unless escaped with ^.
        cases = [
            ("relative", "Programs\\Quorvel", NOT_A_FULL_PATH),
            ("drive-relative", "C:Quorvel", NOT_A_FULL_PATH),
            ("network share", "\\\\server\\share\\Quorvel", NOT_A_FULL_PATH),
            ("drive root", "C:\\", DRIVE_ROOT),
            ("drive root without backslash", "C:", DRIVE_ROOT),
            ("no such drive", f"{unused_drive()}:\\Quorvel", NO_SUCH_DRIVE),
            ("an existing file", f"{scratch}\\a file.txt", A_FILE_IN_THE_WAY),
            ("a folder in a file", f"{scratch}\\a file.txt\\Quorvel", A_FILE_IN_THE_WAY),
            ("less-than", f"{scratch}\\a^<b", NAME_NOT_ALLOWED),
            ("bar", f"{scratch}\\a^|b", NAME_NOT_ALLOWED),
            ("question mark", f"{scratch}\\a?b", NAME_NOT_ALLOWED),
            ("asterisk", f"{scratch}\\a*b", NAME_NOT_ALLOWED),
            ("colon", f"{scratch}\\a:b", NAME_NOT_ALLOWED),
            ("device name", f"{scratch}\\con.d\\Quorvel", NAME_NOT_ALLOWED),
            ("dot at the end", f"{scratch}\\Quorvel.", NAME_NOT_ALLOWED),
            ("empty name", f"{scratch}\\\\Quorvel", NAME_NOT_ALLOWED),
            ("too long", f"{scratch}\\" + "x" * 250, TOO_LONG),
        ]
        for name, folder, code in cases:
            with self.subTest(folder=name):
                result = install(self.setup, "/D=" + folder, check=False)
                self.assertEqual(result.returncode, code, folder)
                self.assertEqual(folder_files(base), ["a file.txt"], "something was made")
                self.assertEqual(a_file.read_text(), "mine\n")
                self.assert_nothing_left(None)
                self.assertFalse((release.wine_prefix() / "drive_c" / "Quorvel").exists())

    def test_a_slash_is_taken_for_a_backslash_and_a_backslash_at_the_end_is_dropped(self):
        folder = self.scratch / "Slashed" / "Quorvel"
        install(self.setup, "/D=" + release.windows_path(folder).replace("\\", "/") + "/")
        values = registry_values(USER_KEY)
        self.assert_entry(values, release.windows_path(folder), self.version)
        self.assert_installed(folder)
        uninstall(values["QuietUninstallString"])
        self.assert_nothing_left(folder)

    def test_the_wizard_says_why_a_folder_cannot_be_made_and_stays_on_its_page(self):
        caption = f"Quorvel {self.version} Setup "
        base = self.scratch / "typed"
        base.mkdir()
        self.addCleanup(shutil.rmtree, base)
        cases = [
            ("less-than", f"{release.windows_path(base)}\\a^<b", ["\"a<b\"", "< > :"]),
            ("drive root", "C:\\", ["C:\\ is the root of a drive"]),
            ("relative", "Quorvel", ["\"Quorvel\" is not a full path"]),
        ]
        for name, folder, expected in cases:
            with self.subTest(folder=name):
                process = subprocess.Popen([str(release.WINE_RUN), "cmd", "/c",
                                            f"{release.windows_path(self.setup)} /D={folder}"],
                                           env=release.wine_environment(), stdin=subprocess.DEVNULL,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                try:
                    # The folder page shows the folder as given; "Install" brings the box,
                    # then the page again; Cancel ends it.
                    driven = release.wine(release.ui_drive(), "wait-window", caption, "text", caption, BRANDING_TEXT,
                                          "post-click", caption, IDOK, "answer-box", caption, IDOK,
                                          "wait-window", caption, "post-click", caption, IDCANCEL)
                    process.wait(timeout=60)
                finally:
                    if process.poll() is None:
                        process.kill()
                        process.wait()
                footer, box = driven.stdout.decode(errors="replace").replace("\r", "").split("\n", 1)
                self.assertEqual(footer, f"Quorvel {self.version}")
                for part in expected:
                    self.assertIn(part, box)
                self.assertEqual(folder_files(base), [])
                self.assert_nothing_left(None)

    def assert_unchanged(self, folder, contents, values):
        self.assertEqual(folder_contents(folder), contents)
        self.assertEqual(registry_values(USER_KEY), values)
        self.assertEqual(len(shortcuts()), 1)

    def test_an_uninstall_or_an_upgrade_that_cannot_remove_a_file_changes_nothing(self):
        ways = [
            ("the program runs", lambda folder: self.running(folder / "quorvel.exe")),
            ("the command-line program runs", lambda folder: self.command_line_running(folder / "quorvel-cli.exe")),
            ("a viewer holds the help page", lambda folder: self.held(folder / "qvl.html")),
            ("an editor holds the readme", lambda folder: self.held(folder / "README.txt")),
        ]
        earlier = self.earlier_installer()
        for name, keep in ways:
            with self.subTest(way=name):
                forget_earlier_runs()
                install(earlier)
                values = registry_values(USER_KEY)
                folder = release.host_path(values["InstallLocation"])
                contents = folder_contents(folder)
                with keep(folder):
                    result = uninstall_in_place(folder)
                    self.assertEqual(result.returncode, FILES_LEFT, result.stderr)
                    self.assert_unchanged(folder, contents, values)
                    result = install(self.setup, check=False)
                    self.assertEqual(result.returncode, FILES_LEFT, result.stderr)
                    self.assert_unchanged(folder, contents, values)
                # Once the file is free, the upgrade goes through.
                install(self.setup)
                self.assert_installed(folder)
                uninstall(registry_values(USER_KEY)["QuietUninstallString"])
                self.assert_nothing_left(folder)

    def wait_for_button_text(self, caption, text):
        release.wait_until(
            lambda: release.wine(release.ui_drive(), "text", caption, IDOK, check=False).stdout.strip() == text.encode(),
            f"the button \"{text}\" of \"{caption}\"")

    def test_the_wizard_offers_to_try_again_once_quorvel_is_closed(self):
        setup = f"Quorvel {self.version} Setup "
        uninstaller = f"Quorvel {self.version} Uninstall "
        for kind in ["upgrade", "uninstall"]:
            with self.subTest(wizard=kind):
                forget_earlier_runs()
                install(self.setup)
                values = registry_values(USER_KEY)
                folder = release.host_path(values["InstallLocation"])
                contents = folder_contents(folder)
                program = subprocess.Popen([str(release.WINE_RUN), str(folder / "quorvel.exe")], cwd=folder,
                                           env=release.wine_environment(), stdin=subprocess.DEVNULL,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                # The uninstaller as the list of programs starts it, from the folder of its entry.
                command = release.windows_path(self.setup) if kind == "upgrade" else values["UninstallString"].strip('"')
                caption = setup if kind == "upgrade" else uninstaller
                wizard = subprocess.Popen([str(release.WINE_RUN), command], env=release.wine_environment(),
                                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                try:
                    release.wine(release.ui_drive(), "wait-program", "quorvel.exe", "wait-window", "Quorvel")
                    # "Install" or "Uninstall", then Retry while Quorvel still runs: the box comes again.
                    first = release.wine(release.ui_drive(), "wait-window", caption, "post-click", caption, IDOK,
                                         "answer-box", caption, IDRETRY).stdout.decode(errors="replace")
                    self.assertIn("quorvel.exe cannot be removed", first)
                    self.assertIn("Nothing was changed", first)
                    self.assertIn("Retry", first)
                    release.wine(release.ui_drive(), "answer-box", caption, IDRETRY, "post-command", "Quorvel",
                                 release.resource_id("IDM_EXIT"))
                    self.assertEqual(program.wait(timeout=60), 0)
                    # The box asked again meanwhile; now Retry goes through.
                    self.assert_unchanged(folder, contents, values)
                    release.wine(release.ui_drive(), "answer-box", caption, IDRETRY)
                    if kind == "upgrade":
                        self.wait_for_button_text(caption, "&Finish")
                        # Finish starts the installed program, as its box ticked by default says.
                        release.wine(release.ui_drive(), "post-click", caption, IDOK, "wait-program", "quorvel.exe",
                                     "wait-window", "Quorvel", "post-command", "Quorvel", release.resource_id("IDM_EXIT"))
                    else:
                        self.wait_for_button_text(caption, "&Close")
                        release.wine(release.ui_drive(), "post-click", caption, IDOK)
                    wizard.wait(timeout=60)
                finally:
                    for process in (program, wizard):
                        if process.poll() is None:
                            release.wine(release.ui_drive(), "post-command", "Quorvel", release.resource_id("IDM_EXIT"),
                                         check=False)
                            try:
                                process.wait(timeout=30)
                            except subprocess.TimeoutExpired:
                                process.kill()
                                process.wait()
                if kind == "upgrade":
                    self.assert_installed(folder)
                    uninstall(registry_values(USER_KEY)["QuietUninstallString"])
                else:
                    release.wait_until(lambda: registry_values(USER_KEY) is None, "the uninstall entry to go")
                self.assert_nothing_left(folder)

    def test_for_all_users(self):
        install(self.setup, "/AllUsers")
        values = registry_values(MACHINE_KEY)
        self.assertIsNone(registry_values(USER_KEY))
        self.assertEqual(values["InstallLocation"], "C:\\Program Files\\Quorvel")
        folder = release.host_path(values["InstallLocation"])
        self.assert_entry(values, values["InstallLocation"], self.version)
        self.assert_installed(folder)
        [shortcut] = shortcuts()
        self.assertIn("\\ProgramData\\", release.windows_path(shortcut))

        uninstall(values["QuietUninstallString"])
        self.assert_nothing_left(folder)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
