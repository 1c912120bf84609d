#!/usr/bin/env python3
"""Writes a WinHelp 3.1 help file (.hlp) from Quorvel's help text.

Usage: hlpwriter.py SOURCE OUTPUT

The help text is described in helptext.py, which reads it; the file format,
as this writer uses it, in docs/help-file-format.md. Beyond the rules of the
help text, the file sets these limits: a title of at most 50 characters, at
most 255 topics, and context names whose hashes differ and are not 0.

A source that breaks a rule is rejected with "hlpwriter: FILE:LINE: message"
on standard error and exit status 1; the output file is then left untouched.
"""

import struct
import sys

from helptext import HELP_CODE_PAGE, ITEM, SUBHEADING, SourceError, run_tool


class Layout:
    """A record of little-endian fields, packed by name."""

    def __init__(self, *fields):
        self.names = [name for name, _ in fields]
        self.format = "<" + "".join(code for _, code in fields)
        self.size = struct.calcsize(self.format)

    def pack(self, **values):
        if set(values) != set(self.names):
            raise ValueError(f"fields {sorted(values)} given for {self.names}")
        return struct.pack(self.format, *(values[name] for name in self.names))


NONE = 0xFFFFFFFF  # "no record", "no topic" in 32-bit fields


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
    return text.encode(HELP_CODE_PAGE)


# ---------------------------------------------------------------------------
# |FONT: the four text styles

FONT_HEADER = Layout(
    ("face_name_count", "H"), ("descriptor_count", "H"),
    ("face_names_offset", "H"), ("descriptors_offset", "H"),
)
FONT_DESCRIPTOR = Layout(
    ("attributes", "B"), ("half_points", "B"), ("family", "B"), ("face_name", "H"),
    ("text_colour", "3s"), ("background_colour", "3s"),
)

BODY_FONT = 0
TOPIC_TITLE_FONT = 1
SUBHEADING_FONT = 2
BOLD_FONT = 3

FACE_NAME = b"Arial"
FACE_NAME_SLOT = 20
SWISS_FAMILY = 3
BOLD_ATTRIBUTE = 1
BLACK = bytes((0, 0, 0))
NAVY = bytes((0, 0, 0x80))
WHITE = bytes((255, 255, 255))

# (attributes, size in half-points, text colour), in the order of the font numbers above
FONT_STYLES = [
    (0, 20, BLACK),
    (BOLD_ATTRIBUTE, 28, NAVY),
    (BOLD_ATTRIBUTE, 22, BLACK),
    (BOLD_ATTRIBUTE, 20, BLACK),
]


def font_file():
    faces = FACE_NAME.ljust(FACE_NAME_SLOT, b"\0")
    header = FONT_HEADER.pack(
        face_name_count=1,
        descriptor_count=len(FONT_STYLES),
        face_names_offset=FONT_HEADER.size,
        descriptors_offset=FONT_HEADER.size + len(faces),
    )
    descriptors = b"".join(
        FONT_DESCRIPTOR.pack(
            attributes=attributes, half_points=size, family=SWISS_FAMILY, face_name=0,
            text_colour=colour, background_colour=WHITE,
        )
        for attributes, size, colour in FONT_STYLES
    )
    return header + faces + descriptors


# ---------------------------------------------------------------------------
# |TOPIC: records, their positions and the blocks that hold them

TOPIC_BLOCK_HEADER = Layout(("last_record", "I"), ("first_record", "I"), ("last_topic_header", "I"))
# TOPICLINK: the header of every record; LinkData1 and LinkData2 follow it.
RECORD_HEADER = Layout(
    ("record_size", "I"), ("data2_size", "I"), ("previous_record", "I"), ("next_record", "I"),
    ("data1_end", "I"), ("record_type", "B"),
)
# LinkData1 of a topic header.
TOPIC_HEADER_DATA = Layout(
    ("topic_size", "I"), ("browse_previous", "I"), ("browse_next", "I"), ("topic_number", "I"),
    ("non_scrolling_region", "I"), ("first_text_record", "I"), ("next_topic_header", "I"),
)
PARAGRAPH_BITS = Layout(("bits", "H"))
FONT_CHANGE = Layout(("command", "B"), ("descriptor", "H"))
JUMP = Layout(("command", "B"), ("context_hash", "i"))

TOPIC_HEADER = 0x02
TEXT_RECORD = 0x20

BLOCK_SIZE = 4096
BLOCK_STRIDE = 0x4000  # TOPICPOS = block * BLOCK_STRIDE + 12 + offset in the block's data
OFFSET_STRIDE = 0x8000  # TOPICOFFSET = block * OFFSET_STRIDE + characters before it in the block
# Literal-only LZ77: a zero flag byte before every eight bytes, so a block of
# 4084 bytes carries exactly 3630 bytes of record data.
LITERALS_PER_FLAG = 8
DATA_PER_BLOCK = 3630

FONT_COMMAND = 0x80
END_OF_PARAGRAPH = bytes([0x82])
TAB = bytes([0x83])
JUMP_COMMAND = 0xE3
LINK_END = bytes([0x89])
END_OF_RECORD = bytes([0xFF])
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


class Record:
    def __init__(self, kind, topic, data1=b"", data2=b""):
        self.kind = kind
        self.topic = topic  # index of the topic it belongs to
        self.data1 = data1  # LinkData1
        self.data2 = data2  # LinkData2
        self.position = 0  # offset in the uncompressed record stream

    @property
    def size(self):
        return RECORD_HEADER.size + len(self.data1) + len(self.data2)


def text_record(topic_index, bits, fields, pieces):
    """pieces alternate: a cp1252 string, then a command, ..., ending with a string."""
    strings = pieces[0::2]
    commands = pieces[1::2]
    data2 = b"".join(s + b"\0" for s in strings)
    # TopicSize and TopicLength: both the text's length with its terminators.
    head = compressed_long(len(data2)) + compressed_unsigned_short(len(data2)) + SKIPPED_BYTES
    data1 = head + PARAGRAPH_BITS.pack(bits=bits) + fields + b"".join(commands) + END_OF_RECORD
    return Record(TEXT_RECORD, topic_index, data1, data2)


def font(number):
    return FONT_CHANGE.pack(command=FONT_COMMAND, descriptor=number)


def paragraph_pieces(spans, base_font, lead=()):
    """lead: pieces that start the paragraph before its spans, such as a bullet."""
    pieces = [b"", *lead]
    for span in spans:
        pieces += [font(BOLD_FONT if span.bold and base_font == BODY_FONT else base_font)]
        if span.link:
            pieces += [b"", JUMP.pack(command=JUMP_COMMAND, context_hash=context_hash(span.link))]
            pieces += [ansi(span.text), LINK_END, b""]
        else:
            pieces += [ansi(span.text)]
    return pieces + [END_OF_PARAGRAPH, b""]


def topic_records(topic_index, topic):
    # The header's data is a placeholder of its final size until the positions are known.
    header = Record(TOPIC_HEADER, topic_index, bytes(TOPIC_HEADER_DATA.size), ansi(topic.title) + b"\0")
    records = [header]
    title = [b"", font(TOPIC_TITLE_FONT), ansi(topic.title), END_OF_PARAGRAPH, b""]
    records.append(text_record(topic_index, 0, b"", title))
    for paragraph in topic.paragraphs:
        bits = SPACE_ABOVE_BIT
        fields = compressed_short(PARAGRAPH_SPACE)
        base_font = SUBHEADING_FONT if paragraph.kind == SUBHEADING else BODY_FONT
        lead = ()
        if paragraph.kind == ITEM:
            # A hanging indent: the bullet, then a tab to the indent where every line starts.
            bits |= LEFT_INDENT_BIT | FIRST_LINE_INDENT_BIT | TAB_STOPS_BIT
            fields += compressed_short(ITEM_INDENT) + compressed_short(-ITEM_INDENT)
            fields += compressed_short(1) + compressed_unsigned_short(ITEM_INDENT)  # one tab stop
            lead = (font(BODY_FONT), BULLET, TAB, b"")
        records.append(text_record(topic_index, bits, fields, paragraph_pieces(paragraph.spans, base_font, lead)))
    return records


def topic_pos(position):
    return (position // DATA_PER_BLOCK) * BLOCK_STRIDE + TOPIC_BLOCK_HEADER.size + position % DATA_PER_BLOCK


def topic_length(record):
    return len(record.data2) if record.kind == TEXT_RECORD else 0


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
        last = number + 1 == len(headers)
        header.data1 = TOPIC_HEADER_DATA.pack(
            topic_size=sum(r.size for r in own),
            browse_previous=offsets[number - 1] if number > 0 else NONE,
            browse_next=NONE if last else offsets[number + 1],
            topic_number=number,
            non_scrolling_region=NONE,
            first_text_record=topic_pos(own[1].position),
            next_topic_header=NONE if last else topic_pos(headers[number + 1].position),
        )


def record_stream(records):
    stream = bytearray()
    for index, record in enumerate(records):
        stream += RECORD_HEADER.pack(
            record_size=record.size,
            data2_size=len(record.data2),
            previous_record=topic_pos(records[index - 1].position) if index > 0 else NONE,
            next_record=topic_pos(records[index + 1].position) if index + 1 < len(records) else NONE,
            data1_end=RECORD_HEADER.size + len(record.data1),
            record_type=record.kind,
        )
        stream += record.data1 + record.data2
    return bytes(stream)


def literal_lz77(data):
    step = LITERALS_PER_FLAG
    return b"".join(b"\0" + data[start:start + step] for start in range(0, len(data), step))


def block_header(records, block):
    """The last record before the block, the first one in it and the topic header that rules it.

    Wine ignores these fields; they are filled for readers that start inside a block."""
    start, end = block * DATA_PER_BLOCK, (block + 1) * DATA_PER_BLOCK
    before = [r for r in records if r.position < start]
    first = next((r for r in records if start <= r.position < end), None)
    reference = first or before[-1]  # a block without a record start continues the one before
    header = [r for r in records if r.kind == TOPIC_HEADER and r.position <= reference.position][-1]
    return TOPIC_BLOCK_HEADER.pack(
        last_record=topic_pos(before[-1].position) if before else NONE,
        first_record=topic_pos(first.position) if first else NONE,
        last_topic_header=topic_pos(header.position),
    )


def topic_file(records):
    stream = record_stream(records)
    blocks = []
    for block in range(-(-len(stream) // DATA_PER_BLOCK)):
        data = literal_lz77(stream[block * DATA_PER_BLOCK:(block + 1) * DATA_PER_BLOCK])
        blocks.append((block_header(records, block) + data).ljust(BLOCK_SIZE, b"\0"))
    return b"".join(blocks)


# ---------------------------------------------------------------------------
# |SYSTEM

SYSTEM_HEADER = Layout(("magic", "H"), ("minor", "H"), ("major", "H"), ("generated", "I"), ("flags", "H"))
SYSTEM_RECORD = Layout(("record_type", "H"), ("data_size", "H"))
CONTENTS_DATA = Layout(("topic_offset", "I"))
# A window definition; only the type, the name and the caption are set.
WINDOW_DEFINITION = Layout(
    ("given", "H"), ("type", "10s"), ("name", "9s"), ("caption", "51s"),
    ("x", "h"), ("y", "h"), ("width", "h"), ("height", "h"), ("maximize", "h"),
    ("background", "4s"), ("non_scrolling_background", "4s"),
)

SYSTEM_MAGIC = 0x036C
HELP_31_MINOR = 21
HELP_MAJOR = 1
LZ77_4K_BLOCKS = 4
TITLE_RECORD = 1
CONTENTS_RECORD = 3
WINDOW_RECORD = 6
WINDOW_TYPE_NAME_CAPTION = 0x0007  # the bits of "given" for type, name and caption
MAX_TITLE = 50  # the caption's room, less its terminator


def system_record(record_type, data):
    return SYSTEM_RECORD.pack(record_type=record_type, data_size=len(data)) + data


def system_file(title, contents_offset):
    header = SYSTEM_HEADER.pack(magic=SYSTEM_MAGIC, minor=HELP_31_MINOR, major=HELP_MAJOR, generated=0,
                                flags=LZ77_4K_BLOCKS)
    # Wine's viewer shows only "Wine Help" as the caption of a help opened through
    # WinHelp() unless the file defines its main window with a caption.
    main_window = WINDOW_DEFINITION.pack(
        given=WINDOW_TYPE_NAME_CAPTION, type=b"primary", name=b"main", caption=ansi(title),
        x=0, y=0, width=0, height=0, maximize=0, background=bytes(4), non_scrolling_background=bytes(4),
    )
    return (
        header
        + system_record(TITLE_RECORD, ansi(title) + b"\0")
        + system_record(CONTENTS_RECORD, CONTENTS_DATA.pack(topic_offset=contents_offset))
        + system_record(WINDOW_RECORD, main_window)
    )


# ---------------------------------------------------------------------------
# The B+ trees: the directory and |CONTEXT

BTREE_HEADER = Layout(
    ("magic", "H"), ("flags", "H"), ("page_size", "H"), ("structure", "16s"), ("must_be_zero", "h"),
    ("page_splits", "h"), ("root_page", "h"), ("must_be_minus_one", "h"), ("total_pages", "h"),
    ("levels", "h"), ("entry_count", "i"),
)
LEAF_HEADER = Layout(("unused_bytes", "H"), ("entry_count", "h"), ("previous_page", "h"), ("next_page", "h"))
DIRECTORY_ENTRY_END = Layout(("file_offset", "I"))  # after the file's name and its terminator
CONTEXT_ENTRY = Layout(("context_hash", "i"), ("topic_offset", "I"))

BTREE_MAGIC = 0x293B
DIRECTORY_FLAGS = 0x0402
CONTEXT_FLAGS = 0x0002
DIRECTORY_PAGE = 0x0400
CONTEXT_PAGE = 0x0800
DIRECTORY_STRUCTURE = b"z4"  # a string key, a long value
CONTEXT_STRUCTURE = b"L4"  # a long key, a long value
NO_PAGE = -1
MAX_TOPICS = (CONTEXT_PAGE - LEAF_HEADER.size) // CONTEXT_ENTRY.size  # |CONTEXT has one page


def btree(flags, page_size, structure, entries):
    """A tree of one leaf page, which is also its root."""
    body = b"".join(entries)
    if LEAF_HEADER.size + len(body) > page_size:
        raise ValueError(f"{len(entries)} entries do not fit in one {page_size}-byte page")
    header = BTREE_HEADER.pack(
        magic=BTREE_MAGIC, flags=flags, page_size=page_size, structure=structure, must_be_zero=0,
        page_splits=0, root_page=0, must_be_minus_one=-1, total_pages=1, levels=1, entry_count=len(entries),
    )
    leaf = LEAF_HEADER.pack(
        unused_bytes=page_size - LEAF_HEADER.size - len(body), entry_count=len(entries),
        previous_page=NO_PAGE, next_page=NO_PAGE,
    ) + body
    return header + leaf.ljust(page_size, b"\0")


def context_file(topics, offsets):
    # The viewer searches the page in signed hash order.
    pairs = sorted((context_hash(t.context), offset) for t, offset in zip(topics, offsets))
    entries = [CONTEXT_ENTRY.pack(context_hash=h, topic_offset=offset) for h, offset in pairs]
    return btree(CONTEXT_FLAGS, CONTEXT_PAGE, CONTEXT_STRUCTURE, entries)


# ---------------------------------------------------------------------------
# The file around them

FILE_HEADER = Layout(("magic", "I"), ("directory_offset", "I"), ("first_free_block", "I"), ("file_size", "I"))
INTERNAL_FILE_HEADER = Layout(("reserved_space", "I"), ("used_space", "I"), ("file_flags", "B"))

FILE_MAGIC = 0x00035F3F
INTERNAL_FILE_FLAGS = 4


def internal_file(content):
    return INTERNAL_FILE_HEADER.pack(
        reserved_space=INTERNAL_FILE_HEADER.size + len(content), used_space=len(content),
        file_flags=INTERNAL_FILE_FLAGS,
    ) + content


def help_file(internal_files):
    """internal_files: {name: content}. The directory comes last, after the files it names."""
    body = bytearray()
    locations = {}
    for name, content in internal_files.items():
        locations[name] = FILE_HEADER.size + len(body)
        body += internal_file(content)
    directory_offset = FILE_HEADER.size + len(body)
    # The viewer stops at the first name that sorts after the one it looks for: byte order.
    entries = [
        name.encode("ascii") + b"\0" + DIRECTORY_ENTRY_END.pack(file_offset=locations[name])
        for name in sorted(locations, key=str.encode)
    ]
    body += internal_file(btree(DIRECTORY_FLAGS, DIRECTORY_PAGE, DIRECTORY_STRUCTURE, entries))
    header = FILE_HEADER.pack(
        magic=FILE_MAGIC, directory_offset=directory_offset, first_free_block=NONE,
        file_size=FILE_HEADER.size + len(body),
    )
    return header + bytes(body)


# ---------------------------------------------------------------------------
# The whole help

def check_limits(source):
    """The file's limits on a help text that helptext.py accepted."""
    if len(source.title) > MAX_TITLE:
        raise SourceError(source.title_line, f"the help title is longer than {MAX_TITLE} characters")
    if len(source.topics) > MAX_TOPICS:
        raise SourceError(source.topics[MAX_TOPICS].line, f"more than {MAX_TOPICS} topics")
    by_hash = {}
    for topic in source.topics:
        h = context_hash(topic.context)
        if h == 0:
            raise SourceError(topic.line, f"context name '{topic.context}' hashes to 0, which the viewer reserves")
        earlier = by_hash.get(h)
        if earlier is not None:
            raise SourceError(
                topic.line, f"contexts '{topic.context}' and '{earlier.context}' (line {earlier.line}) have the same hash"
            )
        by_hash[h] = topic


def build_help(source):
    """The bytes of the help file; raises SourceError where the file's limits are broken."""
    check_limits(source)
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


def main(argv):
    return run_tool("hlpwriter", "Write a WinHelp 3.1 file (.hlp) from Quorvel's help text.", argv, build_help)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
