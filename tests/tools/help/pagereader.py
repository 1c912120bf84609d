"""A reader of the help page (qvl.html) for the tests, written apart from its writer.

It collects each section with its id and heading, and each paragraph, list
item and subheading in it with its text, its kind, the bold parts and the
link targets. It checks nothing itself; the tests look at what it found.
"""

from dataclasses import dataclass, field
from html.parser import HTMLParser

PARAGRAPH_TAGS = {"p": "text", "h2": "subheading", "li": "item"}


@dataclass
class Paragraph:
    kind: str
    text: str = ""
    bold: list = field(default_factory=list)
    links: list = field(default_factory=list)  # (shown text, target id)


@dataclass
class Section:
    id: str
    title: str = ""
    paragraphs: list = field(default_factory=list)
    lists: int = 0  # <ul> elements


@dataclass
class Page:
    title: str = ""
    charset: str = ""
    viewport: str = ""  # the content of <meta name="viewport">
    sections: list = field(default_factory=list)


class _Reader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.page = Page()
        self.open = []  # tags open now
        self.paragraph = None
        self.bold = None
        self.link = None  # [shown text, target]

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        self.open.append(tag)
        if tag == "meta" and "charset" in attributes:
            self.page.charset = attributes["charset"]
            self.open.pop()
        elif tag == "meta" and attributes.get("name") == "viewport":
            self.page.viewport = attributes.get("content", "")
            self.open.pop()
        elif tag == "section":
            self.page.sections.append(Section(attributes.get("id", "")))
        elif tag == "ul":
            self.page.sections[-1].lists += 1
        elif tag in PARAGRAPH_TAGS:
            self.paragraph = Paragraph(PARAGRAPH_TAGS[tag])
        elif tag == "strong":
            self.bold = ""
        elif tag == "a":
            self.link = ["", attributes.get("href", "")]

    def handle_endtag(self, tag):
        self.open.pop()
        if tag in PARAGRAPH_TAGS:
            self.page.sections[-1].paragraphs.append(self.paragraph)
            self.paragraph = None
        elif tag == "strong":
            self.paragraph.bold.append(self.bold)
            self.bold = None
        elif tag == "a":
            self.paragraph.links.append(tuple(self.link))
            self.link = None

    def handle_data(self, data):
        where = self.open[-1] if self.open else ""
        if where == "title":
            self.page.title += data
        elif where == "h1":
            self.page.sections[-1].title += data
        elif self.paragraph is not None:
            self.paragraph.text += data
            if self.bold is not None:
                self.bold += data
            if self.link is not None:
                self.link[0] += data


def read_page(text):
    reader = _Reader()
    reader.feed(text)
    reader.close()
    return reader.page
