"""The documentation set: from a header to the interface file, and what the set shows."""

from pathlib import Path

import pytest

import nibwell
from conftest import DATA_DIR, EXPECTED, FUNCTION_TYPES, HEADER, PARAMETER_TYPES


def test_set_writes_the_expected_interface_file(shapes, expected_text, tmp_path):
    output = tmp_path / "shapes.i"
    shapes.writeSwigDocString(output)
    assert output.read_bytes() == EXPECTED.read_bytes()
    assert shapes.swigDocString() == expected_text

    # The write appends, so a second set's text follows the first.
    shapes.writeSwigDocString(str(output))
    assert output.read_bytes() == EXPECTED.read_bytes() * 2


def test_paths_as_str_bytes_and_pathlike_read_the_same_set(shapes):
    for header, directory in [(str(HEADER), str(DATA_DIR)),
                              (bytes(HEADER), bytes(DATA_DIR)),
                              (Path(HEADER), Path(DATA_DIR))]:
        assert nibwell.Nibwell(header, directory, FUNCTION_TYPES, PARAMETER_TYPES) == shapes


def test_set_accessors(shapes):
    assert [f.name() for f in shapes.functions()] == ["circleArea", "libraryVersion"]
    assert [c.name() for c in shapes.classes()] == ["Shape"]
    assert shapes.exampleDirectory() == str(DATA_DIR)
    assert shapes.functionCppPyTypes() == FUNCTION_TYPES
    assert shapes.parameterCppPyTypes() == PARAMETER_TYPES
    # Records are values: changing a returned copy leaves the set as it was.
    shapes.functions()[0].generateSwigDocString()
    assert shapes.functions()[0].swigDocString() == ""


def test_sets_compare_field_by_field(shapes):
    same = nibwell.Nibwell(HEADER, DATA_DIR, dict(FUNCTION_TYPES), dict(PARAMETER_TYPES))
    assert same == shapes and not same != shapes
    assert nibwell.Nibwell(HEADER, "elsewhere", FUNCTION_TYPES, PARAMETER_TYPES) != shapes
    same.parameterCppPyTypes()["int"] = "int"
    assert same != shapes
    assert nibwell.Nibwell() == nibwell.Nibwell()
    assert (shapes == "shapes") is False


def test_missing_tables_are_empty(tmp_path):
    empty = nibwell.Nibwell(HEADER)
    assert dict(empty.functionCppPyTypes()) == {} and empty.exampleDirectory() == ""
    # Without the tables, the Python types are the C++ ones.
    assert empty.functions()[0].pySignature() == "circleArea(radius)->double"


def test_repr_is_short_and_names_the_object(shapes):
    function = shapes.functions()[0]
    assert repr(function) == "<NibwellFunction 'double circleArea(double radius)'>"
    assert repr(shapes.classes()[0]) == "<NibwellClass 'Shape': 2 methods, 2 overloaded>"
    for value in [shapes, function.description(), function.parameters()[0],
                  function.returnInfo(), shapes.functions()[1].pythonExamples()[0],
                  nibwell.NibwellNote(), nibwell.InputStream("x")]:
        text = repr(value)
        assert text.startswith("<" + type(value).__name__) and len(text) < 120


def test_diagnostics_are_appended_to_a_given_list(tmp_path):
    header = tmp_path / "warned.h"
    header.write_text("/*!\n * @function{f} @type{int}\n * @param x the x\n */\nint f(int x);\n")
    earlier = nibwell.NibwellDiagnostic()
    found = [earlier]
    documented = nibwell.Nibwell(header, "", {"int": "int"}, None, found)
    assert found[0] is earlier
    assert [(d.file, d.line, d.column, d.name) for d in found[1:]] == [
        (str(header), 3, 4, "missing-type")]
    assert found[1].name in nibwell.nibwellDiagnosticNames()
    # Asking for diagnostics does not change the set.
    assert documented == nibwell.Nibwell(header, "", {"int": "int"})
    with pytest.raises(TypeError):
        nibwell.Nibwell(header, diagnostics=())


def test_diagnostics_carry_their_span_and_notes(tmp_path):
    header = tmp_path / "noted.h"
    header.write_text("/*!\n * @function{f}\n * @param widht the width\n * @type{int}\n */\n"
                      "void f(int width);\n")
    found = []
    nibwell.Nibwell(header, "", None, None, found)
    misspelt = next(d for d in found if "'widht'" in d.message)
    assert (misspelt.line, misspelt.column, misspelt.endColumn) == (3, 4, 16)
    suggestion, declaration = misspelt.notes
    assert (suggestion.line, suggestion.column, suggestion.endColumn, suggestion.message,
            suggestion.replacement) == (3, 11, 16, "did you mean 'width'?", "width")
    assert (declaration.line, declaration.column, declaration.message,
            declaration.replacement) == (6, 6, "'f' is declared here", "")
    # The span and the notes add detail: the warning is the same without them.
    assert misspelt == nibwell.NibwellDiagnostic(misspelt.file, 3, 4, misspelt.name,
                                                 misspelt.message)
    misspelt.notes = [suggestion]
    assert misspelt.notes == [suggestion] and repr(suggestion).startswith(
        "<NibwellDiagnosticNote 3:11")


def test_records_know_their_namespace_and_class_notes(tmp_path):
    header = tmp_path / "ns.h"
    header.write_text("namespace acme::geo {\n/*!\n * @class Shape\n * @note Immutable.\n */\n"
                      "class Shape {\n  /*!\n   * @function{area} @type{double}\n   */\n"
                      "  double area();\n};\n}\n/*!\n * @function{f}\n */\nvoid f();\n")
    docs = nibwell.Nibwell(header)
    shape = docs.classes()[0]
    assert (shape.namespaceName(), shape.methods()[0].namespaceName()) == ("acme::geo",) * 2
    assert [note.str() for note in shape.notes()] == ["Immutable."]
    assert docs.functions()[0].namespaceName() == ""
    # Only the targets are qualified: Python text stays as Python sees it.
    assert "acme::geo::Shape::area\n\"area()->double" in docs.swigDocString()


def test_sphinx_style_is_the_same_text_by_every_way_out(shapes, tmp_path):
    text = shapes.swigDocString(style="sphinx")
    assert text != shapes.swigDocString() and '"::\\n"\n' in text
    shapes.writeSwigDocString(tmp_path / "shapes.i", "sphinx")
    with open(tmp_path / "stream.i", "w") as out:
        shapes.writeSwigDocString(out, style="sphinx")
    assert (tmp_path / "shapes.i").read_text() == (tmp_path / "stream.i").read_text() == text
    with pytest.raises(ValueError, match="'default' or 'sphinx', not 'rst'"):
        shapes.swigDocString(style="rst")
