"""quorvel-cli --words as a process: passphrases of the EFF's large list or of
the user's, made of nothing but its words and the separator, the words drawn in
equal shares, --strength against the figure worked out here from the list
itself, and the word lists that are refused."""

import math
import os
import tempfile
import unittest
from pathlib import Path

import program

ROOT = Path(__file__).resolve().parents[2]
SHIPPED_LIST = ROOT / "engine" / "eff_large_wordlist.txt"
DEBIANS_LIST = Path("/usr/lib/python3/dist-packages/diceware/wordlists/wordlist_en_eff.txt")


def eff_words():
    return [line.split("\t")[1] for line in SHIPPED_LIST.read_text(encoding="ascii").splitlines()]


def passphrases(arguments):
    completed = program.run(arguments)
    assert (completed.returncode, completed.stderr) == (0, b""), completed.stderr
    return completed.stdout.decode("utf-8").split("\n")[:-1]


def strength_text(words, word_count, count, separator):
    """The figures worked out here: each word one of the distinct words, drawn
    on its own; exact where no character of the separator stands in a word."""
    distinct = set(words)
    bits = word_count * math.log2(len(distinct))
    splits = separator != "" and not set(separator.encode()) & set("".join(distinct).encode())
    kind = "exact" if splits else "at most"
    return f"password: {bits:.2f} bits ({kind})\ngeneration: {count * bits:.2f} bits ({kind})\n"


class WordListFiles(unittest.TestCase):
    """Each test's word lists, in a folder of its own."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def list_file(self, content, name="words.txt"):
        path = os.path.join(self.folder.name, name)
        with open(path, "wb") as file:
            file.write(content)
        return path


class EffList(unittest.TestCase):
    def test_words_come_from_the_list_joined_by_the_separator(self):
        words = set(eff_words())
        for separator in [" ", "-", ".", "::", "+9+"]:
            with self.subTest(separator=separator):
                made = passphrases(["--words", "6", "--count", "60", "--separator", separator])
                self.assertEqual(len(made), 60)
                self.assertEqual(len(set(made)), 60)
                for passphrase in made:
                    # A hyphen stands in some words too: split where the words allow.
                    if separator != "-":
                        self.assertEqual(len(passphrase.split(separator)), 6, passphrase)
                        self.assertLessEqual(set(passphrase.split(separator)), words, passphrase)
                    self.assertLessEqual(set(passphrase), set("".join(words)) | set(separator), passphrase)

    def test_without_a_separator_and_with_utf8(self):
        letters = set("".join(eff_words()))
        separators = [""] if program.is_run_under_wine() else ["", "\u00b7", "\u2014"]
        for separator in separators:
            with self.subTest(separator=separator):
                for passphrase in passphrases(["-W", "4", "-N", "20", "-d", separator]):
                    self.assertLessEqual(set(passphrase), letters | set(separator))
                    self.assertEqual(passphrase.count(separator) if separator else 3, 3)

    def test_short_options_and_counts(self):
        self.assertEqual([len(line.split(" ")) for line in passphrases(["-W64", "-N3"])], [64] * 3)
        self.assertEqual([len(line.split(" ")) for line in passphrases(["-1W4"])], [4])

    def test_strength_is_the_choice_of_words(self):
        completed = program.run(["--words", "6", "--strength"])
        self.assertEqual((completed.returncode, completed.stderr), (0, b""))
        self.assertEqual(completed.stdout, b"password: 77.55 bits (exact)\ngeneration: 77.55 bits (exact)\n")
        for word_count, count, separator in [(4, 1, " "), (6, 60, "."), (64, 7, " "), (5, 2, "-"), (5, 2, ""),
                                             (10, 3, "x"), (6, 1, "42")]:
            arguments = ["-W", str(word_count), "-N", str(count), "-d", separator, "--strength"]
            with self.subTest(" ".join(arguments)):
                completed = program.run(arguments)
                self.assertEqual((completed.returncode, completed.stderr), (0, b""))
                self.assertEqual(completed.stdout.decode("ascii"),
                                 strength_text(eff_words(), word_count, count, separator))


class UsersList(WordListFiles):
    def test_words_once_each_from_lines_as_they_are_written(self):
        # A byte-order mark, Windows line ends, blanks, repeats, dice numbers and UTF-8.
        content = ("\ufeffapple\r\n  pear \n\n\tplum\t\n11111\tcherry\n22222 fig\napple\n"
                   "caf\u00e9\n\u65e5\u672c\npear").encode("utf-8")
        expected = {"apple", "pear", "plum", "cherry", "fig", "caf\u00e9", "\u65e5\u672c"}
        path = self.list_file(content)
        made = passphrases(["--words", "5", "--count", "60", "--wordlist", path])
        self.assertEqual(len(made), 60)
        seen = set()
        for passphrase in made:
            words = passphrase.split(" ")
            self.assertEqual(len(words), 5)
            self.assertLessEqual(set(words), expected)
            seen |= set(words)
        # 300 draws of seven words: each is missing with a chance of (6/7)^300, about 10^-20.
        self.assertEqual(seen, expected)
        completed = program.run(["-W", "5", "-N", "60", "-w", path, "--strength"])
        self.assertEqual(completed.stdout.decode("ascii"), strength_text(expected, 5, 60, " "))

    def test_the_words_come_up_in_equal_shares(self):
        # Five words: the chi-square statistic of their counts (four degrees of
        # freedom) has the tail e^(-x/2) (1 + x/2), below 10^-9 from 50 on.
        words = ["one", "two", "three", "four", "five"]
        path = self.list_file("\n".join(words).encode())
        drawn = [word for _ in range(2) for line in passphrases(["-W", "64", "-N", "60", "-w", path])
                 for word in line.split(" ")]
        self.assertEqual(len(drawn), 2 * 60 * 64)
        expected = len(drawn) / len(words)
        statistic = sum((drawn.count(word) - expected) ** 2 / expected for word in words)
        self.assertLess(statistic, 50.0)

    def test_a_spaced_word_makes_the_figure_an_upper_bound(self):
        path = self.list_file(b"ice cream\nice\ncream\nlolly\n")
        completed = program.run(["-W", "4", "-w", path, "--strength"])
        self.assertEqual(completed.stdout, b"password: 8.00 bits (at most)\ngeneration: 8.00 bits (at most)\n")
        completed = program.run(["-W", "4", "-w", path, "-d", "/", "--strength"])
        self.assertEqual(completed.stdout, b"password: 8.00 bits (exact)\ngeneration: 8.00 bits (exact)\n")

    @unittest.skipUnless(DEBIANS_LIST.exists(), "needs Debian's diceware package")
    def test_debians_eff_list_gives_the_shipped_words(self):
        words = set(eff_words())
        for passphrase in passphrases(["-W", "6", "-N", "20", "-w", str(DEBIANS_LIST)]):
            self.assertLessEqual(set(passphrase.split(" ")), words)
        completed = program.run(["-W", "6", "-w", str(DEBIANS_LIST), "--strength"])
        self.assertEqual(completed.stdout, b"password: 77.55 bits (exact)\ngeneration: 77.55 bits (exact)\n")


class RefusedLists(WordListFiles):
    def refused(self, path, expected):
        completed = program.run(["--words", "6", "--wordlist", path])
        self.assertEqual(completed.returncode, 2)
        self.assertEqual(completed.stdout, b"")
        message = completed.stderr.decode("ascii").replace("\r\n", "\n")  # stderr is text on Windows
        self.assertTrue(message.startswith("quorvel-cli: "), message)
        self.assertEqual(message.count("\n"), 1, message)
        self.assertIn(expected, message)

    def test_with_one_line_each(self):
        cases = [
            (b"", "holds 0 distinct word(s); passphrases need at least 2"),
            (b"\n  \n\t\r\n", "holds 0 distinct word(s)"),
            (b"same\nsame\r\n same \n", "holds 1 distinct word(s); passphrases need at least 2"),
            (b"word\x00\nother\n", "is not text: it holds a zero byte"),
            (b"fine\nlatin1 caf\xe9\n", "line 2: 'latin1 caf\\xe9' holds bytes that are not UTF-8"),
            (b"fine\n\xc0\xaf\n", "line 2: '\\xc0\\xaf' holds bytes that are not UTF-8"),
            (b"one\ntwo\tthree\n", "line 2: 'two\\tthree' holds a control character"),
            (b"one\nbell\x07\n", "line 2: 'bell\\x07' holds a control character"),
            (b"one\n" + b"w" * 65 + b"\n", "line 2: '" + "w" * 40 + "...' has more than 64 bytes"),
        ]
        for content, expected in cases:
            with self.subTest(content[:20]):
                self.refused(self.list_file(content), expected)

    def test_that_cannot_be_read(self):
        self.refused(os.path.join(self.folder.name, "missing.txt"), "cannot read the word list '")
        self.refused(self.folder.name, "cannot read the word list '")

    def test_larger_than_64_mib(self):
        path = self.list_file(b"")
        with open(path, "wb") as file:
            file.truncate((64 << 20) + 1)
        self.refused(path, "is larger than 64 MiB; a word list is at most that")


if __name__ == "__main__":
    program.main()
