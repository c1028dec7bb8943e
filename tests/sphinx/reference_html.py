"""What an API reference's HTML page, as Sphinx's autodoc and napoleon build it, shows for each
documented object: its entry, the rows of its field list, its code blocks and signatures."""

import html
import re


def plain(fragment):
    """The text of an HTML fragment, its white space collapsed."""
    return " ".join(html.unescape(re.sub(r"<[^>]+>", " ", fragment)).split())


def entries_of(page, module):
    """The HTML of each documented object of `module`, by its full name, up to the next object's
    entry."""
    ids = list(re.finditer(rf'<dt class="sig sig-object py" id="({module}\.[\w.]+)">', page))
    return {m.group(1): page[m.start():ids[i + 1].start() if i + 1 < len(ids) else len(page)]
            for i, m in enumerate(ids)}


def fields(entry):
    """The field list's rows: name to text."""
    rows = re.findall(r'<dt class="field-\w+">(.*?)</dt>\s*<dd class="field-\w+">(.*?)</dd>',
                      entry, re.S)
    return {plain(name).rstrip(":").strip(): plain(value) for name, value in rows}


def code_blocks(entry):
    """The code of each highlighted block, exactly."""
    return [html.unescape(re.sub(r"<[^>]+>", "", block))
            for block in re.findall(r'<div class="highlight"><pre>(.*?)</pre>', entry, re.S)]


def signatures(entry):
    return [plain(re.sub(r'<a class="headerlink".*?</a>', "", sig))
            for sig in re.findall(r'<dt class="sig sig-object py"[^>]*>(.*?)</dt>', entry, re.S)]
