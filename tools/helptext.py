"""Reads Quorvel's help text: the one source of the help file (hlpwriter.py)
and of the help page (helphtml.py).

The help text is UTF-8; every character must exist in Windows code page 1252,
the code page of the help file.

    # A line starting with '#' is a comment.
    title: Quorvel Help            the window caption; once, before the first topic

    = qvl_contents: Contents       a topic: context name, colon, topic title.
                                   The first topic is the one the help opens at.
    A paragraph runs over one or more lines, up to a blank line;
    its lines are joined with single spaces.

    == A subheading                a bold line of its own
    * A list item, which may also  one bulleted paragraph
      run over several lines.

Inside paragraphs, subheadings and list items: **bold text**, and
[[text shown|context_name]] for a link to another topic.

Context names use only the letters A-Z and a-z, the digits, '.' and '_'.
Two names that differ only in letter case are the same name to the help
viewer, so they count as duplicates; a link may spell its target in any case.
"""

import argparse
import os
import re
import sys
from dataclasses import dataclass, field

CONTEXT_NAME = re.compile(r"[A-Za-z0-9._]+")
INLINE_MARK = re.compile(r"\*\*|\[\[|\]\]")
TITLE_KEY = "title:"
TOPIC_MARK = "= "
SUBHEADING_MARK = "== "
ITEM_MARK = "* "
COMMENT_MARK = "#"
HELP_CODE_PAGE = "cp1252"

# Paragraph kinds
TEXT = "text"
SUBHEADING = "subheading"
ITEM = "item"


class SourceError(Exception):
    """A fault in the help text, at a line of it."""

    def __init__(self, line, message):
        super().__init__(message)
        self.line = line
        self.message = message


@dataclass
class Span:
    text: str
    bold: bool = False
    link: str = ""  # the target topic's context name, as the topic spells it, when the span is a link
    line: int = 0  # where a link stands in the source, for its error message


@dataclass
class Paragraph:
    kind: str  # TEXT, SUBHEADING or ITEM
    spans: list


@dataclass
class Topic:
    context: str
    title: str
    line: int
    paragraphs: list = field(default_factory=list)


@dataclass
class HelpSource:
    title: str
    title_line: int
    topics: list


def parse_source(text):
    """Turns the help text into a HelpSource; raises SourceError on a fault."""
    title = None
    title_line = 0
    topics = []
    pending = None  # (kind, [(line number, text of the line)])

    def flush():
        nonlocal pending
        if pending is not None:
            kind, lines = pending
            topics[-1].paragraphs.append(Paragraph(kind, parse_inline(lines)))
            pending = None

    for number, raw in enumerate(text.split("\n"), start=1):
        line = raw.rstrip("\r")
        stripped = line.strip()
        if stripped.startswith(COMMENT_MARK):
            continue
        check_encodable(line, number)
        if not stripped:
            flush()
            continue
        if line.startswith(TITLE_KEY):
            flush()
            if title is not None:
                raise SourceError(number, "a second 'title:' line")
            title = line[len(TITLE_KEY):].strip()
            title_line = number
            if not title:
                raise SourceError(number, "the help title is empty")
            continue
        if line.startswith(SUBHEADING_MARK):
            flush()
            require_topic(topics, number)
            heading = line[len(SUBHEADING_MARK):].strip()
            if not heading:
                raise SourceError(number, "the subheading is empty")
            topics[-1].paragraphs.append(Paragraph(SUBHEADING, parse_inline([(number, heading)])))
            continue
        if line.startswith("="):
            flush()
            if title is None:
                raise SourceError(number, "the help needs a 'title:' line before the first topic")
            topics.append(parse_topic_line(line, number))
            continue
        require_topic(topics, number)
        if line.startswith(ITEM_MARK):
            flush()
            pending = (ITEM, [(number, line[len(ITEM_MARK):].strip())])
        elif pending is None:
            pending = (TEXT, [(number, stripped)])
        else:
            pending[1].append((number, stripped))
    flush()

    if title is None:
        raise SourceError(1, "the help has no 'title:' line")
    if not topics:
        raise SourceError(1, "the help has no topic")
    resolve_links(topics)
    return HelpSource(title, title_line, topics)


def require_topic(topics, number):
    if not topics:
        raise SourceError(number, "text before the first topic (a topic starts with '= context: Title')")


def parse_topic_line(line, number):
    if not line.startswith(TOPIC_MARK):
        raise SourceError(number, "a topic line reads '= context: Title'")
    context, colon, topic_title = line[len(TOPIC_MARK):].partition(":")
    context = context.strip()
    topic_title = topic_title.strip()
    if not colon:
        raise SourceError(number, "a topic line reads '= context: Title' (no colon found)")
    check_context_name(context, number)
    if not topic_title:
        raise SourceError(number, f"topic '{context}' has an empty title")
    return Topic(context, topic_title, number)


def check_context_name(name, number):
    if not name:
        raise SourceError(number, "empty context name")
    if not CONTEXT_NAME.fullmatch(name):
        raise SourceError(number, f"context name '{name}' may use only A-Z, a-z, 0-9, '.' and '_'")


def parse_inline(lines):
    """Splits a paragraph, given as (line number, text) pairs, into spans of plain
    text, **bold** text and [[text|context]] links. Its lines join with single spaces."""
    text = " ".join(line for _, line in lines)
    line_ends = []  # (offset just past the line, line number)
    for number, line in lines:
        line_ends.append(((line_ends[-1][0] + 1 if line_ends else 0) + len(line), number))

    def line_at(offset):
        return next(number for end, number in line_ends if offset <= end)

    spans = []
    bold_start = None  # offset of the '**' that opened bold text
    link_start = None  # offset of the '[[' that opened a link
    position = 0
    for mark in INLINE_MARK.finditer(text):
        if link_start is not None and mark.group() != "]]":
            raise SourceError(line_at(mark.start()), f"'{mark.group()}' inside a link")
        if mark.group() == "]]":
            if link_start is None:
                raise SourceError(line_at(mark.start()), "']]' without an opening '[['")
            spans.append(parse_link(text[position:mark.start()], bold_start is not None, line_at(link_start)))
            link_start = None
        else:
            if mark.start() > position:
                spans.append(Span(text[position:mark.start()], bold=bold_start is not None))
            if mark.group() == "[[":
                link_start = mark.start()
            else:
                bold_start = mark.start() if bold_start is None else None
        position = mark.end()
    if link_start is not None:
        raise SourceError(line_at(link_start), "a link '[[' is not closed with ']]'")
    if bold_start is not None:
        raise SourceError(line_at(bold_start), "bold text '**' is not closed")
    if position < len(text):
        spans.append(Span(text[position:]))
    return spans


def parse_link(inside, bold, number):
    shown, bar, target = inside.partition("|")
    if not bar:
        raise SourceError(number, f"link '[[{inside}]]' needs the form [[text|context]]")
    if not shown.strip():
        raise SourceError(number, f"link to '{target}' has no text")
    target = target.strip()
    check_context_name(target, number)
    return Span(shown, bold=bold, link=target, line=number)


def resolve_links(topics):
    """Rejects a context named twice and links to unknown contexts; each link
    then names its target as the topic does."""
    by_name = {}
    for topic in topics:
        earlier = by_name.get(topic.context.lower())
        if earlier is not None:
            raise SourceError(topic.line, f"context '{topic.context}' is already used by line {earlier.line}")
        by_name[topic.context.lower()] = topic
    for topic in topics:
        for paragraph in topic.paragraphs:
            for span in paragraph.spans:
                if span.link:
                    target = by_name.get(span.link.lower())
                    if target is None:
                        raise SourceError(span.line, f"link to unknown context '{span.link}'")
                    span.link = target.context


def check_encodable(text, line):
    try:
        text.encode(HELP_CODE_PAGE)
    except UnicodeEncodeError as fault:
        raise SourceError(line, f"character {text[fault.start]!r} is not in code page 1252") from None


# ---------------------------------------------------------------------------
# What the help tools share around their writers

def run_tool(name, description, argv, write):
    """A help tool's command line, "NAME SOURCE OUTPUT": reads the help text at
    SOURCE, gives its HelpSource to write, which returns the output's bytes,
    and stores them at OUTPUT. A fault is reported as "NAME: FILE[:LINE]: message"
    on standard error with result 1, and leaves an earlier output file as it
    was; success gives 0. Wrong arguments end with usage and status 2."""
    parser = argparse.ArgumentParser(prog=name, description=description)
    parser.add_argument("source")
    parser.add_argument("output")
    arguments = parser.parse_args(argv)
    source_path, output_path = arguments.source, arguments.output
    try:
        with open(source_path, encoding="utf-8") as source_file:
            contents = write(parse_source(source_file.read()))
        partial = output_path + ".part"
        with open(partial, "wb") as output_file:
            output_file.write(contents)
        os.replace(partial, output_path)
    except SourceError as fault:
        print(f"{name}: {source_path}:{fault.line}: {fault.message}", file=sys.stderr)
        return 1
    except UnicodeDecodeError as fault:
        print(f"{name}: {source_path}: cannot read the help text: {fault}", file=sys.stderr)
        return 1
    except OSError as fault:
        print(f"{name}: {fault.filename or output_path}: {fault.strerror}", file=sys.stderr)
        return 1
    return 0
