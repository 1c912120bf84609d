#!/usr/bin/env python3
"""Writes Quorvel's help text as one HTML page (qvl.html), for systems
without a WinHelp viewer. It holds what the help file holds, topic by topic
in the same order, each paragraph and link as there.

Usage: helphtml.py SOURCE OUTPUT

The help text is described in helptext.py, which reads it. Each topic is a
section whose id is its context name; links lead to those ids. A source that
breaks a rule is rejected with "helphtml: FILE:LINE: message" on standard
error and exit status 1; the output file is then left untouched.
"""

import sys
from html import escape

from helptext import ITEM, SUBHEADING, run_tool

# Bold labels keep their double spaces, as the program shows them.
STYLE = """\
body { font-family: Arial, Helvetica, sans-serif; font-size: 11pt; max-width: 44em; margin: 1em auto; padding: 0 1em; }
h1 { color: navy; font-size: 14pt; }
h2 { font-size: 11pt; margin-bottom: 0.2em; }
strong { white-space: pre-wrap; }
section { border-bottom: 1px solid silver; padding-bottom: 1em; }
"""


def inline_html(spans):
    parts = []
    for span in spans:
        text = escape(span.text, quote=False)
        if span.link:
            text = f'<a href="#{span.link}">{text}</a>'
        if span.bold:
            text = f"<strong>{text}</strong>"
        parts.append(text)
    return "".join(parts)


def topic_html(topic):
    lines = [f'<section id="{topic.context}">', f"<h1>{escape(topic.title, quote=False)}</h1>"]
    in_list = False
    for paragraph in topic.paragraphs:
        if paragraph.kind == ITEM and not in_list:
            lines.append("<ul>")
        elif paragraph.kind != ITEM and in_list:
            lines.append("</ul>")
        in_list = paragraph.kind == ITEM
        tag = {ITEM: "li", SUBHEADING: "h2"}.get(paragraph.kind, "p")
        lines.append(f"<{tag}>{inline_html(paragraph.spans)}</{tag}>")
    if in_list:
        lines.append("</ul>")
    lines.append("</section>")
    return lines


def build_page(source):
    """The bytes of the page, UTF-8."""
    lines = [
        "<!DOCTYPE html>",
        '<html lang="en">',
        "<head>",
        '<meta charset="utf-8">',
        # Phones lay the page out at their own width and at its own size,
        # rather than at 980 pixels, shrunk.
        '<meta name="viewport" content="width=device-width, initial-scale=1">',
        f"<title>{escape(source.title, quote=False)}</title>",
        "<style>",
        STYLE.rstrip("\n"),
        "</style>",
        "</head>",
        "<body>",
    ]
    for topic in source.topics:
        lines += topic_html(topic)
    lines += ["</body>", "</html>"]
    return ("\n".join(lines) + "\n").encode("utf-8")


def main(argv):
    return run_tool("helphtml", "Write Quorvel's help text as one HTML page.", argv, build_page)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
