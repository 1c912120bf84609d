#!/usr/bin/env python3
"""Writes a WinHelp 3.1 help file (.hlp) from a small, readable help text.

Usage: hlpwriter.py SOURCE OUTPUT

The help text is UTF-8; every character must exist in Windows code page 1252.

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
viewer, so they count as duplicates.

A source that breaks these rules is rejected with "FILE:LINE: message" on
standard error and exit status 1; the output file is then left untouched.
"""

import os
import re
import struct
import sys
from dataclasses import dataclass, field


class SourceError(Exception):
    def __init__(self, line, message):
        super().__init__(message)
        self.line = line
        self.message = message


# ---------------------------------------------------------------------------
# The help text

@dataclass
class Span:
    text: str
    bold: bool = False
    link: str = ""  # the target context name when the span is a link
    line: int = 0  # where a link stands in the source, for its error message


@dataclass
class Paragraph:
    kind: str  # "text", "subheading" or "item"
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
    topics: list


CONTEXT_NAME = re.compile(r"[A-Za-z0-9._]+")
INLINE_MARK = re.compile(r"\*\*|\[\[|\]\]")


def parse_source(text):
    """Turns the help text into a HelpSource; raises SourceError on a fault."""
    title = None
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
        if stripped.startswith("#"):
            continue
        check_encodable(line, number)
        if not stripped:
            flush()
            continue
        if line.startswith("title:"):
            flush()
            if title is not None:
                raise SourceError(number, "a second 'title:' line")
            title = line[len("title:"):].strip()
            if not title:
                raise SourceError(number, "the help title is empty")
            if len(title) > MAX_TITLE:
                raise SourceError(number, f"the help title is longer than {MAX_TITLE} characters")
            continue
        if line.startswith("== "):
            flush()
            require_topic(topics, number)
            heading = line[3:].strip()
            if not heading:
                raise SourceError(number, "the subheading is empty")
            topics[-1].paragraphs.append(Paragraph("subheading", parse_inline([(number, heading)])))
            continue
        if line.startswith("="):
            flush()
            if title is None:
                raise SourceError(number, "the help needs a 'title:' line before the first topic")
            topics.append(parse_topic_line(line, number))
            continue
        require_topic(topics, number)
        if line.startswith("* "):
            flush()
            pending = ("item", [(number, line[2:].strip())])
        elif pending is None:
            pending = ("text", [(number, stripped)])
        else:
            pending[1].append((number, stripped))
    flush()

    if title is None:
        raise SourceError(1, "the help has no 'title:' line")
    if not topics:
        raise SourceError(1, "the help has no topic")
    if len(topics) > MAX_TOPICS:
        raise SourceError(topics[MAX_TOPICS].line, f"more than {MAX_TOPICS} topics")
    check_contexts(topics)
    return HelpSource(title, topics)


def require_topic(topics, number):
    if not topics:
        raise SourceError(number, "text before the first topic (a topic starts with '= context: Title')")


def parse_topic_line(line, number):
    if not line.startswith("= "):
        raise SourceError(number, "a topic line reads '= context: Title'")
    context, colon, topic_title = line[2:].partition(":")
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
    if context_hash(name) == 0:
        raise SourceError(number, f"context name '{name}' hashes to 0, which the viewer reserves")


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


def check_contexts(topics):
    by_hash = {}
    for topic in topics:
        earlier = by_hash.get(context_hash(topic.context))
        if earlier is not None:
            if earlier.context.lower() == topic.context.lower():
                message = f"context '{topic.context}' is already used by line {earlier.line}"
            else:
                message = f"contexts '{topic.context}' and '{earlier.context}' (line {earlier.line}) have the same hash"
            raise SourceError(topic.line, message)
        by_hash[context_hash(topic.context)] = topic
    for topic in topics:
        for paragraph in topic.paragraphs:
            for span in paragraph.spans:
                if span.link and context_hash(span.link) not in by_hash:
                    raise SourceError(span.line, f"link to unknown context '{span.link}'")


# ---------------------------------------------------------------------------
# Numbers and names as the help file stores them

def context_hash(name):
    """The help viewer's hash of a context name, as a signed 32-bit number."""
    h = 0
    for c in ansi(name):
        if ord("A") <= c <= ord("Z"):
            code = c - ord("A") + 17
        elif ord("a") <= c <= ord("z"):
            code = c - ord("a") + 17
        elif ord("1") <= c <= ord("9"):
            code = c - ord("0")
        elif c == ord("0"):
            code = 10
        elif c == ord("."):
            code = 12
        elif c == ord("_"):
            code = 13
        else:
            code = 0
        if code:
            h = (h * 43 + code) & 0xFFFFFFFF
    return h - (1 << 32) if h & 0x80000000 else h


def compressed_unsigned_short(value):
    return bytes([value * 2]) if value < 128 else struct.pack("<H", value * 2 + 1)


def compressed_long(value):
    """Only for values >= 0: the viewer misreads odd negative wide forms."""
    return struct.pack("<H", value * 2 + 0x8000) if value < 16384 else struct.pack("<I", value * 2 + 0x80000001)


def compressed_short(value):
    """Narrow form for -64..63, wide form only for values >= 0."""
    if -64 <= value < 64:
        return bytes([value * 2 + 0x80])
    return struct.pack("<H", value * 2 + 0x8001)


def ansi(text):
    """Help files hold single-byte text in the Windows code page 1252."""
    return text.encode("cp1252")


def check_encodable(text, line):
    try:
        ansi(text)
    except UnicodeEncodeError as fault:
        raise SourceError(line, f"character {text[fault.start]!r} is not in code page 1252") from None


# ---------------------------------------------------------------------------
# |FONT: the four text styles

BODY_FONT = 0
TOPIC_TITLE_FONT = 1
SUBHEADING_FONT = 2
BOLD_FONT = 3

FACE_NAME = b"Arial"
FACE_NAME_SLOT = 20
SWISS_FAMILY = 3
BOLD_ATTRIBUTE = 1

# (attributes, size in half-points, text colour)
FONT_STYLES = [
    (0, 20, (0, 0, 0)),
    (BOLD_ATTRIBUTE, 28, (0, 0, 0x80)),
    (BOLD_ATTRIBUTE, 22, (0, 0, 0)),
    (BOLD_ATTRIBUTE, 20, (0, 0, 0)),
]


def font_file():
    faces = FACE_NAME.ljust(FACE_NAME_SLOT, b"\0")
    header = struct.pack("<4H", 1, len(FONT_STYLES), 8, 8 + len(faces))
    descriptors = b"".join(
        struct.pack("<BBBH3B3B", attributes, size, SWISS_FAMILY, 0, *colour, 255, 255, 255)
        for attributes, size, colour in FONT_STYLES
    )
    return header + faces + descriptors


# ---------------------------------------------------------------------------
# |TOPIC: records, their positions and the blocks that hold them

TOPIC_HEADER = 0x02
TEXT_RECORD = 0x20
RECORD_HEADER_SIZE = 21
TOPIC_HEADER_LD1_SIZE = 28

BLOCK_SIZE = 4096
BLOCK_HEADER_SIZE = 12
BLOCK_STRIDE = 0x4000  # TOPICPOS = block * BLOCK_STRIDE + 12 + offset in the block's data
OFFSET_STRIDE = 0x8000  # TOPICOFFSET = block * OFFSET_STRIDE + characters before it in the block
# Literal-only LZ77: a zero flag byte before every eight bytes, so a block of
# 4084 bytes carries exactly 3630 bytes of record data.
DATA_PER_BLOCK = 3630
NONE = 0xFFFFFFFF

FONT_COMMAND = 0x80
END_OF_PARAGRAPH = 0x82
TAB = 0x83
JUMP_START = 0xE3
LINK_END = 0x89
END_OF_RECORD = 0xFF
# Four bytes after TopicLength that the viewer skips; these values are known to work.
SKIPPED_BYTES = b"\x80\x80\0\0"

SPACE_ABOVE_BIT = 0x0002
LEFT_INDENT_BIT = 0x0010
FIRST_LINE_INDENT_BIT = 0x0040
TAB_STOPS_BIT = 0x0200
# In the viewer's units: 12 gives about half a line, 24 is a bullet's width.
PARAGRAPH_SPACE = 12
ITEM_INDENT = 24
BULLET = b"\x95"  # the bullet of code page 1252


@dataclass
class Record:
    kind: int
    topic: int  # index of the topic it belongs to
    ld1: bytes = b""
    ld2: bytes = b""
    position: int = 0  # offset in the uncompressed record stream

    @property
    def size(self):
        return RECORD_HEADER_SIZE + len(self.ld1) + len(self.ld2)


def text_record(topic_index, bits, fields, pieces):
    """pieces alternate: a cp1252 string, then a command, ..., ending with a string."""
    strings = pieces[0::2]
    commands = pieces[1::2]
    ld2 = b"".join(s + b"\0" for s in strings)
    head = compressed_long(len(ld2)) + compressed_unsigned_short(len(ld2)) + SKIPPED_BYTES
    ld1 = head + struct.pack("<H", bits) + fields + b"".join(commands) + bytes([END_OF_RECORD])
    return Record(TEXT_RECORD, topic_index, ld1=ld1, ld2=ld2)


def font(number):
    return struct.pack("<BH", FONT_COMMAND, number)


def paragraph_pieces(spans, base_font, lead=()):
    """lead: pieces that start the paragraph before its spans, such as a bullet."""
    pieces = [b"", *lead]
    for span in spans:
        pieces += [font(BOLD_FONT if span.bold and base_font == BODY_FONT else base_font)]
        if span.link:
            pieces += [b"", struct.pack("<Bi", JUMP_START, context_hash(span.link))]
            pieces += [ansi(span.text), bytes([LINK_END]), b""]
        else:
            pieces += [ansi(span.text)]
    return pieces + [bytes([END_OF_PARAGRAPH]), b""]


def topic_records(topic_index, topic):
    # The header's LD1 is a placeholder of its final size until the positions are known.
    header = Record(TOPIC_HEADER, topic_index, ld1=bytes(TOPIC_HEADER_LD1_SIZE), ld2=ansi(topic.title) + b"\0")
    records = [header]
    title = [b"", font(TOPIC_TITLE_FONT), ansi(topic.title), bytes([END_OF_PARAGRAPH]), b""]
    records.append(text_record(topic_index, 0, b"", title))
    for paragraph in topic.paragraphs:
        bits = SPACE_ABOVE_BIT
        fields = compressed_short(PARAGRAPH_SPACE)
        base_font = SUBHEADING_FONT if paragraph.kind == "subheading" else BODY_FONT
        lead = ()
        if paragraph.kind == "item":
            # A hanging indent: the bullet, then a tab to the indent where every line starts.
            bits |= LEFT_INDENT_BIT | FIRST_LINE_INDENT_BIT | TAB_STOPS_BIT
            fields += compressed_short(ITEM_INDENT) + compressed_short(-ITEM_INDENT)
            fields += compressed_short(1) + compressed_unsigned_short(ITEM_INDENT)
            lead = (font(BODY_FONT), BULLET, bytes([TAB]), b"")
        records.append(text_record(topic_index, bits, fields, paragraph_pieces(paragraph.spans, base_font, lead)))
    return records


def topic_pos(position):
    return (position // DATA_PER_BLOCK) * BLOCK_STRIDE + BLOCK_HEADER_SIZE + position % DATA_PER_BLOCK


def topic_length(record):
    return len(record.ld2) if record.kind == TEXT_RECORD else 0


def lay_out_records(records):
    """Places the records back to back; gives each topic's TOPICOFFSET, in topic order."""
    position = 0
    for record in records:
        record.position = position
        position += record.size
    offsets = []
    block, count = 0, 0
    for record in records:
        if record.position // DATA_PER_BLOCK != block:
            block, count = record.position // DATA_PER_BLOCK, 0
        if record.kind == TOPIC_HEADER:
            offsets.append(block * OFFSET_STRIDE + count)
        count += topic_length(record)
    return offsets


def fill_topic_headers(records, offsets):
    headers = [r for r in records if r.kind == TOPIC_HEADER]
    for number, header in enumerate(headers):
        own = [r for r in records if r.topic == number]  # the header, then the title paragraph, ...
        header.ld1 = struct.pack(
            "<7I",
            sum(r.size for r in own),
            offsets[number - 1] if number > 0 else NONE,
            offsets[number + 1] if number + 1 < len(headers) else NONE,
            number,
            NONE,
            topic_pos(own[1].position),
            topic_pos(headers[number + 1].position) if number + 1 < len(headers) else NONE,
        )


def record_stream(records):
    stream = bytearray()
    for index, record in enumerate(records):
        previous = topic_pos(records[index - 1].position) if index > 0 else NONE
        following = topic_pos(records[index + 1].position) if index + 1 < len(records) else NONE
        stream += struct.pack(
            "<5IB",
            record.size,
            len(record.ld2),
            previous,
            following,
            RECORD_HEADER_SIZE + len(record.ld1),
            record.kind,
        )
        stream += record.ld1 + record.ld2
    return bytes(stream)


def literal_lz77(data):
    return b"".join(b"\0" + data[start:start + 8] for start in range(0, len(data), 8))


def block_header(records, block):
    """The last record before the block, the first one in it and the topic header that rules it.

    Wine ignores these fields; they are filled for readers that start inside a block."""
    start, end = block * DATA_PER_BLOCK, (block + 1) * DATA_PER_BLOCK
    before = [r for r in records if r.position < start]
    first = next((r for r in records if start <= r.position < end), None)
    reference = first or before[-1]  # a block without a record start continues the one before
    header = [r for r in records if r.kind == TOPIC_HEADER and r.position <= reference.position][-1]
    return struct.pack(
        "<3I",
        topic_pos(before[-1].position) if before else NONE,
        topic_pos(first.position) if first else NONE,
        topic_pos(header.position),
    )


def topic_file(records):
    stream = record_stream(records)
    blocks = []
    for block in range(-(-len(stream) // DATA_PER_BLOCK)):
        data = literal_lz77(stream[block * DATA_PER_BLOCK:(block + 1) * DATA_PER_BLOCK])
        blocks.append((block_header(records, block) + data).ljust(BLOCK_SIZE, b"\0"))
    return b"".join(blocks)


# ---------------------------------------------------------------------------
# |SYSTEM, the B+ trees and the file around them

SYSTEM_MAGIC = 0x036C
HELP_31_MINOR = 21
LZ77_4K_BLOCKS = 4
TITLE_RECORD = 1
CONTENTS_RECORD = 3
WINDOW_RECORD = 6
# A window definition: flags, type[10], name[9], caption[51], x, y, width,
# height, maximize, then two colours of four bytes. Only the first three are set.
WINDOW_DEFINITION = "<H10s9s51s5h8x"
WINDOW_TYPE_NAME_CAPTION = 0x0007
MAX_TITLE = 50  # the caption's room, less its terminator


def system_file(title, contents_offset):
    header = struct.pack("<3HIH", SYSTEM_MAGIC, HELP_31_MINOR, 1, 0, LZ77_4K_BLOCKS)
    title_data = ansi(title) + b"\0"
    # Wine's viewer shows only "Wine Help" as the caption of a help opened through
    # WinHelp() unless the file defines its main window with a caption.
    main_window = struct.pack(WINDOW_DEFINITION, WINDOW_TYPE_NAME_CAPTION, b"primary", b"main", ansi(title), 0, 0, 0, 0, 0)
    return (
        header
        + struct.pack("<2H", TITLE_RECORD, len(title_data)) + title_data
        + struct.pack("<2HI", CONTENTS_RECORD, 4, contents_offset)
        + struct.pack("<2H", WINDOW_RECORD, len(main_window)) + main_window
    )


BTREE_MAGIC = 0x293B
LEAF_HEADER_SIZE = 8
DIRECTORY_PAGE = 0x0400
CONTEXT_PAGE = 0x0800
MAX_TOPICS = (CONTEXT_PAGE - LEAF_HEADER_SIZE) // 8  # |CONTEXT has one page of 8-byte entries


def btree(flags, page_size, structure, entries):
    """A tree of one leaf page, which is also its root."""
    body = b"".join(entries)
    if LEAF_HEADER_SIZE + len(body) > page_size:
        raise ValueError(f"{len(entries)} entries do not fit in one {page_size}-byte page")
    header = struct.pack(
        "<3H16s6hi", BTREE_MAGIC, flags, page_size, structure, 0, 0, 0, -1, 1, 1, len(entries)
    )
    free = page_size - LEAF_HEADER_SIZE - len(body)
    leaf = struct.pack("<Hhhh", free, len(entries), -1, -1) + body
    return header + leaf.ljust(page_size, b"\0")


def context_file(topics, offsets):
    pairs = sorted((context_hash(t.context), offset) for t, offset in zip(topics, offsets))
    return btree(0x0002, CONTEXT_PAGE, b"L4", [struct.pack("<iI", h, offset) for h, offset in pairs])


FILE_MAGIC = 0x00035F3F
FILE_HEADER_SIZE = 16
INTERNAL_HEADER_SIZE = 9
FILE_FLAGS = 4


def internal_file(content):
    return struct.pack("<IIB", len(content) + INTERNAL_HEADER_SIZE, len(content), FILE_FLAGS) + content


def help_file(internal_files):
    """internal_files: {name: content}. The directory comes last, after the files it names."""
    body = bytearray()
    locations = {}
    for name, content in internal_files.items():
        locations[name] = FILE_HEADER_SIZE + len(body)
        body += internal_file(content)
    directory_offset = FILE_HEADER_SIZE + len(body)
    entries = [name.encode("ascii") + b"\0" + struct.pack("<I", locations[name]) for name in sorted(locations, key=str.encode)]
    body += internal_file(btree(0x0402, DIRECTORY_PAGE, b"z4", entries))
    total = FILE_HEADER_SIZE + len(body)
    return struct.pack("<4I", FILE_MAGIC, directory_offset, NONE, total) + bytes(body)


def build_help(source):
    """The bytes of the help file; the source must have passed parse_source."""
    records = []
    for index, topic in enumerate(source.topics):
        records += topic_records(index, topic)
    offsets = lay_out_records(records)
    fill_topic_headers(records, offsets)
    return help_file({
        "|SYSTEM": system_file(source.title, offsets[0]),
        "|FONT": font_file(),
        "|CONTEXT": context_file(source.topics, offsets),
        "|TOPIC": topic_file(records),
    })


def main(arguments):
    if len(arguments) != 2:
        print("usage: hlpwriter.py SOURCE OUTPUT", file=sys.stderr)
        return 2
    source_path, output_path = arguments
    try:
        with open(source_path, encoding="utf-8") as source_file:
            text = source_file.read()
    except (OSError, UnicodeDecodeError) as fault:
        print(f"{source_path}: cannot read the help text: {fault}", file=sys.stderr)
        return 1
    try:
        contents = build_help(parse_source(text))
    except SourceError as fault:
        print(f"{source_path}:{fault.line}: {fault.message}", file=sys.stderr)
        return 1
    partial = output_path + ".part"
    try:
        with open(partial, "wb") as output_file:
            output_file.write(contents)
        os.replace(partial, output_path)
    except OSError as fault:
        print(f"{output_path}: cannot write the help file: {fault}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
