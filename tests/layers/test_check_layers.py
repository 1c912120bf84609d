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

    def test_an_include_of_internal_machinery_from_outside_its_library(self):
        # high/ may include lib/internal/ by its rules, but the machinery is lib/'s alone.
        self.assertIn("high/peek.cpp includes lib/internal/table.h, which only lib/ may include", self.faults)

    def test_a_public_header_that_includes_its_internal_machinery(self):
        self.assertIn("lib/api.h is a public header of lib/ but includes lib/internal/table.h", self.faults)

    def test_a_thread_started_below_the_folder_that_starts_them(self):
        self.assertIn("lib/spawn.cpp starts a thread (std::thread) below high/, which starts them", self.faults)

    def test_nothing_else(self):
        # Not: lib/internal/table.h including lib/types.h, a file its rules name;
        # lib/api.cpp including lib/internal/; high/pool.cpp starting a thread;
        # std::thread named in a comment, a string or for its core count.
        self.assertEqual(len(self.faults), 7, self.faults)


class FindsThreadStarts(unittest.TestCase):
    STARTS = [
        ("std::thread worker(run);", ["std::thread"]),
        ("std::vector<std::thread> threads;", ["std::thread"]),
        ("std::jthread worker(run);", ["std::jthread"]),
        ("auto done = std::async(std::launch::async, run);", ["std::async"]),
        ("std::for_each(std::execution::par_unseq, first, last, run);", ["std::execution::par_unseq"]),
        ("pthread_create(&thread, nullptr, run, nullptr);", ["pthread_create"]),
        ("CreateThread(nullptr, 0, run, nullptr, 0, nullptr);", ["CreateThread"]),
        ("_beginthreadex(nullptr, 0, run, nullptr, 0, nullptr);", ["_beginthreadex"]),
        ("#pragma omp parallel for", ["#pragma omp parallel"]),
        ("unsigned cores = std::thread::hardware_concurrency();", []),
        ("// no std::thread here, nor std::async", []),
        ('const char* text = "std::thread";', []),
        ("std::this_thread::yield();", []),
    ]

    def test_each_spelling(self):
        for text, starts in self.STARTS:
            with self.subTest(text):
                self.assertEqual(check_layers.thread_starts(text), starts)


if __name__ == "__main__":
    unittest.main()
