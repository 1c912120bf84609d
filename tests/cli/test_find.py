"""quorvel-cli --find as a process: planted passwords found with their tick and
position, lists from standard input and how their reading fails, what needs no
sweep, bad input, streams and output that goes away, --positions, --node,
the kernel sets."""

import functools
import os
import shlex
import shutil
import subprocess
import tempfile
import threading
import unittest

import program
import quorvel_model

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
        for line in completed.stdout.decode("ascii").splitlines():
            node, text = line.split("\t", 1)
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
