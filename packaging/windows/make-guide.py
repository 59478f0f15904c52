#!/usr/bin/python3
"""The user's guide as HTML pages for the Windows installation, which has no Markdown viewer.

    make-guide.py DOCS_DIR OUT_DIR

Turns DOCS_DIR/uputstvo.md into OUT_DIR/uputstvo.html, a complete page with its own small
stylesheet, and copies the pictures it shows into OUT_DIR (screenshots/...). Other guides of
DOCS_DIR that a page links to (command-line.md) are turned into pages beside it the same way,
and the links point to those pages. Then every written page is read back: it must be
well-formed, and every picture, page and heading it links to must exist; otherwise the script
names the broken link and exits with status 1, so a broken guide never reaches the installer.

Needs python3-markdown (Debian's), hence the interpreter path above.
"""

import html
import html.parser
import posixpath
import shutil
import sys
import urllib.parse
from pathlib import Path

try:
    import markdown
    from markdown.extensions.toc import slugify_unicode
    from markdown.treeprocessors import Treeprocessor
except ImportError:
    sys.exit("make-guide.py: the Markdown library is missing (apt-get install python3-markdown)")

FIRST_PAGE = "uputstvo.md"

STYLE = """
body { font-family: "Segoe UI", "Noto Sans", Arial, sans-serif; font-size: 16px; line-height: 1.5;
       color: #1f2328; background: #fff; max-width: 52em; margin: 0 auto; padding: 1em 1.5em 3em; }
h1, h2, h3 { line-height: 1.25; color: #20384f; }
h1 { border-bottom: 2px solid #3a5a7a; padding-bottom: .3em; }
h2 { border-bottom: 1px solid #d0d7de; padding-bottom: .2em; margin-top: 2em; }
a { color: #0b5cad; }
img { max-width: 100%; height: auto; border: 1px solid #d0d7de; }
table { border-collapse: collapse; margin: 1em 0; display: block; overflow-x: auto; }
th, td { border: 1px solid #aab4be; padding: .3em .6em; vertical-align: top; text-align: left; }
th { background: #eef2f6; }
code { font-family: Consolas, "DejaVu Sans Mono", monospace; font-size: 90%;
       background: #f3f5f7; padding: .1em .3em; border-radius: 3px; }
pre { background: #f3f5f7; padding: .8em 1em; overflow-x: auto; border-radius: 4px; }
pre code { padding: 0; background: none; }
"""

PAGE = """<!DOCTYPE html>
<html lang="{lang}">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
<style>{style}</style>
</head>
<body>
{body}
</body>
</html>
"""


class Fail(Exception):
    pass


def is_local(url):
    parts = urllib.parse.urlsplit(url)
    return not parts.scheme and not parts.netloc and not url.startswith("/")


class LinkRewriter(Treeprocessor):
    """Points links to other guides at their pages, and notes the pictures and guides used."""

    def __init__(self, md, page):
        super().__init__(md)
        self.page = page

    def run(self, root):
        for element in root.iter():
            if element.tag == "img" and is_local(element.get("src", "")):
                self.page.pictures.append(urllib.parse.unquote(element.get("src")))
            elif element.tag == "a" and is_local(element.get("href", "")):
                href = element.get("href")
                path, _, fragment = href.partition("#")
                if path.endswith(".md"):
                    target = urllib.parse.unquote(path)
                    self.page.linked_guides.append(target)
                    element.set("href", path[:-3] + ".html" + ("#" + fragment if fragment else ""))
            elif element.tag == "h1" and self.page.title is None:
                self.page.title = "".join(element.itertext()).strip()


class Page:
    def __init__(self, name):
        self.name = name  # relative to DOCS_DIR, e.g. "uputstvo.md"
        self.title = None
        self.pictures = []
        self.linked_guides = []


def convert(docs, out, page):
    source = (docs / page.name).read_text(encoding="utf-8")
    md = markdown.Markdown(
        extensions=["tables", "fenced_code", "sane_lists", "toc"],
        extension_configs={"toc": {"slugify": slugify_unicode}},
        output_format="html",
    )
    md.treeprocessors.register(LinkRewriter(md, page), "izvestai-links", 0)
    body = md.convert(source)
    if not page.title:
        raise Fail(f"{page.name}: no heading to take the page's title from")
    # The Macedonian guide is in Macedonian; the guides it links to are in English.
    lang = "mk" if page.name == FIRST_PAGE else "en"
    target = out / (page.name[:-3] + ".html")
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(PAGE.format(lang=lang, title=html.escape(page.title), style=STYLE, body=body),
                      encoding="utf-8")
    return target


def inside(base, relative):
    """The file `relative` names from a page in `base`, or None when it leads out of base."""
    normal = posixpath.normpath(relative)
    if normal.startswith("../") or normal == ".." or posixpath.isabs(normal):
        return None
    return base / normal


class PageCheck(html.parser.HTMLParser):
    """Reads a written page back: nesting of elements, ids, and every link and picture."""

    VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
            "track", "wbr"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.problems = []
        self.ids = set()
        self.links = []  # (attribute, value)

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        if tag == "img":
            self.links.append(("src", attrs.get("src") or ""))
        if tag == "a" and "href" in attrs:
            self.links.append(("href", attrs["href"]))
        if tag not in self.VOID:
            self.open.append((tag, self.getpos()[0]))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in self.VOID:
            self.open.pop()

    def handle_endtag(self, tag):
        if tag not in (open_tag for open_tag, _ in self.open):
            self.problems.append(f"line {self.getpos()[0]}: </{tag}> closes nothing")
            return
        while self.open[-1][0] != tag:
            unclosed, line = self.open.pop()
            self.problems.append(f"line {line}: <{unclosed}> not closed before </{tag}>")
        self.open.pop()

    def close(self):
        super().close()
        self.problems += [f"line {line}: <{tag}> never closed" for tag, line in self.open]


def check(out, written):
    checks = {}
    for target in written:
        parser = PageCheck()
        parser.feed(target.read_text(encoding="utf-8"))
        parser.close()
        checks[target] = parser
    problems = []
    for target, parser in checks.items():
        name = target.relative_to(out)
        problems += [f"{name}: {p}" for p in parser.problems]
        for attribute, url in parser.links:
            if not is_local(url):
                continue
            path, _, fragment = url.partition("#")
            fragment = urllib.parse.unquote(fragment)
            linked = target if not path else inside(target.parent, urllib.parse.unquote(path))
            if linked is None or not linked.is_file():
                problems.append(f"{name}: {attribute}=\"{url}\": no such file in {out}")
            elif fragment and linked in checks and fragment not in checks[linked].ids:
                problems.append(f"{name}: {attribute}=\"{url}\": no heading with that anchor")
    if problems:
        raise Fail("broken guide:\n  " + "\n  ".join(problems))


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} DOCS_DIR OUT_DIR", file=sys.stderr)
        return 2
    docs, out = Path(argv[1]), Path(argv[2])
    if not (docs / FIRST_PAGE).is_file():
        print(f"make-guide.py: {docs / FIRST_PAGE}: no such file", file=sys.stderr)
        return 1
    try:
        pending, done, written = [FIRST_PAGE], set(), []
        while pending:
            name = pending.pop(0)
            if name in done:
                continue
            done.add(name)
            page = Page(name)
            written.append(convert(docs, out, page))
            page_dir = posixpath.dirname(name)
            for picture in page.pictures:
                source = inside(docs, posixpath.join(page_dir, picture))
                if source is None or not source.is_file():
                    raise Fail(f"{name}: picture {picture} is not in {docs}")
                copy = out / source.relative_to(docs)
                copy.parent.mkdir(parents=True, exist_ok=True)
                shutil.copyfile(source, copy)
            for guide in page.linked_guides:
                relative = posixpath.normpath(posixpath.join(page_dir, guide))
                if inside(docs, relative) is None or not (docs / relative).is_file():
                    raise Fail(f"{name}: linked guide {guide} is not in {docs}")
                pending.append(relative)
        check(out, written)
    except Fail as fault:
        print(f"make-guide.py: {fault}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
