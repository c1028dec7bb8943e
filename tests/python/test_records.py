"""Accessors and operations of the records and elements, as the realistic header fills them."""

import copy
import io

import nibwell
from conftest import DATA_DIR


def directive_of(text: str, target: str) -> str:
    """The directive of one target in an interface text, through its closing ';'."""
    start = text.index('%feature("docstring")\n' + target + "\n")
    return text[start:text.index("\n;", start) + 2]


def test_function_record_accessors(shapes, expected_text):
    area, version = shapes.functions()
    assert (area.name(), area.type(), area.pyType(), area.className(), area.isConst()) == (
        "circleArea", "double", "float", "", 0)
    assert area.signature() == "double circleArea(double radius)"
    assert area.pySignature() == "circleArea(radius)->float"
    assert area.description().str() == 'Area of a circle with the given \\"radius\\".'
    assert area.returnInfo().description().str() == "The area in square metres."
    assert area.returnInfo().type() == ""
    assert area.notes() == [] and area.pythonExamples() == [] and area.cppExamples() == []
    assert [note.str() for note in version.notes()] == ["The text follows semantic versioning."]
    assert area.swigDocStringPrefix() == '%feature("docstring")\ncircleArea'
    assert area.cppDeclaration() == "double circleArea(double radius);"
    declaration = area.declaration()
    assert declaration is not None
    assert (declaration.name(), declaration.returnType(), declaration.isStatic(),
            declaration.isConst(), declaration.isVirtual(), declaration.isDeleted()) == (
        "circleArea", "double", False, False, False, False)
    assert [(p.type(), p.name(), p.defaultValue()) for p in declaration.parameters()] == [
        ("double", "radius", "")]

    assert area.swigDocString() == ""
    area.generateSwigDocString()
    assert area.swigDocString() == directive_of(expected_text, "circleArea")
    area.generateOverloadedSwigDocString(1)
    assert area.overloadedSwigDocString().startswith(area.swigDocStringPrefix())
    out = io.StringIO()
    nibwell.NibwellFunction.writeSwigDocStrings(shapes.functions(), out)
    assert out.getvalue() == (
        directive_of(expected_text, "circleArea") + directive_of(expected_text, "libraryVersion"))


def test_parameter_and_return_elements(shapes):
    (radius,) = shapes.functions()[0].parameters()
    assert (radius.name(), radius.type(), radius.pyType()) == ("radius", "double", "float")
    assert radius.description().str() == "Radius of the circle,\nin metres."
    assert radius.swigDocString().startswith('"radius: float\\n"\n')

    # The setter replaces the C++ type only.
    radius.type("long double")
    assert (radius.type(), radius.pyType()) == ("long double", "float")

    result = shapes.functions()[0].returnInfo()
    result.type("float")
    assert result.type() == "float"
    assert result.swigDocString() == '"    The area in square metres."\n"\\n"\n'


def test_class_record_accessors(shapes, expected_text, tmp_path):
    (shape,) = shapes.classes()
    assert shape.name() == "Shape"
    assert shape.description().str() == "A plane figure.\nEvery figure knows its area."
    assert [m.name() for m in shape.methods()] == ["area", "name"]
    assert [m.pySignature() for m in shape.overloadedMethods()] == [
        "scale(factor)->None", "scale(x, y)->None"]
    assert shape.methods()[0].isConst() == 1 and shape.methods()[0].className() == "Shape"
    assert shape.classes() == [] and shape.cppExamples() == []
    (example,) = shape.pythonExamples()
    assert example.language() == "python"
    assert example.str() == (DATA_DIR / "shape_area.py").read_text().replace(
        "\\", "\\\\").replace('"', '\\"')

    class_text = expected_text[expected_text.index('%feature("docstring")\nShape\n'):]
    out = io.BytesIO()
    shape.writeSwigDocString(out)
    assert out.getvalue().decode() == class_text and shape.swigDocString() == ""
    shape.generateSwigDocString()
    assert shape.swigDocString() == class_text
    output = tmp_path / "shape.i"
    output.write_text("old")
    shape.writeSwigDocString(output, 1)
    assert output.read_text() == class_text
    shape.writeSwigDocString(output, 0)
    assert output.read_text() == class_text * 2


def test_example_element_reads_its_file(tmp_path):
    path = tmp_path / "use.py"
    path.write_text('print("a\\tb")\n')
    example = nibwell.NibwellExample(path, "python")
    assert (example.str(), example.language()) == ('print(\\"a\\\\tb\\")\n', "python")
    assert example.swigDocString() == '"    print(\\"a\\\\tb\\")\\n"\n"    "\n'
    assert nibwell.NibwellExample(tmp_path / "missing.py", "python").str() == ""


def test_diagnostic_fields():
    diagnostic = nibwell.NibwellDiagnostic("a.h", 3, 4, "missing-type", "no type")
    assert (diagnostic.file, diagnostic.line, diagnostic.column, diagnostic.name,
            diagnostic.message) == ("a.h", 3, 4, "missing-type", "no type")
    moved = copy.copy(diagnostic)
    moved.line = 5
    moved.message = "caf\udce9"
    assert moved != diagnostic and diagnostic.line == 3 and moved.message == "caf\udce9"
    assert repr(diagnostic) == "<NibwellDiagnostic 'a.h':3:4 missing-type 'no type'>"
    assert nibwell.NibwellDiagnostic() == nibwell.NibwellDiagnostic("", 0, 0, "", "")


def test_equality_is_field_by_field_and_copies_are_independent(shapes):
    area = shapes.functions()[0]
    parameter = area.parameters()[0]
    changed = copy.copy(parameter)
    assert changed == parameter
    changed.type("int")
    assert changed != parameter and parameter.type() == "double"

    deep = copy.deepcopy(area)
    deep.generateSwigDocString()
    assert deep != area and area.swigDocString() == ""
    assert shapes.classes()[0] == copy.copy(shapes.classes()[0])
    assert nibwell.NibwellDescription() == nibwell.NibwellDescription()
    assert nibwell.NibwellReturn() != shapes.functions()[0].returnInfo()
    # Records hold values, so they are not hashable.
    assert nibwell.NibwellNote.__hash__ is None


def test_toolkit_functions():
    assert (nibwell.docStringStart("/*!"), nibwell.docStringEnd(" */"),
            nibwell.docStringEnd("x")) == (1, 1, 0)
    assert nibwell.cleanDocStringLine(" * @brief Area") == "  Area"
    assert nibwell.removeLeadingWhiteSpace(" \t x ") == "x "
    assert nibwell.removeTrailingWhiteSpace(" x \r\n") == " x"
    assert nibwell.parseFunctionTypeAndName("@function{f} @type{int}") == ("int", "f")
    assert nibwell.parseFunctionTypeAndName("@function{f}", "kept") == ("kept", "f")
    assert nibwell.parseType(" a @type{ int } b ") == (" int ", "a b")
    assert nibwell.parseExampleFileName("@PythonExample{ x.py }", "dir") == ("dir/x.py", "@PythonExample ")
    assert nibwell.substringInString("abc", "") == 1
    assert nibwell.escapeQuotes('say "hi"') == 'say \\"hi\\"'
    assert nibwell.escapeVerbatimText('a\\"') == 'a\\\\\\"'
    assert nibwell.escapeDocStringText('a"\\') == 'a\\"\\\\'
    assert nibwell.indentSwigDocStringLine("a\nb") == '"    a\\n"\n"    b"\n'
    assert nibwell.textBeforeCommentEnd("text */ rest") == "text "
    items = [object(), object()]
    assert nibwell.isLastElementInVector(items[1], items) == 1
    assert nibwell.isLastElementInVector(items[0], items) == 0
