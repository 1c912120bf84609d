"""A reader of WinHelp 3.1 files for the tests, written apart from the writer.

It follows the file as the help viewer does: the header, the directory, each
internal file through its FILEHEADER, and the topic records along their chain
of next-record links. It checks nothing itself; the tests look at what it found.
"""

import struct
from dataclasses import dataclass, field

TOPIC_BLOCK = 4096
TOPIC_BLOCK_HEADER = 12
TOPICPOS_BLOCK = 0x4000
TOPICOFFSET_BLOCK = 0x8000
NO_LINK = 0xFFFFFFFF

LINK_COMMANDS = {0xE2, 0xE3, 0xE6, 0xE7}


@dataclass
class InternalFile:
    offset: int
    reserved: int
    used: int
    content: bytes


@dataclass
class Run:
    text: str
    font: int
    link: int = None  # context hash when the run is a hotlink


@dataclass
class Paragraph:
    runs: list = field(default_factory=list)
    bits: int = 0
    fields: dict = field(default_factory=dict)

    @property
    def text(self):
        return "".join(run.text for run in self.runs)


@dataclass
class Topic:
    position: int  # TOPICPOS of its header
    offset: int  # TOPICOFFSET as the viewer counts it
    title: str
    paragraphs: list = field(default_factory=list)


@dataclass
class HelpFile:
    magic: int
    directory_offset: int
    first_free: int
    total_size: int
    directory_names: list  # in page order
    files: dict  # name -> InternalFile
    system: dict
    fonts: list
    contexts: list  # (hash, TOPICOFFSET) in page order
    topics: list
    straddling_records: int  # records that begin in one block and end in another


def read_help(data):
    magic, directory_offset, first_free, total_size = struct.unpack_from("<4I", data, 0)
    directory = read_internal_file(data, directory_offset)
    entries = read_btree(directory.content, read_directory_entry)
    files = {name: read_internal_file(data, offset) for name, offset in entries}
    system = read_system(files["|SYSTEM"].content)
    topics, straddling = read_topics(files["|TOPIC"].content, system["flags"])
    return HelpFile(
        magic=magic,
        directory_offset=directory_offset,
        first_free=first_free,
        total_size=total_size,
        directory_names=[name for name, _ in entries],
        files=files,
        system=system,
        fonts=read_fonts(files["|FONT"].content),
        contexts=read_btree(files["|CONTEXT"].content, read_context_entry),
        topics=topics,
        straddling_records=straddling,
    )


def read_internal_file(data, offset):
    reserved, used, _flags = struct.unpack_from("<IIB", data, offset)
    return InternalFile(offset, reserved, used, data[offset + 9:offset + 9 + used])


def read_btree(content, read_entry):
    magic, _flags, page_size = struct.unpack_from("<3H", content, 0)
    root, _, _, levels = struct.unpack_from("<4h", content, 26)
    if magic != 0x293B or levels != 1:
        raise ValueError(f"not a one-level B+ tree (magic {magic:#x}, {levels} levels)")
    page = 38 + root * page_size
    _free, count, _previous, _next = struct.unpack_from("<Hhhh", content, page)
    entries, position = [], page + 8
    for _ in range(count):
        entry, position = read_entry(content, position)
        entries.append(entry)
    return entries


def read_directory_entry(content, position):
    end = content.index(b"\0", position)
    (offset,) = struct.unpack_from("<I", content, end + 1)
    return (content[position:end].decode("ascii"), offset), end + 5


def read_context_entry(content, position):
    return struct.unpack_from("<iI", content, position), position + 8


def read_system(content):
    magic, minor, major, created, flags = struct.unpack_from("<3HIH", content, 0)
    records, position = {}, 12
    while position + 4 <= len(content):
        kind, size = struct.unpack_from("<2H", content, position)
        records[kind] = content[position + 4:position + 4 + size]
        position += 4 + size
    return {"magic": magic, "minor": minor, "major": major, "created": created, "flags": flags, "records": records}


def read_fonts(content):
    faces, count, face_offset, descriptor_offset = struct.unpack_from("<4H", content, 0)
    slot = (descriptor_offset - face_offset) // faces
    names = [content[face_offset + i * slot:face_offset + (i + 1) * slot].split(b"\0")[0].decode() for i in range(faces)]
    fonts = []
    for i in range(count):
        attributes, size, family, face = struct.unpack_from("<BBBH", content, descriptor_offset + i * 11)
        colour = tuple(content[descriptor_offset + i * 11 + 5:descriptor_offset + i * 11 + 8])
        fonts.append({"attributes": attributes, "size": size, "family": family, "face": names[face], "colour": colour})
    return fonts


def decompress_lz77(data):
    out = bytearray()
    position = 0
    while position < len(data):
        flags = data[position]
        position += 1
        for bit in range(8):
            if position >= len(data):
                break
            if flags & (1 << bit):
                (word,) = struct.unpack_from("<H", data, position)
                position += 2
                start = len(out) - ((word & 0x0FFF) + 1)
                for k in range((word >> 12) + 3):
                    out.append(out[start + k])
            else:
                out.append(data[position])
                position += 1
    return bytes(out)


def read_topics(content, system_flags):
    """Walks the record chain from TOPICPOS 12, counting TOPICOFFSETs as the viewer does."""
    compressed = system_flags in (4, 8)
    blocks = []
    for start in range(0, len(content), TOPIC_BLOCK):
        data = content[start + TOPIC_BLOCK_HEADER:start + TOPIC_BLOCK]
        blocks.append(decompress_lz77(data) if compressed else data)
    block_starts = [sum(len(b) for b in blocks[:i]) for i in range(len(blocks))]
    stream = b"".join(blocks)

    def locate(topicpos):
        return block_starts[topicpos // TOPICPOS_BLOCK] + topicpos % TOPICPOS_BLOCK - TOPIC_BLOCK_HEADER

    topics, straddling = [], 0
    block, count = 0, 0
    topicpos = TOPIC_BLOCK_HEADER
    while topicpos != NO_LINK:
        at = locate(topicpos)
        size, length2, _previous, following, length1, kind = struct.unpack_from("<5IB", stream, at)
        ld1 = stream[at + 21:at + length1]
        ld2 = stream[at + length1:at + size]
        end_block = max(i for i, s in enumerate(block_starts) if s <= at + size - 1)
        straddling += end_block != topicpos // TOPICPOS_BLOCK
        if topicpos // TOPICPOS_BLOCK != block:
            block, count = topicpos // TOPICPOS_BLOCK, 0
        if kind == 0x02:
            title = ld2.split(b"\0")[0].decode("cp1252")
            topics.append(Topic(topicpos, block * TOPICOFFSET_BLOCK + count, title))
        elif kind == 0x20:
            paragraphs, topic_length = read_text_record(ld1, ld2)
            topics[-1].paragraphs += paragraphs
            count += topic_length
        topicpos = following
    return topics, straddling


class Cursor:
    def __init__(self, data):
        self.data = data
        self.position = 0

    def byte(self):
        self.position += 1
        return self.data[self.position - 1]

    def unpack(self, form):
        values = struct.unpack_from(form, self.data, self.position)
        self.position += struct.calcsize(form)
        return values[0] if len(values) == 1 else values

    def compressed_unsigned_short(self):
        if self.data[self.position] & 1:
            return self.unpack("<H") >> 1
        return self.byte() >> 1

    def compressed_short(self):
        if self.data[self.position] & 1:
            return (self.unpack("<H") >> 1) - 0x4000
        return (self.byte() >> 1) - 0x40

    def compressed_long(self):
        if self.data[self.position] & 1:
            return (self.unpack("<I") >> 1) - 0x40000000
        return (self.unpack("<H") >> 1) - 0x4000


def read_text_record(ld1, ld2):
    """The paragraphs of one text record and the TopicLength it declares."""
    cursor = Cursor(ld1)
    cursor.compressed_long()  # TopicSize
    topic_length = cursor.compressed_unsigned_short()
    cursor.position += 4
    bits = cursor.unpack("<H")
    fields = {}
    if bits & 0x0001:
        fields["unknown"] = cursor.compressed_long()
    for bit, name in ((0x0002, "space_above"), (0x0004, "space_below"), (0x0008, "line_spacing"),
                      (0x0010, "left_indent"), (0x0020, "right_indent"), (0x0040, "first_line_indent")):
        if bits & bit:
            fields[name] = cursor.compressed_short()
    if bits & 0x0100:
        fields["border"] = cursor.unpack("<Bh")
    if bits & 0x0200:
        stops = []
        for _ in range(cursor.compressed_short()):
            stop = cursor.compressed_unsigned_short()
            if stop & 0x4000:
                cursor.compressed_unsigned_short()
            stops.append(stop & 0x3FFF)
        fields["tab_stops"] = stops

    strings = ld2.split(b"\0")
    paragraphs = []
    current = Paragraph(bits=bits, fields=fields)
    font, link = 0, None
    for string in strings:
        if string:
            current.runs.append(Run(string.decode("cp1252"), font, link))
        command = cursor.byte()
        if command == 0xFF:
            break
        if command == 0x80:
            font = cursor.unpack("<H")
        elif command == 0x82:
            paragraphs.append(current)
            current = Paragraph(bits=bits, fields=fields)
        elif command == 0x83:
            current.runs.append(Run("\t", font, link))
        elif command == 0x81:
            current.runs.append(Run("\n", font, link))
        elif command in LINK_COMMANDS:
            link = cursor.unpack("<i")
        elif command == 0x89:
            link = None
        else:
            raise ValueError(f"unknown command {command:#x}")
    return paragraphs, topic_length
