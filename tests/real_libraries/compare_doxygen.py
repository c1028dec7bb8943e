"""Compares nibwell's Doxygen dialect with `swig -doxygen` on the real libraries' own, unmodified
headers: per library, the items with a Doxygen comment, the items SWIG wraps, the items whose
help() shows the comment's text with each, every item nibwell loses with its cause, and five
items side by side as help() prints them.

Usage: compare_doxygen.py [NIBWELL_PROGRAM]   (default: $NIBWELL_PROGRAM, else build/dev/cli/nibwell)
"""

import os
import re
import sys
import tempfile
from pathlib import Path

from libraries import LIBRARIES
from measurement import build, first_line, item_name, measure, python_object, shows_text

DEFAULT_PROGRAM = Path(__file__).resolve().parents[2] / "build" / "dev" / "cli" / "nibwell"
SIDE_BY_SIDE = 5
def targets_of(interface_text):
    """The targets of the directives nibwell wrote."""
    return set(re.findall(r'%feature\("docstring"\)\n(.+)', interface_text))


def cause(item, built, targets):
    """Why nibwell's docstring of a wrapped item lacks the comment's text."""
    qualified = "::".join((*item.scope, item.name))
    written = any(target == qualified or target.endswith("::" + qualified) for target in targets)
    near = [f"-W{name} at line {line}" for header, line, name, _ in built.nibwell_warnings
            if header == item.header and item.line - 40 <= line <= item.line]
    if not written:
        return "no directive for it" + (f" ({'; '.join(near)})" if near else "")
    return "a directive, but the text differs" + (f" ({'; '.join(near)})" if near else "")


def side_by_side(item, nibwell_doc, swig_doc):
    width = 60
    left = (nibwell_doc or "(none)").expandtabs().splitlines()
    right = (swig_doc or "(none)").expandtabs().splitlines()
    lines = [f"--- {item.header}:{item.line} {item_name(item)}",
             f"{'nibwell --comments doxygen':{width}} | swig -doxygen"]
    for index in range(max(len(left), len(right))):
        a = left[index] if index < len(left) else ""
        b = right[index] if index < len(right) else ""
        lines.append(f"{a[:width]:{width}} | {b}")
    return "\n".join(lines)


def docstrings(built):
    """The docstring help() shows for each wrapped item, by the item's place in the list."""
    shown = {}
    for index, item in enumerate(built.items):
        target = python_object(built.module, item)
        if target is not None:
            shown[index] = target.__doc__
    return shown


def built_apart(library, program, directory, mode):
    """A build, measured and read before the next one replaces its module."""
    built = build(library, program, directory, mode=mode)
    return measure(built, shows_text), docstrings(built), built


def compare(library, program, directory):
    ours, nibwell_docs, nibwell = built_apart(library, program, directory / "nibwell", "doxygen")
    _, swig_docs, _ = built_apart(library, program, directory / "swig", "swig-doxygen")
    items = nibwell.items

    def shown_by(docs):
        return [index for index in docs if shows_text(docs[index], items[index].words)]

    lines = [f"== {library.name}",
             f"items with a Doxygen comment: {ours.documented}",
             f"items SWIG wraps:             {ours.wrapped}",
             f"help() shows the comment:     nibwell {len(shown_by(nibwell_docs))}, "
             f"swig -doxygen {len(shown_by(swig_docs))}"]
    targets = targets_of((directory / "nibwell" / "docstrings.i").read_text())
    losses = [index for index in nibwell_docs if index not in shown_by(nibwell_docs)]
    lines.append(f"nibwell losses among wrapped items: {len(losses)}")
    for index in losses:
        item = items[index]
        lines.append(f"  {item.header}:{item.line} {item.kind} {item_name(item)}: expected "
                     f"{item.words!r}, shows {first_line(nibwell_docs[index])[:40]!r}; "
                     f"{cause(item, nibwell, targets)}")
    swig_only = [index for index in shown_by(swig_docs) if index in losses]
    lines.append(f"items swig -doxygen shows and nibwell does not: {len(swig_only)}")
    for index in swig_only:
        lines.append(f"  {items[index].header}:{items[index].line} {item_name(items[index])}")
    shown = shown_by(nibwell_docs)
    # A class, then functions with parameters, spread over the headers.
    picks = [index for index in shown if items[index].kind == "class"][:1]
    functions = [index for index in shown
                 if items[index].kind == "function" and items[index].arity > 0]
    step = max(1, len(functions) // (SIDE_BY_SIDE - 1))
    picks += functions[::step][:SIDE_BY_SIDE - len(picks)]
    for index in picks:
        lines.append(side_by_side(items[index], nibwell_docs[index], swig_docs.get(index)))
    return "\n".join(lines)


def main(arguments):
    program = arguments[0] if arguments else os.environ.get("NIBWELL_PROGRAM", DEFAULT_PROGRAM)
    with tempfile.TemporaryDirectory() as directory:
        for library in LIBRARIES:
            print(compare(library, program, Path(directory) / library.name))


if __name__ == "__main__":
    main(sys.argv[1:])
