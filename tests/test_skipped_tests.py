"""scripts/skipped-tests on a JUnit file as CTest writes it: each skipped
case with its reason, from unittest -v (either quoting of the reason) and
GoogleTest; a count where the output gives no reasons."""

import os
import subprocess
import sys
import tempfile
import unittest
from xml.sax.saxutils import escape

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "skipped-tests")

UNITTEST_OUTPUT = """test_a (__main__.Cases.test_a) ... ok
test_b (__main__.Cases.test_b) ... skipped 'needs strace'
test_c (__main__.Cases.test_c) ... skipped "the threads of a host's process"

----------------------------------------------------------------------
Ran 3 tests in 0.1s

OK (skipped=2)
"""

GTEST_OUTPUT = """[ RUN      ] Suite.Name
tests/x.cpp:12: Skipped
needs a terminal

[  SKIPPED ] Suite.Name (0 ms)
"""

# One case that CTest runs as a test of its own (gtest_discover_tests), which
# it reports as not run.
GTEST_CASE_OUTPUT = """[ RUN      ] Sets/Search.Finds/avx512
tests/x.cpp:37: Skipped
the avx512 kernels do not run here
[  SKIPPED ] Sets/Search.Finds/avx512 (0 ms)
"""


def junit(cases):
    body = "".join(f'<testcase name="{name}" status="{status}"><system-out>{escape(output)}</system-out></testcase>'
                   for name, status, output in cases)
    return f'<?xml version="1.0" encoding="UTF-8"?><testsuite>{body}</testsuite>'


class SkippedTests(unittest.TestCase):
    def listed(self, cases):
        with tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False, encoding="utf-8") as file:
            file.write(junit(cases))
        self.addCleanup(os.remove, file.name)
        completed = subprocess.run([sys.executable, "-B", SCRIPT, file.name], capture_output=True, text=True,
                                   timeout=60)
        self.assertEqual(completed.returncode, 0, completed.stderr)
        return completed.stdout.splitlines()

    def test_each_skipped_case_with_its_reason(self):
        self.assertEqual(self.listed([("cli_find", "run", UNITTEST_OUTPUT), ("gtests", "run", GTEST_OUTPUT),
                                      ("passed", "run", "OK\n")]),
                         ["cli_find: test_b: needs strace", "cli_find: test_c: the threads of a host's process",
                          "gtests: Suite.Name: needs a terminal"])

    def test_a_case_run_as_a_test_of_its_own_is_named_once(self):
        self.assertEqual(self.listed([("Sets/Search.Finds/avx512", "notrun", GTEST_CASE_OUTPUT)]),
                         ["Sets/Search.Finds/avx512: the avx512 kernels do not run here"])

    def test_a_count_where_the_output_gives_no_reasons(self):
        self.assertEqual(self.listed([("quiet", "run", "...\nOK (skipped=2)\n")]),
                         ["quiet: 2 case(s), reasons not shown"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
