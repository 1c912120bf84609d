"""quorvel-cli --find as a process: planted passwords found with their tick and
position, lists from standard input and how their reading fails, what needs no
sweep, bad input, streams and output that goes away, --positions, --node,
the kernel sets."""

import functools
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import program
import quorvel_model
import recipes

# Full sweeps of all 2^32 states: kept to a few, on the narrowest settings; a
# build with sanitizers, many times slower, runs only the one of the list.
SANITIZED = os.environ.get("QUORVEL_SANITIZED") == "1"
SIMPLE = ["--method", "lcg", "--mode", "simple", "--keys", "all", "--case"]
ADVANCED_NUMBERS = ["--method", "bitshift", "--mode", "advanced", "--keys", "numbers"]


def run(arguments, input_bytes=None, stdout=subprocess.PIPE, stderr=subprocess.PIPE):
    return subprocess.run(program.PROGRAM_COMMAND + list(arguments), input=input_bytes, stdout=stdout,
                          stderr=stderr, timeout=900)


def generated(arguments):
    """The passwords quorvel-cli generates, one per line."""
    completed = program.run(arguments + ["--lines"])
    assert completed.returncode == 0, completed.stderr
    return completed.stdout.decode("ascii").split("\n")[:-1]


def match_lines(stdout):
    return [line.split("\t") for line in stdout.decode("ascii").split("\n")[:-1]]


def settings_options(fields):
    """The generating options of an output line's method, mode, keys and case."""
    method, mode, keys, case = fields[1:5]
    options = ["--method", method, "--mode", mode, "--keys", keys]
    return options + {"case": ["--case"], "nocase": ["--no-case"], "any": []}[case]


class PlantedPasswords(unittest.TestCase):
    def check_found(self, password, options, tick, position, length):
        completed = run(["--find"] + options + [password])
        self.assertEqual(completed.returncode, 0, completed.stderr)
        lines = match_lines(completed.stdout)
        self.assertIn([password] + lines[0][1:5] + [str(tick), str(position)], lines)
        for fields in lines:
            self.assertEqual(len(fields), 7, fields)
            self.assertEqual(fields[0], password)
            self.assertTrue(1 <= int(fields[6]) <= 60, fields)
        # Some of the pairs, generated again, give the password at their position.
        for fields in lines[:3] + lines[-2:]:
            again = generated(settings_options(fields) + ["--length", str(length), "--count", "60",
                                                          "--tick", fields[5]])
            self.assertEqual(again[int(fields[6]) - 1], password, fields)
        summary = completed.stderr.decode("ascii")
        self.assertTrue(summary.startswith("quorvel-cli: 1 password(s): 1 found"), summary)
        self.assertEqual(summary.count("\n"), 1, summary)
        return lines

    @unittest.skipIf(SANITIZED, "a full sweep; the list test makes one")
    def test_simple_password_at_every_position(self):
        tick = 3141592653
        passwords = generated(SIMPLE + ["--length", "11", "--count", "3", "--tick", str(tick)])
        lines = self.check_found(passwords[2], SIMPLE, tick, 3, 11)
        # In Simple mode every start state stands at each position once.
        self.assertEqual(sorted(int(fields[6]) for fields in lines), list(range(1, 61)))
        self.assertEqual(lines[0][1:5], ["lcg", "simple", "all", "case"])

    def test_advanced_password_far_into_a_generation(self):
        if program.is_run_under_wine() or SANITIZED:
            self.skipTest("one full Advanced sweep is enough, on the host")
        tick = 271828
        passwords = generated(ADVANCED_NUMBERS + ["--length", "14", "--count", "60", "--tick", str(tick)])
        lines = self.check_found(passwords[44], ADVANCED_NUMBERS, tick, 45, 14)
        self.assertEqual(lines[0][1:5], ["bitshift", "advanced", "numbers", "any"])


class NoSweepNeeded(unittest.TestCase):
    def test_characters_no_window_or_sequence_holds(self):
        for password in ['abc"defg', "abcdefgh?", "{}{}"]:
            with self.subTest(password):
                completed = run(["--find", password])
                self.assertEqual(completed.returncode, 0, completed.stderr)
                self.assertEqual(completed.stdout, (password + "\tnot found\n").encode())
                self.assertIn(b"0 combination(s) searched", completed.stderr)

    def test_an_order_no_advanced_walk_has(self):
        # An Advanced walk over the digits alternates even and odd ones.
        completed = run(["--find", "--mode", "advanced", "--keys", "numbers", "0246"])
        self.assertEqual(completed.returncode, 0, completed.stderr)
        self.assertEqual(completed.stdout, b"0246\tnot found\n")
        self.assertIn(b"0 combination(s) searched", completed.stderr)


class Lists(unittest.TestCase):
    def test_standard_input_with_repeats_blank_lines_and_carriage_returns(self):
        tick = 1000
        first, second = generated(SIMPLE + ["--length", "9", "--count", "2", "--tick", str(tick)])
        text = f"{second}\r\n\n{first}\n{second}\nzz?zzzzz\n\n".encode()
        completed = run(["--find"] + SIMPLE + ["-"], input_bytes=text)
        self.assertEqual(completed.returncode, 0, completed.stderr)
        lines = match_lines(completed.stdout)
        # Each password once, in the order first given, its matches together.
        order = []
        for fields in lines:
            if not order or order[-1] != fields[0]:
                order.append(fields[0])
        self.assertEqual(order, [second, first, "zz?zzzzz"])
        self.assertIn([second, "lcg", "simple", "all", "case", str(tick), "2"], lines)
        self.assertIn([first, "lcg", "simple", "all", "case", str(tick), "1"], lines)
        self.assertEqual(lines[-1], ["zz?zzzzz", "not found"])
        self.assertTrue(completed.stderr.startswith(b"quorvel-cli: 3 password(s): 2 found"), completed.stderr)


class BadInput(unittest.TestCase):
    CASES = [
        (["--find"], None, "needs passwords"),
        (["--find", "--method", "system", "abcdefgh"], None, "--method system"),
        (["--find", "--method", "xorshift", "abcdefgh"], None, "lcg|bitshift"),
        (["--find", "--mode", "expert", "abcdefgh"], None, "simple|advanced"),
        (["--find", "--keys", "symbols", "abcdefgh"], None, "all|numbers|letters|numbers-letters"),
        (["--find", "--tick", "5", "abcdefgh"], None, "--tick does not go with --find"),
        (["--find", "--bogus", "abcdefgh"], None, "--bogus"),
        (["--find", "-h", "abcdefgh"], None, "-h does not go with --find"),
        (["--quiet", "--tick", "5"], None, "--quiet goes only with --find"),
        (["--find", "abc"], None, "has 3 characters"),
        (["--find", "a" * 35], None, "has 35 characters"),
        (["--find", "abc\u00e9defg"], None, "not printable ASCII"),
        (["--find", "-", "abcdefgh"], None, "not both"),
        (["--find", "-"], b"abcdefgh\nabc\n", "standard input, line 2: password 'abc'"),
        (["--find", "-"], b"abcd\tefgh\n", "abcd\\tefgh"),
        (["--find", "-"], b"abcdefgh\r\n\n" + b"x" * 40 + b"\n", "line 3: password 'xxxx"),
        (["--find", "--positions", "0", "abcdefgh"], None, "for --positions"),
        (["--find", "--positions", "61", "abcdefgh"], None, "for --positions"),
        (["--find", "--positions=7-3", "abcdefgh"], None, "A no greater than B"),
        (["--find", "--positions", "3-", "abcdefgh"], None, "for --positions"),
        (["--find", "--positions", "a", "abcdefgh"], None, "for --positions"),
        (["--find", "--node", "0/4", "abcdefgh"], None, "for --node"),
        (["--find", "--node", "5/4", "abcdefgh"], None, "K from 1 to N"),
        (["--find", "--node", "1/65537", "abcdefgh"], None, "N from 1 to 65536"),
        (["--find", "--node=2", "abcdefgh"], None, "for --node"),
        (["--find", "--node", "1/0", "abcdefgh"], None, "for --node"),
        (["--positions", "1"], None, "--positions goes only with --find"),
        (["--node", "1/2"], None, "--node goes only with --find"),
        (["--find", "--threads", "0", "abcdefgh"], None, "for --threads"),
        (["--find", "--threads", "1025", "abcdefgh"], None, "a whole number from 1 to 1024"),
        (["--threads", "2"], None, "--threads goes only with --find"),
        (["--merge", "1", "list.txt", "found-1.txt"], None, "a whole number from 2 to 65536"),
        (["--merge", "2"], None, "--merge needs the list"),
        (["--merge", "2", "list.txt"], None, "needs the outputs of the nodes"),
        (["--merge", "2", "--node", "1/2", "list.txt", "found-1.txt"], None, "--node does not go with --merge"),
        (["--merge", "2", "--find", "list.txt", "found-1.txt"], None, "--find does not go with --merge"),
        (["--find", "--merge", "2", "abcdefgh"], None, "--merge does not go with --find"),
    ]

    def test_exit_2_with_one_line(self):
        for arguments, input_bytes, expected in self.CASES:
            with self.subTest(" ".join(arguments)):
                completed = run(arguments, input_bytes=input_bytes)
                self.assertEqual(completed.returncode, 2, completed.stderr)
                self.assertEqual(completed.stdout, b"")
                message = completed.stderr.decode("ascii", "replace")
                self.assertTrue(message.startswith("quorvel-cli: "), message)
                self.assertEqual(message.count("\n"), 1, message)
                self.assertIn(expected, message)


class Streams(unittest.TestCase):
    def test_quiet_writes_nothing_on_standard_error(self):
        completed = run(["--find", "--quiet", "abc?defg"])
        self.assertEqual((completed.returncode, completed.stderr), (0, b""))

    def test_after_double_dash_every_argument_is_a_password(self):
        completed = run(["--find", "--quiet", "--", "--quiet?", "-"])
        self.assertEqual(completed.returncode, 2)
        self.assertIn(b"password '-' has 1 characters", completed.stderr)
        completed = run(["--find", "--quiet", "--", "--mode??"])
        self.assertEqual((completed.returncode, completed.stdout), (0, b"--mode??\tnot found\n"))

    @unittest.skipUnless(os.path.exists("/dev/full"), "needs /dev/full, a device that is always full")
    def test_output_that_cannot_be_written(self):
        with open("/dev/full", "wb") as full:
            completed = run(["--find", "abc?defg"], stdout=full)
        self.assertEqual(completed.returncode, 1)
        self.assertIn(b"cannot write the matches", completed.stderr)

    def test_progress_bar_on_a_terminal(self):
        # Wine's console draws the bar with escape sequences of its own.
        if program.is_run_under_wine() or os.name != "posix" or SANITIZED:
            self.skipTest("a terminal of the host")
        import pty
        main, terminal = pty.openpty()
        try:
            completed = run(["--find"] + SIMPLE + ["bcdefghijk"], stderr=terminal)
            os.close(terminal)
            terminal = None
            shown = b""
            while True:
                try:
                    block = os.read(main, 65536)
                except OSError:
                    break
                if not block:
                    break
                shown += block
        finally:
            if terminal is not None:
                os.close(terminal)
            os.close(main)
        self.assertEqual(completed.returncode, 0)
        self.assertIn(b"\r[", shown)
        self.assertIn(b"%", shown)
        self.assertIn(b"quorvel-cli: 1 password(s)", shown)


def on_the_host(reason):
    """Skips a test of the host's own processes under Wine (known only once the
    tests run, from their command line)."""
    def decorate(test):
        @functools.wraps(test)
        def on_host_only(self):
            if program.is_run_under_wine():
                self.skipTest(reason)
            return test(self)
        return on_host_only
    return decorate


def temporary_folder(test):
    folder = tempfile.TemporaryDirectory()
    test.addCleanup(folder.cleanup)
    return folder.name


def feed(process, head, endless_block=None):
    """Writes `head` to the process's standard input, then `endless_block` over
    and over until the process stops reading; leaves standard input open, so
    the process ends only by stopping to read by itself."""
    def writing():
        try:
            process.stdin.write(head)
            while endless_block is not None:
                process.stdin.write(endless_block)
            process.stdin.flush()
        except (BrokenPipeError, ValueError):
            pass
    writer = threading.Thread(target=writing, daemon=True)
    writer.start()
    return writer


class ReadingTheList(unittest.TestCase):
    """A list is read a line at a time: the first bad line or failed read
    ends the run before any search, whatever follows it."""

    @on_the_host("strace of the host's program")
    @unittest.skipUnless(shutil.which("strace"), "needs strace")
    def test_a_read_that_fails(self):
        lines = b"".join(b"abcd%06dxy\n" % at for at in range(40000))  # several blocks of reading
        path = os.path.join(temporary_folder(self), "list.txt")
        with open(path, "wb") as file:
            file.write(lines)
        # The third read of the list fails, after two that gave half of it. (The
        # leak checker of a sanitized build does not run under a tracer.)
        environment = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
        with open(path, "rb") as list_file:
            completed = subprocess.run(["strace", "-f", "-o", os.devnull, "-P", path, "-e", "trace=read",
                                        "-e", "inject=read:error=EIO:when=3"] + program.PROGRAM_COMMAND +
                                       ["--find"] + SIMPLE + ["-"], stdin=list_file, capture_output=True, timeout=300,
                                       env=environment)
        self.assertEqual((completed.returncode, completed.stdout), (1, b""), completed.stderr)
        self.assertEqual(completed.stderr, b"quorvel-cli: cannot read standard input: Input/output error\n")

    @on_the_host("a folder as standard input of the host's program")
    def test_a_folder_as_standard_input(self):
        folder = os.open("/", os.O_RDONLY)
        self.addCleanup(os.close, folder)
        completed = subprocess.run(program.PROGRAM_COMMAND + ["--find", "-"], stdin=folder, capture_output=True,
                                   timeout=60)
        self.assertEqual((completed.returncode, completed.stdout), (1, b""), completed.stderr)
        self.assertIn(b"cannot read standard input: Is a directory", completed.stderr)

    @on_the_host("a memory limit on the host's program")
    @unittest.skipIf(SANITIZED, "the sanitizers reserve more address space than the limit")
    def test_endless_line_under_a_memory_limit(self):
        import resource

        def limit_memory():
            limit = 1500 * 1024 * 1024
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

        cases = [(b"\0" * 65536, "line 1: password '\\x00\\x00", "not printable ASCII"),
                 (b"a" * 65536, "line 1: password 'aaaa", "has more than 34 characters")]
        for block, start, problem in cases:
            with self.subTest(problem):
                process = subprocess.Popen(program.PROGRAM_COMMAND + ["--find", "-"], stdin=subprocess.PIPE,
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, preexec_fn=limit_memory)
                feed(process, b"", block)
                stdout, stderr = process.communicate(timeout=120)
                self.assertEqual((process.returncode, stdout), (2, b""), stderr)
                message = stderr.decode("ascii")
                self.assertTrue(message.startswith("quorvel-cli: standard input, " + start), message)
                self.assertIn(problem, message)

    def test_bad_line_in_the_middle_of_a_long_list(self):
        good = b"".join(b"abc%06d\n" % at for at in range(200000))
        bad_at = 100001
        lines = good.split(b"\n")
        text = b"\n".join(lines[:bad_at - 1] + [b"abc"] + lines[bad_at - 1:])
        process = subprocess.Popen(program.PROGRAM_COMMAND + ["--find", "-"], stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        # Standard input stays open: the run ends by itself at the bad line.
        feed(process, text, b"abcdefgh\n")
        stdout, stderr = process.communicate(timeout=300)
        self.assertEqual((process.returncode, stdout), (2, b""), stderr)
        self.assertEqual(stderr.replace(b"\r\n", b"\n"),
                         f"quorvel-cli: standard input, line {bad_at}: password 'abc' has 3 characters; "
                         f"passwords have 4 to 34\n".encode())


class OutputThatGoesAway(unittest.TestCase):
    @unittest.skipUnless(shutil.which("head"), "needs head")
    def test_head_ends_the_search(self):
        # Unsplit, this list takes many minutes: 29m7 in every combination,
        # then Advanced sweeps of every length from 5 to 20.
        walkable = "0123456789abcdefghij"
        passwords = ["29m7"] + [walkable[:length] for length in range(5, 21)]
        search = subprocess.Popen(program.PROGRAM_COMMAND + ["--find"] + passwords, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE)
        head = subprocess.Popen(["head", "-n", "1"], stdin=search.stdout, stdout=subprocess.PIPE)
        search.stdout.close()
        first, _ = head.communicate(timeout=300)
        # What stopping the search takes, far short of the search itself.
        _, stderr = search.communicate(timeout=120)
        self.assertEqual(first.split(b"\t")[:2], [b"29m7", b"lcg"])
        self.assertEqual(search.returncode, 1, stderr)
        message = stderr.decode("ascii")
        self.assertIn("cannot write the matches", message)
        self.assertRegex(message, r"the search stopped after \d+ of \d+ combination\(s\)")


class Positions(unittest.TestCase):
    def test_positions_pick_the_lines_of_the_full_output(self):
        tick = 2718281828
        password = generated(SIMPLE + ["--length", "10", "--count", "5", "--tick", str(tick)])[4]
        full = run(["--find"] + SIMPLE + [password])
        self.assertEqual(full.returncode, 0, full.stderr)
        full_lines = full.stdout.decode("ascii").splitlines(keepends=True)
        self.assertEqual(len(full_lines), 60)
        for value, first, last in [("1", 1, 1), ("3-7", 3, 7), ("60", 60, 60), ("1-60", 1, 60)]:
            with self.subTest(value):
                picked = run(["--find", "--positions", value] + SIMPLE + [password])
                self.assertEqual(picked.returncode, 0, picked.stderr)
                expected = [line for line in full_lines if first <= int(line.split("\t")[6]) <= last]
                self.assertEqual(picked.stdout.decode("ascii").splitlines(keepends=True), expected)
                # The summary still counts every pair.
                summary = picked.stderr.decode("ascii")
                narrowed = f", {last - first + 1} at positions {first}-{last}" if (first, last) != (1, 60) else ""
                self.assertIn(f"1 found (60 matches{narrowed})", summary)
        self.assertIn(f"\t{tick}\t5\n", "".join(full_lines))


class Nodes(unittest.TestCase):
    @unittest.skipUnless(shutil.which("parallel"), "needs GNU parallel")
    def test_nodes_together_print_the_lines_of_the_unsplit_search(self):
        # The first passwords of 40 scattered ticks: 40 start states all over, which every node's share meets.
        settings = dict(quorvel_model.START_SETTINGS, mode=quorvel_model.SIMPLE, key_set=quorvel_model.ALL_KEYBOARD,
                        case_option=quorvel_model.CASE_SENSITIVE, length=9, quantity=1)
        passwords = [quorvel_model.generate_passwords(settings, tick * 107374183)[:9] for tick in range(40)]
        passwords.append("zyxwvuts!")
        unsplit = run(["--find", "--quiet"] + SIMPLE + passwords)
        self.assertEqual(unsplit.returncode, 0, unsplit.stderr)
        unsplit_lines = unsplit.stdout.decode("ascii").splitlines()
        self.assertEqual(unsplit_lines[-1], "zyxwvuts!\tnot found")
        matches = unsplit_lines[:-1]

        # The jobs run in the list's folder.
        program_command = [os.path.abspath(word) if os.path.exists(word) else word for word in program.PROGRAM_COMMAND]
        command = shlex.join(program_command + ["--find"] + SIMPLE + ["--node", "{}/4", "-"])
        folder = temporary_folder(self)
        with open(os.path.join(folder, "list.txt"), "w", encoding="ascii") as list_file:
            list_file.write("\n".join(passwords) + "\n")
        completed = subprocess.run(["parallel", "--will-cite", "--keep-order", "--tag",
                                    command + " < list.txt 2> summary-{}.txt", ":::", "1", "2", "3", "4"],
                                   cwd=folder, capture_output=True, timeout=900)
        self.assertEqual(completed.returncode, 0, completed.stderr)
        by_node = {node: [] for node in "1234"}
        endings = {}
        for line in completed.stdout.decode("ascii").splitlines():
            node, text = line.split("\t", 1)
            if "\t" not in text:
                endings[node] = text
            else:
                by_node[node].append(text)
        summaries = {}
        for node in by_node:
            with open(os.path.join(folder, f"summary-{node}.txt"), encoding="ascii") as summary:
                summaries[node] = summary.read()
        # Each match once, from one node, in the order of the unsplit output.
        self.assertEqual(sorted(line for lines in by_node.values() for line in lines), sorted(matches))
        for node, lines in by_node.items():
            with self.subTest(node=node):
                self.assertTrue(lines, "every node finds some of the 40 start states")
                self.assertEqual(lines, [line for line in matches if line in set(lines)])
                self.assertRegex(summaries[node], rf"^quorvel-cli: node {node} of 4: 41 password\(s\): \d+ found "
                                                  r"\(\d+ matches\), \d+ not found in this node's share")
                # The last line of each node's output says that it is whole.
                self.assertRegex(endings[node], rf"^quorvel-cli --find --node {node}/4 --method lcg --mode simple "
                                                rf"--keys all --case: whole; 41 password\(s\), 1 combination\(s\), "
                                                rf"{len(lines)} matches, {len(lines)} line\(s\), 0 found outside")


NODE_ENDING = re.compile(r"^quorvel-cli --find --node (\d+)/(\d+)[^:\t]*: whole; (\d+) password\(s\), "
                         r"(\d+) combination\(s\), (\d+) matches, (\d+) line\(s\), (\d+) found outside the "
                         r"positions; search [0-9a-f]{16}, lines [0-9a-f]{16}\n$")

# Quick sweeps: Simple passwords of digits, one sweep a length and method.
NUMBERS = recipes.NUMBERS.split()


def write_file(folder, name, data):
    path = os.path.join(folder, name)
    with open(path, "wb") as file:
        file.write(data)
    return path


def run_nodes(folder, list_path, options, count, prefix="found"):
    """The outputs of the `count` nodes of a search of the list, as files."""
    paths = []
    for node in range(1, count + 1):
        path = os.path.join(folder, f"{prefix}-{node}.txt")
        with open(list_path, "rb") as list_file, open(path, "wb") as output:
            completed = subprocess.run(program.PROGRAM_COMMAND + ["--find", "--quiet", "--node", f"{node}/{count}"]
                                       + options + ["-"], stdin=list_file, stdout=output,
                                       stderr=subprocess.PIPE, timeout=900)
        assert completed.returncode == 0, completed.stderr
        paths.append(path)
    return paths


class SplitSearch(unittest.TestCase):
    """--node K/N outputs that end saying they are whole, and --merge, which
    takes them only all together, each once and whole, and writes what the
    unsplit search writes."""

    def merge(self, count, list_path, paths, quiet=False):
        return run(["--merge", str(count)] + (["--quiet"] if quiet else []) + [list_path] + paths)

    # One unsplit search and its three nodes, for every test of the class.
    @classmethod
    def setUpClass(cls):
        cls.folder_object = tempfile.TemporaryDirectory()
        cls.folder = cls.folder_object.name
        cls.list_path = write_file(cls.folder, "list.txt", recipes.numbers_list())
        with open(cls.list_path, "rb") as list_file:
            cls.unsplit = subprocess.run(program.PROGRAM_COMMAND + ["--find", "--quiet"] + NUMBERS + ["-"],
                                         stdin=list_file, capture_output=True, timeout=900)
        assert cls.unsplit.returncode == 0, cls.unsplit.stderr
        cls.nodes = run_nodes(cls.folder, cls.list_path, NUMBERS, 3)

    @classmethod
    def tearDownClass(cls):
        cls.folder_object.cleanup()

    def test_merged_nodes_give_the_unsplit_output_byte_for_byte(self):
        self.assertTrue(self.unsplit.stdout.endswith(b"99999a\tnot found\n"), self.unsplit.stdout[-100:])
        # Some password's lines of one combination come from two nodes: the
        # merge orders them by start state.
        shared = []
        for path in self.nodes:
            with open(path, "rb") as file:
                shared.append({tuple(line.split(b"\t")[:5]) for line in file.read().splitlines()[:-1]})
        self.assertTrue(shared[0] & shared[1] or shared[1] & shared[2] or shared[0] & shared[2])
        for order in (self.nodes, self.nodes[::-1]):
            merged = self.merge(3, self.list_path, order)
            self.assertEqual(merged.returncode, 0, merged.stderr)
            self.assertTrue(merged.stdout == self.unsplit.stdout, "the merge differs from the unsplit output")
        not_found = self.unsplit.stdout.count(b"\tnot found\n")
        self.assertEqual(not_found, 6 - recipes.NUMBERS_FOUND)
        lines = self.unsplit.stdout.count(b"\n") - not_found
        # Standard error is text: on Windows its lines end in CR LF.
        self.assertEqual(merged.stderr.decode("ascii").replace("\r\n", "\n"),
                         f"quorvel-cli: 3 nodes merged: 6 password(s): {6 - not_found} found ({lines} matches), "
                         f"{not_found} not found; {recipes.NUMBERS_SWEEPS} combination(s) searched\n")
        self.assertEqual(self.merge(3, self.list_path, self.nodes, quiet=True).stderr, b"")
        # The list through standard input, without its carriage returns, is the same list.
        with open(self.list_path, "rb") as list_file:
            plain = list_file.read().replace(b"\r\n", b"\n")
        merged = run(["--merge", "3", "-"] + self.nodes, input_bytes=plain)
        self.assertEqual(merged.returncode, 0, merged.stderr)
        self.assertTrue(merged.stdout == self.unsplit.stdout)

    def test_each_node_ends_in_a_line_that_says_it_is_whole(self):
        match_lines = 0
        for node, path in enumerate(self.nodes, 1):
            with open(path, "rb") as file:
                lines = file.read().decode("ascii").splitlines(keepends=True)
            ending = NODE_ENDING.match(lines[-1])
            self.assertIsNotNone(ending, lines[-1])
            narrowing = " --method lcg" if recipes.SANITIZED else ""
            self.assertEqual(lines[-1].split(":")[0],
                             f"quorvel-cli --find --node {node}/3{narrowing} --mode simple --keys numbers")
            self.assertEqual([int(group) for group in ending.groups()[:7]],
                             [node, 3, 6, recipes.NUMBERS_SWEEPS, len(lines) - 1, len(lines) - 1, 0])
            self.assertTrue(all(line.count("\t") == 6 for line in lines[:-1]))
            match_lines += len(lines) - 1
        self.assertEqual(match_lines, self.unsplit.stdout.count(b"\t") // 6)

    def check_refused(self, arguments, expected, input_bytes=None):
        completed = run(["--merge"] + arguments, input_bytes=input_bytes)
        message = completed.stderr.decode("ascii", "replace").replace("\r\n", "\n")
        self.assertEqual((completed.returncode, completed.stdout), (1, b""), message)
        for text in expected:
            self.assertIn(text, message)
        self.assertTrue(message.endswith("quorvel-cli: nothing merged: these are not the whole outputs of every "
                                         "node of one search, each once\n"), message)

    def test_outputs_that_do_not_make_the_whole_search_are_refused(self):
        first, second, third = self.nodes
        with open(second, "rb") as file:
            whole = file.read()
        cut_in_a_line = write_file(self.folder, "cut-in-a-line.txt", whole[:len(whole) // 2])
        self.assertNotEqual(whole[len(whole) // 2 - 1:len(whole) // 2], b"\n")
        cut_at_a_line = write_file(self.folder, "cut-at-a-line.txt", whole[:whole.rindex(b"\n", 0, -1) + 1])
        # Where a killed node's last write to a pipe or a disk may end.
        self.assertGreater(len(whole), 4096)
        cut_at_a_block = write_file(self.folder, "cut-at-a-block.txt", whole[:len(whole) // 4096 * 4096])
        lines = whole.splitlines(keepends=True)
        one_line_less = write_file(self.folder, "one-line-less.txt", b"".join(lines[1:]))
        sorted_lines = write_file(self.folder, "sorted.txt", b"".join(sorted(lines[:-1]) + lines[-1:]))
        self.assertNotEqual(sorted(lines[:-1]), lines[:-1])
        twice = write_file(self.folder, "twice.txt", whole + whole)
        empty = write_file(self.folder, "empty.txt", b"")
        other_list = write_file(self.folder, "other-list.txt", recipes.numbers_list() + b"1234567890\n")
        other = run_nodes(self.folder, other_list, NUMBERS, 3, prefix="other")
        other_options = run_nodes(self.folder, self.list_path, NUMBERS + ["--positions", "1-59"], 3,
                                       prefix="positions")
        missing = os.path.join(self.folder, "no-such-file.txt")
        cases = [
            ("a share missing", [first, third], ["share 2 of 3 missing: no whole output of it"]),
            ("two shares missing", [first], ["shares 2-3 of 3 missing"]),
            ("a share twice", [first, second, second, third],
             [f"share 2 of 3 is given more than once: {second}, {second}"]),
            ("cut in a line", [first, cut_in_a_line, third],
             [f"{cut_in_a_line}: cut short: its last line ends without a line break", "share 2 of 3 missing"]),
            ("cut at a line", [first, cut_at_a_line, third],
             [f"{cut_at_a_line}: cut short: its last line does not say that the node's output is whole"]),
            ("cut at 4,096 bytes", [first, cut_at_a_block, third],
             [f"{cut_at_a_block}: cut short: its last line", "share 2 of 3 missing"]),
            ("a line less", [first, one_line_less, third],
             [f"{one_line_less}: its lines are not those its last line counts"]),
            ("sorted", [first, sorted_lines, third], [f"{sorted_lines}: its lines are not those"]),
            ("two outputs in one file", [first, twice, third],
             [f"{twice}: line {len(lines)} ends a node's output, yet lines follow it: more than one output in one "
              "file?"]),
            ("empty", [first, empty, second, third], [f"{empty}: cut short: it is empty"]),
            ("no such file", [first, second, third, missing], [f"{missing}: cannot read it: No such file"]),
            ("another list", [first, other[1], third],
             [f"{other[1]}: the output of another search than {first}", "share 2 of 3 missing"]),
            ("other options", [other_options[0], second, third],
             [f"{second}: the output of another search than {other_options[0]}"]),
        ]
        for name, paths, expected in cases:
            with self.subTest(name):
                self.check_refused(["3", self.list_path] + paths, expected)
        with self.subTest("the outputs of another list"):
            self.check_refused(["3", self.list_path] + other, [f"{self.list_path}: not the list that these nodes "
                                                               "searched"])
        with self.subTest("another number of nodes"):
            self.check_refused(["4", self.list_path] + self.nodes, [f"{first}: the output of node 1 of 3, not of 4",
                                                                    "shares 1-4 of 4 missing"])

    @on_the_host("strace of the host's program")
    @unittest.skipUnless(shutil.which("strace"), "needs strace")
    def test_an_output_changed_between_its_two_readings_is_reported(self):
        # One digit of a tick, in a line in the middle: a line of the same form,
        # which only the fingerprint of the lines tells from the one checked.
        folder = temporary_folder(self)
        with open(self.nodes[0], "rb") as file:
            data = file.read()
        changed = write_file(folder, "found-1.txt", data)
        middle = data.index(b"\n", len(data) // 2) + 1
        fields = data[middle:].split(b"\t", 6)
        self.assertGreater(len(fields[5]), 1, data[middle:middle + 80])
        # Its second digit: made 0, or 1 from 0, it stays a tick of 32 bits.
        tick = middle + sum(len(field) + 1 for field in fields[:5]) + 1
        # The merge opens each output again once all are checked: that second
        # opening waits 3 s, in which the file is changed.
        log = os.path.join(folder, "strace.log")
        environment = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
        process = subprocess.Popen(["strace", "-o", log, "-P", changed, "-e", "trace=openat", "-e",
                                    "inject=openat:delay_enter=3000000:when=2"] + program.PROGRAM_COMMAND +
                                   ["--merge", "3", self.list_path, changed] + self.nodes[1:],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment)
        self.addCleanup(lambda: process.poll() is None and process.kill())

        def opened_twice():
            with open(log, "rb") as trace:
                return trace.read().count(b"openat(") >= 2

        deadline = time.monotonic() + 120
        while not (os.path.exists(log) and opened_twice()):
            self.assertLess(time.monotonic(), deadline, "the merge never opened the output again")
            if process.poll() is not None:
                self.fail(f"the merge ended first: {process.stderr.read()!r}")
            time.sleep(0.02)
        with open(changed, "r+b") as file:
            file.seek(tick)
            file.write(b"0" if data[tick:tick + 1] != b"0" else b"1")
        merged, stderr = process.communicate(timeout=300)
        self.assertEqual(process.returncode, 1, stderr)
        self.assertIn(f"{changed}: it reads otherwise than it did a moment ago: changed during the merge".encode(),
                      stderr)
        # Not the unsplit output: its not-found lines never come.
        self.assertNotIn(b"\tnot found\n", merged)

    @on_the_host("a pipe of the host as a file to read")
    def test_an_output_that_cannot_be_read_twice(self):
        reading, writing = os.pipe()
        with open(self.nodes[0], "rb") as file:
            data = file.read()
        writer = threading.Thread(target=lambda: (os.write(writing, data), os.close(writing)), daemon=True)
        writer.start()
        try:
            completed = subprocess.run(program.PROGRAM_COMMAND + ["--merge", "3", self.list_path,
                                                                  f"/dev/fd/{reading}"] + self.nodes[1:],
                                       pass_fds=[reading], capture_output=True, timeout=120)
        finally:
            os.close(reading)
        self.assertEqual((completed.returncode, completed.stdout), (1, b""))
        self.assertIn(b"cannot be read a second time (a pipe?)", completed.stderr)

    @on_the_host("SIGKILL of the host's process")
    def test_a_node_killed_mid_run_is_reported(self):
        # A quick sweep that writes lines, then a long one that the kill cuts short.
        folder = temporary_folder(self)
        list_path = write_file(folder, "list.txt", recipes.numbers_list() + b"gtyjudgdst\n")
        options = ["--method", "lcg", "--no-case"]
        paths = [os.path.join(folder, f"found-{node}.txt") for node in (1, 2)]
        with open(list_path, "rb") as list_file, open(paths[0], "wb") as output:
            process = subprocess.Popen(program.PROGRAM_COMMAND + ["--find", "--quiet", "--node", "1/2"] + options +
                                       ["-"], stdin=list_file, stdout=output, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        wait_for_output(paths[0], process)
        process.send_signal(signal.SIGKILL)
        process.wait(timeout=60)
        with open(paths[1], "wb"):
            pass
        completed = run(["--merge", "2", list_path] + paths)
        self.assertEqual((completed.returncode, completed.stdout), (1, b""))
        message = completed.stderr.decode("ascii")
        self.assertIn(f"{paths[0]}: cut short: its last line does not say that the node's output is whole", message)
        self.assertIn(f"{paths[1]}: cut short: it is empty", message)
        self.assertIn("shares 1-2 of 2 missing", message)

    def test_a_password_found_only_outside_the_positions(self):
        if program.is_run_under_wine() or SANITIZED:
            self.skipTest("a full Advanced sweep, on the host")
        # Advanced letters of ten: one start with one pair, at position 1.
        options = ["--method", "lcg", "--mode", "advanced", "--keys", "letters", "--no-case", "--positions", "2-60"]
        list_path = write_file(temporary_folder(self), "list.txt", b"gtyjudgdst\nzzzzzzzzzz\n")
        unsplit = run(["--find", "--quiet"] + options + ["gtyjudgdst", "zzzzzzzzzz"])
        self.assertEqual((unsplit.returncode, unsplit.stdout), (0, b"zzzzzzzzzz\tnot found\n"), unsplit.stderr)
        nodes = run_nodes(os.path.dirname(list_path), list_path, options, 2)
        outputs = []
        for path in nodes:
            with open(path, "rb") as file:
                outputs.append(file.read())
        self.assertEqual(sum(output.count(b"gtyjudgdst\tfound outside positions 2-60\n") for output in outputs), 1)
        merged = self.merge(2, list_path, nodes)
        self.assertEqual(merged.returncode, 0, merged.stderr)
        self.assertEqual(merged.stdout, unsplit.stdout)
        self.assertIn(b": 1 found (1 matches, 0 at positions 2-60), 1 not found", merged.stderr)


def wait_for_output(path, process, settle=0.5):
    """Waits until the process has written to `path` and then written nothing
    more for `settle` seconds."""
    size, still_since = 0, None
    while True:
        if process.poll() is not None:
            raise AssertionError(f"the process ended early, status {process.returncode}")
        now_size = os.path.getsize(path)
        if now_size > 0 and now_size == size:
            still_since = still_since or time.monotonic()
            if time.monotonic() - still_since >= settle:
                return
        else:
            size, still_since = now_size, None
        time.sleep(0.05)


class Stopping(unittest.TestCase):
    """SIGINT or SIGTERM: the search stops, its output ends on a whole line,
    the summary says how far it came and counts what was written, and the
    exit status is the signal's as a shell gives it."""

    SIGNALS = [("SIGINT", signal.SIGINT, 130), ("SIGTERM", signal.SIGTERM, 143)]

    def check_stopped_output(self, output, summary, combinations):
        self.assertTrue(output.endswith(b"\n"), output[-80:])
        lines = output.decode("ascii").splitlines()
        self.assertTrue(all(len(line.split("\t")) == 7 for line in lines), "whole match lines only")
        found = len({line.split("\t")[0] for line in lines})
        # Every match written has its 60 lines, all at the positions.
        self.assertEqual(len(lines) % 60, 0)
        self.assertRegex(summary, rf"^quorvel-cli: \d+ password\(s\): {found} found so far \({len(lines)} matches\); "
                                  rf"the search stopped after \d+ of {combinations} combination\(s\), in [\d.]+ s\n$")

    @on_the_host("signals of the host")
    def test_a_stop_during_a_sweep(self):
        folder = temporary_folder(self)
        for name, number, status in self.SIGNALS:
            with self.subTest(name):
                path = os.path.join(folder, f"{name}.txt")
                # A quick Simple sweep that writes lines, then a long Advanced one.
                with open(path, "wb") as output:
                    process = subprocess.Popen(program.PROGRAM_COMMAND + ["--find", "--method", "lcg", "--no-case",
                                                                          "--keys", "numbers", "-"],
                                               stdin=subprocess.PIPE, stdout=output, stderr=subprocess.PIPE)
                self.addCleanup(lambda: process.poll() is None and process.kill())
                made = generated(["--method", "lcg", "--keys", "numbers", "--length", "6", "--tick", "1000"])[0]
                process.stdin.write(f"{made}\n0123456789\n".encode())
                process.stdin.close()
                wait_for_output(path, process)
                process.send_signal(number)
                stderr = process.stderr.read()
                process.stderr.close()
                process.wait(timeout=120)
                self.assertEqual(process.returncode, status, stderr)
                with open(path, "rb") as file:
                    output = file.read()
                # Simple sweeps of 6 and 10 digits, then the long Advanced one.
                self.check_stopped_output(output, stderr.decode("ascii"), 3)
                self.assertRegex(stderr, rb"stopped after [12] of 3")
                self.assertTrue(output.startswith(made.encode() + b"\tlcg\tsimple"))

    @on_the_host("signals of the host")
    def test_a_stop_during_the_walk_back(self):
        # Five passwords of six digits, some 4,000 start states of 60 pairs
        # each: far more lines than a pipe holds, so the run is still
        # handing them on when the signal comes.
        passwords = generated(["--method", "lcg", "--keys", "numbers", "--length", "6", "--count", "5",
                               "--tick", "4242"])
        process = subprocess.Popen(program.PROGRAM_COMMAND + ["--find", "--method", "lcg"] + NUMBERS + passwords,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        first = process.stdout.read(65536)
        process.send_signal(signal.SIGINT)
        rest, stderr = process.communicate(timeout=120)
        self.assertEqual(process.returncode, 130, stderr)
        self.assertLess(len(first + rest), 40 * 60 * 4000, "stopped long before the end")
        self.check_stopped_output(first + rest, stderr.decode("ascii"), 1)
        self.assertIn(b"stopped after 0 of 1", stderr)


class Threads(unittest.TestCase):
    """The pool takes one thread for each processor of the process's affinity
    mask, or as many as --threads says."""

    @on_the_host("the threads of a host's process")
    @unittest.skipUnless(sys.platform.startswith("linux") and shutil.which("taskset"), "needs Linux and taskset")
    def test_threads_follow_the_affinity_mask_and_the_option(self):
        processors = sorted(os.sched_getaffinity(0))
        if len(processors) < 3:
            self.skipTest("needs three processors to choose from")
        mask = lambda count: ["taskset", "-c", ",".join(str(cpu) for cpu in processors[:count])]
        cases = [("one processor", mask(1), [], 1), ("two processors", mask(2), [], 2),
                 ("--threads 3", [], ["--threads", "3"], 3), ("--threads over the mask", mask(1), ["--threads", "3"], 3)]
        for name, prefix, options, pool in cases:
            with self.subTest(name):
                process = subprocess.Popen(prefix + program.PROGRAM_COMMAND + ["--find", "--quiet"] + options +
                                           ["--mode", "advanced", "0123456789abcdefghij"],
                                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                self.addCleanup(lambda: process.poll() is None and process.kill())
                # The pool starts after the plan, in well under a second, and its threads stay.
                deadline = time.monotonic() + 60
                counts = []
                while time.monotonic() < deadline and (len(counts) < 20 or len(set(counts[-20:])) > 1):
                    counts.append(len(os.listdir(f"/proc/{process.pid}/task")))
                    time.sleep(0.02)
                process.send_signal(signal.SIGTERM)
                _, stderr = process.communicate(timeout=120)
                self.assertEqual(process.returncode, 143, stderr)
                self.assertEqual(counts[-1], pool + 1, "the pool and the thread that runs the search")


class KernelSets(unittest.TestCase):
    """QUORVEL_KERNELS: each kernel set that runs here prints the lines that the
    program's own choice prints; a set that does not run, or a name of none, is
    bad input that names the sets that do."""

    def run_with(self, kernels, arguments):
        environment = {name: value for name, value in os.environ.items() if name != "QUORVEL_KERNELS"}
        if kernels is not None:
            environment["QUORVEL_KERNELS"] = kernels
        return subprocess.run(program.PROGRAM_COMMAND + ["--find", "--quiet"] + arguments, capture_output=True,
                              env=environment, timeout=900)

    def sets_that_run(self):
        refused = self.run_with("none", ["abc?defg"])
        self.assertEqual((refused.returncode, refused.stdout), (2, b""), refused.stderr)
        message = refused.stderr.decode("ascii").replace("\r\n", "\n")  # Wine's console ends lines so
        self.assertRegex(message, r"^quorvel-cli: QUORVEL_KERNELS=none: no such kernel set \(plain, avx2 or avx512\); "
                                  r"here run plain(, avx2)?(, avx512)?\n$")
        return message.rstrip("\n").split("here run ")[1].split(", ")

    def test_every_set_that_runs_prints_the_same_lines(self):
        running = self.sets_that_run()
        # Passwords of scattered ticks: Simple over every state, Advanced over one node's share.
        simple = dict(quorvel_model.START_SETTINGS, mode=quorvel_model.SIMPLE, key_set=quorvel_model.ALL_KEYBOARD,
                      case_option=quorvel_model.CASE_SENSITIVE, length=9, quantity=1)
        advanced = dict(quorvel_model.START_SETTINGS, mode=quorvel_model.ADVANCED,
                        key_set=quorvel_model.NUMBERS_ONLY, method=quorvel_model.BIT_SHIFT, length=12, quantity=1)
        cases = {
            "simple": SIMPLE + [quorvel_model.generate_passwords(simple, tick * 107374183)[:9] for tick in range(40)],
            "advanced": ADVANCED_NUMBERS + ["--node", "3/8"]
                        + [quorvel_model.generate_passwords(advanced, tick * 268435399)[:12] for tick in range(24)],
        }
        for case, arguments in cases.items():
            own = self.run_with(None, arguments)
            self.assertEqual(own.returncode, 0, own.stderr)
            self.assertIn(b"\t1\n", own.stdout, f"{case}: some passwords are found")
            for kernels in ["plain", "avx2", "avx512"]:
                with self.subTest(case=case, kernels=kernels):
                    forced = self.run_with(kernels, arguments)
                    if kernels in running:
                        self.assertEqual((forced.returncode, forced.stdout, forced.stderr), (0, own.stdout, b""))
                    else:
                        self.assertEqual((forced.returncode, forced.stdout), (2, b""))
                        self.assertEqual(forced.stderr.decode("ascii").replace("\r\n", "\n"),
                                         f"quorvel-cli: QUORVEL_KERNELS={kernels}: this program or processor "
                                         f"cannot run those kernels; here run {', '.join(running)}\n")


if __name__ == "__main__":
    program.main()
