"""Tests of tools/hlpwriter.py: the files it writes, read back with hlpreader, and the sources it and
tools/helphtml.py reject (both read the help text with tools/helptext.py)."""

import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import hlpreader

ROOT = Path(__file__).resolve().parents[3]
WRITER = ROOT / "tools" / "hlpwriter.py"
PAGE_WRITER = ROOT / "tools" / "helphtml.py"
sys.path.insert(0, str(WRITER.parent))
import hlpwriter  # noqa: E402

BODY, TITLE, SUBHEADING, BOLD = 0, 1, 2, 3


def run_writer(source_text, output_name="out.hlp", keep_output=None, writer=WRITER):
    """Runs a writer as the build does; gives (exit status, stderr, source path, output bytes or None)."""
    with tempfile.TemporaryDirectory() as folder:
        source = Path(folder) / "help.txt"
        source.write_bytes(source_text.encode("utf-8") if isinstance(source_text, str) else source_text)
        output = Path(folder) / output_name
        if keep_output is not None:
            output.write_bytes(keep_output)
        result = subprocess.run([sys.executable, str(writer), str(source), str(output)], capture_output=True, text=True)
        written = output.read_bytes() if output.exists() else None
        return result.returncode, result.stderr, str(source), written


def write_help(source_text):
    status, errors, _, written = run_writer(source_text)
    if status != 0:
        raise AssertionError(f"the writer failed: {errors}")
    return written


FIXTURE = """\
# a comment before the title
title: Fixture Help

= fx_contents: Contents
First paragraph with **bold** and a [[link|fx_second]]
over two lines.

== A subheading
* An item that runs
  over two lines.

= fx_second: Second topic
Back to the [[contents|fx_contents]].
"""


class ContextHashTest(unittest.TestCase):
    def test_check_values(self):
        cases = [
            ("a", 17),
            ("ab", 749),
            ("qvl_contents", 1549586804),
            ("qvl_second", 1003163198),
            ("qvl_third", -572299851),
            ("QVL_Contents", 1549586804),  # letter case does not count
            ("0.9_1", 35159295),  # codes 10, 12, 9, 13, 1
        ]
        for name, expected in cases:
            with self.subTest(name=name):
                self.assertEqual(hlpwriter.context_hash(name), expected)


class FileLayoutTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.data = write_help(FIXTURE)
        cls.help = hlpreader.read_help(cls.data)

    def test_header_gives_magic_and_the_true_size(self):
        self.assertEqual(self.help.magic, 0x00035F3F)
        self.assertEqual(self.help.total_size, len(self.data))
        self.assertEqual(self.help.first_free, 0xFFFFFFFF)

    def test_directory_is_sorted_bytewise_and_every_file_reserves_its_size(self):
        self.assertEqual(self.help.directory_names, ["|CONTEXT", "|FONT", "|SYSTEM", "|TOPIC"])
        directory = hlpreader.read_internal_file(self.data, self.help.directory_offset)
        for name, internal in [("directory", directory)] + list(self.help.files.items()):
            with self.subTest(file=name):
                self.assertEqual(internal.reserved, internal.used + 9)
                self.assertLessEqual(internal.offset + internal.reserved, self.help.total_size)
        self.assertEqual(self.help.files["|TOPIC"].used % 4096, 0)

    def test_system_names_the_title_and_the_first_topic(self):
        system = self.help.system
        self.assertEqual((system["magic"], system["minor"], system["major"]), (0x036C, 21, 1))
        self.assertEqual(system["records"][1], b"Fixture Help\0")
        self.assertEqual(struct.unpack("<I", system["records"][3])[0], self.help.topics[0].offset)

    def test_system_defines_the_main_window_with_the_title_as_caption(self):
        window = self.help.system["records"][6]
        self.assertEqual(len(window), 90)
        flags, kind, name, caption = struct.unpack_from("<H10s9s51s", window)
        self.assertEqual(flags, 0x0007)  # type, name and caption given; the rest left to the viewer
        self.assertEqual([field.rstrip(b"\0") for field in (kind, name, caption)], [b"primary", b"main", b"Fixture Help"])

    def test_contexts_are_sorted_and_lead_to_their_topics(self):
        hashes = [h for h, _ in self.help.contexts]
        self.assertEqual(hashes, sorted(hashes))
        by_offset = {topic.offset: topic.title for topic in self.help.topics}
        found = {h: by_offset.get(offset) for h, offset in self.help.contexts}
        self.assertEqual(found, {
            hlpwriter.context_hash("fx_contents"): "Contents",
            hlpwriter.context_hash("fx_second"): "Second topic",
        })

    def test_topics_round_trip_with_their_styles(self):
        first, second = self.help.topics
        self.assertEqual(first.title, "Contents")
        runs = [[(run.text, run.font, run.link) for run in paragraph.runs] for paragraph in first.paragraphs]
        self.assertEqual(runs, [
            [("Contents", TITLE, None)],
            [
                ("First paragraph with ", BODY, None),
                ("bold", BOLD, None),
                (" and a ", BODY, None),
                ("link", BODY, hlpwriter.context_hash("fx_second")),
                (" over two lines.", BODY, None),
            ],
            [("A subheading", SUBHEADING, None)],
            [("\u2022", BODY, None), ("\t", BODY, None), ("An item that runs over two lines.", BODY, None)],
        ])
        self.assertEqual(second.title, "Second topic")
        self.assertEqual([p.text for p in second.paragraphs], ["Second topic", "Back to the contents."])

    def test_list_items_hang_from_a_tab_stop_at_their_indent(self):
        item = self.help.topics[0].paragraphs[3]
        fields = item.fields
        self.assertEqual(fields["left_indent"], -fields["first_line_indent"])
        self.assertEqual(fields["tab_stops"], [fields["left_indent"]])

    def test_fonts_cover_every_style_used(self):
        fonts = self.help.fonts
        used = {run.font for topic in self.help.topics for p in topic.paragraphs for run in p.runs}
        self.assertTrue(used <= set(range(len(fonts))))
        self.assertEqual([font["attributes"] & 1 for font in fonts], [0, 1, 1, 1])


class ManyBlocksTest(unittest.TestCase):
    """A help larger than one topic block: records cross block boundaries."""

    TOPICS = 40

    @classmethod
    def setUpClass(cls):
        lines = ["title: Many Blocks"]
        cls.expected = []
        for number in range(cls.TOPICS):
            following = (number + 1) % cls.TOPICS
            paragraphs = [
                " ".join(f"t{number}p{p}w{w}" for w in range(30)) for p in range(3)
            ]
            lines += ["", f"= topic_{number}: Topic {number}"]
            for paragraph in paragraphs:
                lines += [paragraph, ""]
            lines += [f"Next: [[topic {following}|topic_{following}]]."]
            cls.expected.append((f"Topic {number}", [f"Topic {number}"] + paragraphs + [f"Next: topic {following}."]))
        cls.help = hlpreader.read_help(write_help("\n".join(lines) + "\n"))

    def test_the_help_spans_several_blocks_and_records_cross_them(self):
        self.assertGreater(self.help.files["|TOPIC"].used // 4096, 3)
        self.assertGreater(self.help.straddling_records, 0)

    def test_every_topic_comes_back_whole(self):
        found = [(topic.title, [p.text for p in topic.paragraphs]) for topic in self.help.topics]
        self.assertEqual(found, self.expected)

    def test_every_context_and_link_leads_to_its_topic(self):
        by_offset = {topic.offset: topic.title for topic in self.help.topics}
        self.assertEqual(len(by_offset), self.TOPICS, "two topics share a TOPICOFFSET")
        contexts = dict(self.help.contexts)
        for number in range(self.TOPICS):
            self.assertEqual(by_offset[contexts[hlpwriter.context_hash(f"topic_{number}")]], f"Topic {number}")
        self.assertTrue(any(offset >= 0x8000 for offset in contexts.values()))
        for topic in self.help.topics:
            link = topic.paragraphs[-1].runs[1].link
            self.assertIn(link, contexts)


# (source, line reported, words of the message)
REJECTED = [
    ("= a: A\ntext\n", 1, "'title:' line before the first topic"),
    ("title: X\n", 1, "no topic"),
    ("", 1, "no 'title:' line"),
    ("title: X\ntitle: Y\n= a: A\n", 2, "second 'title:'"),
    ("title: X\n= a: A\ntitle: Y\n", 3, "second 'title:'"),
    ("title:   \n= a: A\n", 1, "title is empty"),
    ("title: X\nstray text\n= a: A\n", 2, "text before the first topic"),
    ("title: X\n= a Title\n", 2, "no colon"),
    ("title: X\n=a: A\n", 2, "'= context: Title'"),
    ("title: X\n= : A\n", 2, "empty context name"),
    ("title: X\n= qvl-help: A\n", 2, "may use only"),
    ("title: X\n= a:  \n", 2, "empty title"),
    ("title: X\n= a: A\n== \n", 3, "subheading is empty"),
    ("title: X\n= a: A\n\n# note\n= A: Again\n", 5, "already used by line 2"),
    ("title: X\n= a: A\nSee [[b|nowhere]].\n", 3, "unknown context 'nowhere'"),
    ("title: X\n= a: A\n\nFirst line\nsecond [[b|nowhere]]\n", 5, "unknown context"),
    ("title: X\n= a: A\n\nSome **bold\nthat never ends\n", 4, "'**' is not closed"),
    ("title: X\n= a: A\n* An item\n  with a tick \u2713\n", 4, "not in code page 1252"),
    ("title: X\n= a: A\nSee [[a]].\n", 3, "[[text|context]]"),
    ("title: X\n= a: A\nSee [[ |a]].\n", 3, "has no text"),
    ("title: X\n= a: A\nSee [[b|]].\n", 3, "empty context name"),
    ("title: X\n= a: A\nSee [[b|a b]].\n", 3, "may use only"),
    ("title: X\n= a: A\nSee [[b|a\n", 3, "not closed"),
    ("title: X\n= a: A\nSee ]] here.\n", 3, "without an opening"),
    ("title: X\n= a: A\nSome **bold.\n", 3, "'**' is not closed"),
    ("title: X\n= a: A\nSee [[**b**|a]].\n", 3, "inside a link"),
    ("title: X\n= a: A\nA tick \u2713 here.\n", 3, "not in code page 1252"),
    ("title: X \u2713\n= a: A\n", 1, "not in code page 1252"),
    ("title: X\n= a: A \u2713\n", 2, "not in code page 1252"),
]

# Limits of the help file alone: the help page takes these sources.
FILE_LIMITS = [
    ("title: " + "x" * 51 + "\n= a: A\n", 1, "longer than 50"),
    ("title: X\n= ydgwobbbb: A\n= mgnbxlyta: B\n", 3, "same hash"),
    ("title: X\n= sifyxvp7b: A\n", 2, "hashes to 0"),
]


class RejectedSourceTest(unittest.TestCase):
    def assert_rejected(self, writer, name, source, line, words):
        status, errors, path, written = run_writer(source, keep_output=b"old help", writer=writer)
        self.assertEqual(status, 1)
        self.assertTrue(errors.startswith(f"{name}: {path}:{line}: "), errors)
        self.assertIn(words, errors)
        self.assertEqual(written, b"old help")

    def test_each_fault_is_named_with_file_and_line_and_no_file_is_written(self):
        for writer, name in [(WRITER, "hlpwriter"), (PAGE_WRITER, "helphtml")]:
            for source, line, words in REJECTED:
                with self.subTest(writer=name, source=source):
                    self.assert_rejected(writer, name, source, line, words)

    def test_the_limits_of_the_help_file_bind_only_its_writer(self):
        for source, line, words in FILE_LIMITS:
            with self.subTest(source=source):
                self.assert_rejected(WRITER, "hlpwriter", source, line, words)
                self.assertEqual(run_writer(source, writer=PAGE_WRITER)[0], 0)

    def test_too_many_topics_for_the_context_page(self):
        topics = "".join(f"= t{n}: T{n}\n" for n in range(256))
        status, errors, path, _ = run_writer("title: X\n" + topics)
        self.assertEqual(status, 1)
        self.assertTrue(errors.startswith(f"hlpwriter: {path}:257: more than 255 topics"), errors)
        self.assertEqual(run_writer("title: X\n" + topics[: topics.index("= t255")])[0], 0)

    def test_a_source_that_is_not_utf8(self):
        status, errors, path, written = run_writer(b"title: X\n= a: \xff\n")
        self.assertEqual(status, 1)
        self.assertIn(f"hlpwriter: {path}: cannot read", errors)
        self.assertIsNone(written)

    def test_wrong_arguments(self):
        result = subprocess.run([sys.executable, str(WRITER), "only-one"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn("usage", result.stderr)


if __name__ == "__main__":
    unittest.main()
