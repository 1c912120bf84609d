"""Quorvel's help page (resources/help/qvl.txt written by tools/helphtml.py) on
a phone: rendered by headless Chromium with a phone's screen emulated, its
text wraps at the screen's width, at its own size, and nothing sticks out."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from headless_chromium import HeadlessChromium

ROOT = Path(__file__).resolve().parents[3]
PAGE_WRITER = ROOT / "tools" / "helphtml.py"
SOURCE = ROOT / "resources" / "help" / "qvl.txt"

# A phone of 390 by 844 CSS pixels at three device pixels each, held upright.
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}
PHONE_USER_AGENT = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
                    "Chrome/120.0 Mobile Safari/537.36")
# Where a mobile browser lays out a page that names no viewport.
DESKTOP_LAYOUT_WIDTH = 980

# What the test reads of the laid-out page, in CSS pixels.
LAYOUT = """JSON.stringify({
  layoutWidth: innerWidth,
  scrollWidth: document.documentElement.scrollWidth,
  scale: visualViewport.scale,
  widestRight: Math.max(...[...document.body.querySelectorAll('*')].map(e => e.getBoundingClientRect().right)),
  paragraphs: [...document.querySelectorAll('p')].map(p => p.getBoundingClientRect().width),
  fontSize: parseFloat(getComputedStyle(document.querySelector('p')).fontSize),
})"""


def layout_on_phone(page_file):
    import json

    with HeadlessChromium() as browser:
        page = browser.new_page()
        page.call("Emulation.setDeviceMetricsOverride", PHONE)
        page.call("Emulation.setTouchEmulationEnabled", {"enabled": True})
        page.call("Emulation.setUserAgentOverride", {"userAgent": PHONE_USER_AGENT})
        page.open(page_file.as_uri())
        return json.loads(page.evaluate(LAYOUT))


class PhoneLayoutTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.page_file = Path(cls.folder.name) / "qvl.html"
        subprocess.run([sys.executable, str(PAGE_WRITER), str(SOURCE), str(cls.page_file)], check=True)
        cls.layout = layout_on_phone(cls.page_file)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_the_page_is_laid_out_at_the_screens_width_and_not_shrunk(self):
        self.assertEqual(self.layout["layoutWidth"], PHONE["width"], self.layout)
        self.assertEqual(self.layout["scale"], 1, self.layout)
        # 11 points are 14.67 CSS pixels, whatever the screen.
        self.assertAlmostEqual(self.layout["fontSize"], 11 * 96 / 72, places=1)

    def test_the_text_wraps_within_the_screen(self):
        self.assertLessEqual(self.layout["scrollWidth"], PHONE["width"], self.layout)
        self.assertLessEqual(self.layout["widestRight"], PHONE["width"], self.layout)
        # Each paragraph fills the screen but for the page's margins, rather than running off it.
        widths = self.layout["paragraphs"]
        self.assertTrue(widths)
        self.assertLessEqual(max(widths), PHONE["width"])
        self.assertGreater(max(widths), PHONE["width"] * 0.8, widths)

    def test_without_the_viewport_the_same_phone_shrinks_the_page(self):
        # The emulation is what makes the difference: the page without its
        # viewport element is laid out 980 pixels wide and shrunk to fit.
        bare = Path(self.folder.name) / "bare.html"
        text = self.page_file.read_text(encoding="utf-8")
        viewport = '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
        self.assertIn(viewport, text)
        bare.write_text(text.replace(viewport, ""), encoding="utf-8")
        layout = layout_on_phone(bare)
        self.assertEqual(layout["layoutWidth"], DESKTOP_LAYOUT_WIDTH, layout)
        self.assertLess(layout["scale"], 0.5, layout)


if __name__ == "__main__":
    unittest.main()
