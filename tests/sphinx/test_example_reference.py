"""The example's API reference, as Sphinx's autodoc and napoleon built it from the module whose
docstrings nibwell wrote with --style sphinx (built with warnings as errors before this runs)."""

import os
import re
from pathlib import Path

import pytest

from reference_html import code_blocks, entries_of, fields, plain, signatures

PAGE = Path(os.environ.get("NIBWELL_REFERENCE_HTML", "index.html"))


@pytest.fixture(scope="module")
def entries():
    return entries_of(PAGE.read_text(), "geometry")


@pytest.mark.parametrize("name, expected", [
    ("geometry.distance", {
        "Parameters": "dx ( float ) – difference of the x coordinates "
                      "dy ( float ) – difference of the y coordinates",
        "Returns": "The distance, never negative.",
        "Return type": "float"}),
    ("geometry.quoted", {
        "Parameters": "path ( str ) – the path to quote",
        "Returns": "The path, quoted.",
        "Return type": "str"}),
    ("geometry.Rectangle", {"Parameters": "width ( float ) – the width height ( float ) – the height"}),
    ("geometry.Rectangle.area", {"Returns": "Width times height.", "Return type": "float"}),
])
def test_parameter_and_return_fields(entries, name, expected):
    assert fields(entries[name]) == expected


@pytest.mark.parametrize("name, code", [
    ("geometry.distance",
     'import geometry\nprint("distance:\\t", geometry.distance(3.0, 4.0))\n'),
    ("geometry.Rectangle",
     "r = geometry.Rectangle(2.0, 3.0)\nr.scale(2.0)\nprint(r.area())  # 24.0\n"),
])
def test_each_example_is_a_code_block(entries, name, code):
    assert code_blocks(entries[name]) == [code]
    assert '<p class="rubric">Example</p>' in entries[name]


def test_description_starts_the_entry_without_a_heading(entries):
    body = entries["geometry.distance"].split("<dd>", 1)[1]
    assert body.startswith("<p>Distance between two points.\nUses the “Euclidean” metric.</p>")
    assert all("Description" not in entry for entry in entries.values())


def test_note_is_a_note_box(entries):
    note = re.search(r'<div class="admonition note">(.*?)</div>', entries["geometry.quoted"], re.S)
    assert note and plain(note.group(1)) == "Note Write \\ for one backslash, as in a C string."


def test_backslashes_of_the_comment_reach_the_page(entries):
    body = entries["geometry.quoted"].split("<dd>", 1)[1]
    assert body.startswith("<p>Puts a path such as C:\\shapes\\ between “double quotes”.</p>")


def test_overloads_have_one_signature_each_and_their_own_fields(entries):
    scale = entries["geometry.Rectangle.scale"]
    assert signatures(scale) == ["scale ( factor ) → None", "scale ( x , y ) → None"]
    parameters = re.findall(r'<dt class="field-\w+">Parameters.*?</dd>', scale, re.S)
    assert [plain(p) for p in parameters] == [
        "Parameters : factor ( float ) – the factor",
        "Parameters : x ( float ) – the factor of the width y ( float ) – the factor of the height"]
    assert "<p>Version 1</p>" in scale and "<p>Version 2</p>" in scale
