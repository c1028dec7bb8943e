"""A real library's API reference: nibwell reads the library's own Doxygen comments and writes
the docstrings in the Sphinx style, and Sphinx's autodoc and napoleon build the HTML page of the
module SWIG makes with them, with the example's settings and warnings as errors."""

import importlib.util
import os
import re
import subprocess
import sys
from pathlib import Path

import pytest

from libraries import LIBRARIES
from measurement import build

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "sphinx"))
from reference_html import code_blocks, entries_of, fields, plain  # noqa: E402

PROGRAM = os.environ.get("NIBWELL_PROGRAM", "nibwell")
EXAMPLE_CONF = HERE.parents[1] / "examples" / "docs" / "conf.py"

pytestmark = pytest.mark.skipif(importlib.util.find_spec("sphinx") is None,
                                reason="Sphinx is not installed")


def build_reference(library, directory):
    """The Sphinx run over a project of one page, the module with all its members, and the HTML
    of each entry of that page."""
    built = build(library, PROGRAM, directory, mode="doxygen", style="sphinx")
    source = directory / "docs"
    source.mkdir()
    module = library.module
    (source / "conf.py").write_text(EXAMPLE_CONF.read_text() + f'project = "{module}"\n')
    (source / "index.rst").write_text(
        f"{module}\n{'=' * len(module)}\n\n.. automodule:: {module}\n   :members:\n")
    html = directory / "html"
    environment = dict(os.environ, PYTHONPATH=str(built.directory), PYTHONDONTWRITEBYTECODE="1")
    result = subprocess.run([sys.executable, "-m", "sphinx", "-W", "--keep-going", "-q", "-E",
                             "-b", "html", "-d", directory / "doctrees", source, html],
                            capture_output=True, text=True, check=False, env=environment)
    # With --keep-going, a page is written whatever Sphinx warned of.
    return result, entries_of((html / "index.html").read_text(), module)


@pytest.fixture(scope="module")
def reference(tmp_path_factory):
    """The reference of a library, by its name, built once."""
    references = {}

    def of(name):
        if name not in references:
            library = next(library for library in LIBRARIES if library.name == name)
            references[name] = build_reference(library, tmp_path_factory.mktemp(name))
        return references[name]
    return of


@pytest.mark.parametrize("name", [library.name for library in LIBRARIES])
def test_sphinx_builds_the_reference_without_a_warning(reference, name):
    result, entries = reference(name)
    assert result.stderr.splitlines() == [] and result.returncode == 0, result.stdout
    assert len(entries) > 100


@pytest.mark.parametrize("name, entry, expected", [
    ("jsoncpp", "real_jsoncpp.StyledStreamWriter",
     {"Parameters": "indentation ( str ) – Each level will be indented by this amount extra."}),
    # \throw: napoleon's Raises, the C++ type, then the text.
    ("jsoncpp", "real_jsoncpp.CharReaderBuilder.newCharReader",
     {"Raises": "std::exception – if something goes wrong (e.g. invalid settings)"}),
])
def test_fields(reference, name, entry, expected):
    assert fields(reference(name)[1][entry]) == expected


def test_code_is_a_code_block(reference):
    entry = reference("jsoncpp")[1]["real_jsoncpp.CharReaderBuilder"]
    assert code_blocks(entry) == [
        'using namespace Json;\nCharReaderBuilder builder;\nbuilder["collectComments"] = false;\n'
        "Value value;\nString errs;\n"
        "bool ok = parseFromStream(builder, std::cin, &value, &errs);\n"]


def test_text_that_looks_like_markup_shows_as_written(reference):
    entry = reference("jsoncpp")[1]["real_jsoncpp.CharReaderBuilder.setDefaults"]
    assert "<p>Called by ctor, but you can use this to reset settings_.</p>" in entry


def admonitions(entry, kind):
    """The text of each admonition box of the kind, and the targets of its links."""
    boxes = re.findall(rf'<div class="admonition {kind}">(.*?)</div>', entry, re.S)
    return [(plain(box), re.findall(r'href="#([\w.]+)"', box)) for box in boxes]


@pytest.mark.parametrize("name, entry, kind, expected", [
    ("box2d", "real_box2d.b2World.CreateBody", "warning",
     [("Warning This function is locked during callbacks.", [])]),
    # See Also: names link to their entries; other text is kept as it is.
    ("box2d", "real_box2d.b2CircleShape.ComputeAABB", "seealso",
     [("See also b2Shape.ComputeAABB", ["real_box2d.b2Shape.ComputeAABB"])]),
    ("jsoncpp", "real_jsoncpp.FastWriter", "seealso",
     [("See also Reader , Value", ["real_jsoncpp.Reader", "real_jsoncpp.Value"])]),
    ("jsoncpp", "real_jsoncpp.Reader.parse", "seealso",
     [("See also Json::operator>>(std::istream&, Json::Value&).", [])]),
])
def test_admonitions(reference, name, entry, kind, expected):
    assert admonitions(reference(name)[1][entry], kind) == expected
