"""Tests of tools/helphtml.py: the page it writes, read back with pagereader.
The faults of the help text are tested with the help file's writer, in
test_hlpwriter.py, for both tools."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import pagereader

ROOT = Path(__file__).resolve().parents[3]
PAGE_WRITER = ROOT / "tools" / "helphtml.py"

FIXTURE = """\
title: Fixture <Help> & more

= fx_contents: Contents & <index>
First paragraph with **Select  Keys** and a [[link|FX_Second]]
over two lines: 1 < 2 & 3 > 2, caf\u00e9.

== A subheading
* An item that runs
  over two lines.
* A second item.

Text after the list.

= fx_second: Second topic
Back to the [[contents|fx_contents]].
"""


def write_page(source_text):
    with tempfile.TemporaryDirectory() as folder:
        source = Path(folder) / "help.txt"
        source.write_text(source_text, encoding="utf-8")
        output = Path(folder) / "help.html"
        subprocess.run([sys.executable, str(PAGE_WRITER), str(source), str(output)], check=True)
        return output.read_bytes().decode("utf-8")


class HelpPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page = pagereader.read_page(write_page(FIXTURE))

    def test_the_page_names_its_title_and_charset(self):
        self.assertEqual(self.page.title, "Fixture <Help> & more")
        self.assertEqual(self.page.charset, "utf-8")

    def test_the_page_lays_out_at_the_width_of_the_device(self):
        self.assertEqual(self.page.viewport, "width=device-width, initial-scale=1")

    def test_each_topic_is_a_section_with_its_context_as_id(self):
        found = [(section.id, section.title) for section in self.page.sections]
        self.assertEqual(found, [("fx_contents", "Contents & <index>"), ("fx_second", "Second topic")])

    def test_paragraphs_come_back_whole_and_in_order(self):
        first = self.page.sections[0]
        self.assertEqual([(p.kind, p.text) for p in first.paragraphs], [
            ("text", "First paragraph with Select  Keys and a link over two lines: 1 < 2 & 3 > 2, caf\u00e9."),
            ("subheading", "A subheading"),
            ("item", "An item that runs over two lines."),
            ("item", "A second item."),
            ("text", "Text after the list."),
        ])
        self.assertEqual(first.paragraphs[0].bold, ["Select  Keys"])
        self.assertEqual(first.lists, 1, "the two items form one list")

    def test_links_lead_to_the_sections_as_they_spell_their_ids(self):
        links = [link for section in self.page.sections for p in section.paragraphs for link in p.links]
        self.assertEqual(links, [("link", "#fx_second"), ("contents", "#fx_contents")])


if __name__ == "__main__":
    unittest.main()
