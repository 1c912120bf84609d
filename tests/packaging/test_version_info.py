"""The version information and the application manifests of quorvel.exe and
quorvel-cli.exe, read back with pefile, a reader the build does not use.

    test_version_info.py BUILD_DIR
"""

import sys
import unittest
import xml.etree.ElementTree as ElementTree

import pefile

import release

RT_MANIFEST = 24
CREATEPROCESS_MANIFEST_RESOURCE_ID = 1
# The compatibility GUIDs of Windows 7, 8, 8.1 and 10/11.
SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}
PROGRAMS = {"quorvel": "bin/quorvel.exe", "quorvel-cli": "cli/quorvel-cli.exe"}


def string_file_info(pe):
    tables = [table for info in pe.FileInfo[0] if info.Key == b"StringFileInfo" for table in info.StringTable]
    return {table.LangID.decode(): {k.decode(): v.decode() for k, v in table.entries.items()} for table in tables}


def manifest(pe):
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id == RT_MANIFEST:
            [entry] = [e for e in kind.directory.entries if e.id == CREATEPROCESS_MANIFEST_RESOURCE_ID]
            [language] = entry.directory.entries
            data = language.data.struct
            return ElementTree.fromstring(pe.get_data(data.OffsetToData, data.Size))
    raise AssertionError("no manifest")


def local_names(tree):
    return {element.tag.rpartition("}")[2] for element in tree.iter()}


class VersionInfoTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pe = {name: pefile.PE(str(release.build_tree() / path)) for name, path in PROGRAMS.items()}

    def test_string_file_info(self):
        version = release.version()
        for name, pe in self.pe.items():
            with self.subTest(program=name):
                tables = string_file_info(pe)
                self.assertEqual(list(tables), ["040904E4"])  # US English, code page 1252
                strings = tables["040904E4"]
                self.assertEqual(strings["FileVersion"], version)
                self.assertEqual(strings["ProductVersion"], version)
                self.assertEqual(strings["ProductName"], "Quorvel")
                self.assertEqual(strings["CompanyName"], release.cache_value("QUORVEL_MAKER"))
                self.assertEqual(strings["LegalCopyright"], release.cache_value("QUORVEL_MAKER_NOTICE"))
                self.assertEqual(strings["InternalName"], name)
                self.assertEqual(strings["OriginalFilename"], name + ".exe")
                self.assertTrue(strings["FileDescription"].startswith("Quorvel "))

    def test_fixed_file_info_gives_the_version_numbers(self):
        numbers = [int(part) for part in release.version().split(".")]
        numbers += [0] * (4 - len(numbers))
        for name, pe in self.pe.items():
            with self.subTest(program=name):
                fixed = pe.VS_FIXEDFILEINFO[0]
                for most, least in [(fixed.FileVersionMS, fixed.FileVersionLS),
                                    (fixed.ProductVersionMS, fixed.ProductVersionLS)]:
                    self.assertEqual([most >> 16, most & 0xFFFF, least >> 16, least & 0xFFFF], numbers)

    def test_no_link_time_in_the_files(self):
        for name, pe in self.pe.items():
            with self.subTest(program=name):
                self.assertEqual(pe.FILE_HEADER.TimeDateStamp, 0)
                self.assertEqual(pe.DIRECTORY_ENTRY_RESOURCE.struct.TimeDateStamp, 0)

    def test_both_run_as_invoker_on_windows_7_to_11(self):
        for name, pe in self.pe.items():
            with self.subTest(program=name):
                tree = manifest(pe)
                levels = [e.get("level") for e in tree.iter() if e.tag.endswith("}requestedExecutionLevel")]
                self.assertEqual(levels, ["asInvoker"])
                supported = {e.get("Id").lower() for e in tree.iter() if e.tag.endswith("}supportedOS")}
                self.assertEqual(supported, SUPPORTED_OS)

    def test_the_desktop_program_scales_by_gdi_and_keeps_its_look(self):
        tree = manifest(self.pe["quorvel"])
        [scaling] = [e for e in tree.iter() if e.tag.endswith("}gdiScaling")]
        self.assertEqual(scaling.text, "true")
        # No DPI awareness and no common controls version 6: the dialog keeps its layout and look.
        self.assertFalse(local_names(tree) & {"dpiAware", "dpiAwareness", "dependency", "dependentAssembly"})
        self.assertNotIn("gdiScaling", local_names(manifest(self.pe["quorvel-cli"])))

    def test_the_desktop_program_takes_file_names_in_any_script(self):
        # Windows 10 1903 and later give it UTF-8 as its ANSI code page; older ones ignore the element.
        tree = manifest(self.pe["quorvel"])
        [page] = [e for e in tree.iter() if e.tag.endswith("}activeCodePage")]
        self.assertEqual(page.tag, "{http://schemas.microsoft.com/SMI/2019/WindowsSettings}activeCodePage")
        self.assertEqual(page.text, "UTF-8")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
