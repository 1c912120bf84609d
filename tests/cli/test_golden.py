"""quorvel-cli's output for fixed ticks, byte for byte against the stored files
(written by make_golden.py)."""

import unittest

import program
from golden_cases import CASES, golden_path


class GoldenOutputs(unittest.TestCase):
    def test_every_case(self):
        for entry in CASES:
            with self.subTest(entry["name"]):
                completed = program.run(entry["arguments"])
                self.assertEqual(completed.returncode, 0, completed.stderr)
                self.assertEqual(completed.stderr, b"")
                self.assertEqual(completed.stdout, golden_path(entry).read_bytes())


if __name__ == "__main__":
    program.main()
