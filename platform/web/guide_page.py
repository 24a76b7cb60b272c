#!/usr/bin/python3
"""A Markdown document of docs/ (the teachers' guide) as a web page of the browser
edition's site: UTF-8 whatever the server says, in the document's language, headings
with the anchors its links name, pictures where the Markdown has them.

    guide_page.py INPUT.md OUTPUT.html LANGUAGE"""

import html
import sys

import markdown
from markdown.extensions.toc import TocExtension, slugify_unicode

STYLE = """body { font-family: "DejaVu Sans", Verdana, sans-serif; max-width: 52em; margin: 1em auto;
  padding: 0 1em; line-height: 1.45; color: #111; }
img { max-width: 100%; border: 1px solid #999; }
table { border-collapse: collapse; }
th, td { border: 1px solid #999; padding: 0.2em 0.5em; vertical-align: top; }
code, pre { font-family: "DejaVu Sans Mono", monospace; }
pre { background: #f3f3f3; padding: 0.5em; overflow-x: auto; }"""


def main(source, target, language):
    with open(source, encoding="utf-8") as f:
        text = f.read()
    title = next((line[2:].strip() for line in text.splitlines() if line.startswith("# ")), "")
    body = markdown.markdown(text, extensions=["tables", "sane_lists", TocExtension(slugify=slugify_unicode, toc_depth="2-6")])
    with open(target, "w", encoding="utf-8") as f:
        f.write(f"""<!DOCTYPE html>
<html lang="{html.escape(language)}">
<head>
<meta charset="utf-8">
<title>{html.escape(title)}</title>
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>
{STYLE}
</style>
</head>
<body>
{body}
</body>
</html>
""")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
