"""The layers check on a small tree that holds one of each fault."""
import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import check_layers  # noqa: E402


class FindsEachFault(unittest.TestCase):
    def setUp(self):
        self.faults = check_layers.check(HERE / "fixture", HERE / "fixture" / "layers.txt")

    def test_an_include_without_its_folder(self):
        self.assertIn('high/top.cpp includes "top.h" without its folder', self.faults)

    def test_an_include_of_a_folder_above(self):
        self.assertIn("low/upward.cpp includes high/top.h, which low/ may not use", self.faults)

    def test_a_cycle(self):
        self.assertIn("include cycle among: low/shown low/window", self.faults)

    def test_a_bottom_that_includes_its_folder(self):
        self.assertIn("low/state.h is the bottom of low/ but includes low/shown.h", self.faults)

    def test_nothing_else(self):
        self.assertEqual(len(self.faults), 4, self.faults)


if __name__ == "__main__":
    unittest.main()
