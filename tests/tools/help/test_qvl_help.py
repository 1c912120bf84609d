"""Tests of Quorvel's own help: resources/help/qvl.txt written by tools/hlpwriter.py and
tools/helphtml.py and read back; the help file and the help page hold the same help."""

import re
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import hlpreader
import pagereader

ROOT = Path(__file__).resolve().parents[3]
WRITER = ROOT / "tools" / "hlpwriter.py"
PAGE_WRITER = ROOT / "tools" / "helphtml.py"
SOURCE = ROOT / "resources" / "help" / "qvl.txt"

TOPIC_LINE = re.compile(r"^= ([A-Za-z0-9._]+): (.+)$")
LINK = re.compile(r"\[\[([^|\]]*)\|([^\]]*)\]\]")


def context_hash(name):
    # Written here again, apart from the writer, so that a wrong hash there shows.
    h = 0
    for c in name.lower():
        if "a" <= c <= "z":
            h = h * 43 + ord(c) - ord("a") + 17
        elif "1" <= c <= "9":
            h = h * 43 + ord(c) - ord("0")
        else:
            h = h * 43 + {"0": 10, ".": 12, "_": 13}[c]
    h &= 0xFFFFFFFF
    return h - (1 << 32) if h >= 1 << 31 else h


def source_topics(text):
    """(context, title, words of the body, link targets) for each topic, read loosely from the help text."""
    topics = []
    for line in text.splitlines():
        match = TOPIC_LINE.match(line)
        if match:
            topics.append((match.group(1), match.group(2), [], []))
        elif topics and not line.startswith("#"):
            body = re.sub(r"^(== |\* )", "", line.strip())
            topics[-1][3].extend(target for _, target in LINK.findall(body))
            body = LINK.sub(r"\1", body).replace("**", "")
            topics[-1][2].extend(body.split())
    return topics


class QuorvelHelpTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as folder:
            output = Path(folder) / "qvl.hlp"
            subprocess.run([sys.executable, str(WRITER), str(SOURCE), str(output)], check=True)
            cls.data = output.read_bytes()
            page = Path(folder) / "qvl.html"
            subprocess.run([sys.executable, str(PAGE_WRITER), str(SOURCE), str(page)], check=True)
            cls.page = pagereader.read_page(page.read_text(encoding="utf-8"))
        cls.help = hlpreader.read_help(cls.data)
        cls.source = source_topics(SOURCE.read_text(encoding="utf-8"))

    def test_file_frame(self):
        self.assertEqual(self.help.magic, 0x00035F3F)
        self.assertEqual(self.help.total_size, len(self.data))
        names = self.help.directory_names
        self.assertEqual(names, sorted(names, key=str.encode))
        for internal in self.help.files.values():
            self.assertEqual(internal.reserved, internal.used + 9)

    def test_caption_and_contents_topic(self):
        records = self.help.system["records"]
        self.assertEqual(records[1], b"Quorvel Help\0")
        contents = struct.unpack("<I", records[3])[0]
        self.assertEqual(contents, self.help.topics[0].offset)
        self.assertEqual(self.source[0][0], "qvl_contents")

    def test_every_topic_comes_back_with_all_its_text(self):
        self.assertEqual([t.title for t in self.help.topics], [title for _, title, _, _ in self.source])
        for topic, (_, title, words, _) in zip(self.help.topics, self.source):
            with self.subTest(topic=title):
                heading, *body = topic.paragraphs
                self.assertEqual(heading.text, title)
                text = " ".join(p.text for p in body).replace("\u2022\t", " ")
                self.assertEqual(text.split(), words)

    def test_contexts_and_links_lead_to_the_right_topics(self):
        by_offset = {topic.offset: topic.title for topic in self.help.topics}
        contexts = dict(self.help.contexts)
        self.assertEqual(len(contexts), len(self.source))
        for context, title, _, _ in self.source:
            self.assertEqual(by_offset.get(contexts.get(context_hash(context))), title, context)
        links = {run.link for topic in self.help.topics for p in topic.paragraphs for run in p.runs if run.link}
        self.assertTrue(links <= set(contexts))

    def test_the_contents_topic_links_to_every_other_topic(self):
        contents_links = set(self.source[0][3])
        self.assertEqual(contents_links, {context for context, _, _, _ in self.source[1:]})

    def test_the_security_note_is_there(self):
        words = " ".join(" ".join(words) for _, _, words, _ in self.source)
        for phrase in ["32-bit millisecond tick count", "reproducible from that count",
                       "only where that risk is acceptable"]:
            self.assertIn(phrase, words)

    def test_the_page_holds_the_topics_paragraphs_and_links_of_the_file(self):
        def from_file(topic):
            heading, *body = topic.paragraphs
            paragraphs = [(p.text.removeprefix("\u2022\t"), [r.link for r in p.runs if r.link]) for p in body]
            return heading.text, topic.offset, paragraphs

        contexts = dict(self.help.contexts)

        def from_page(section):
            paragraphs = [(p.text, [context_hash(target.removeprefix("#")) for _, target in p.links])
                          for p in section.paragraphs]
            return section.title, contexts.get(context_hash(section.id)), paragraphs

        self.assertEqual(self.page.title, "Quorvel Help")
        self.assertEqual([from_page(s) for s in self.page.sections], [from_file(t) for t in self.help.topics])


if __name__ == "__main__":
    unittest.main()
