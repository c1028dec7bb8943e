"""A typed use of the whole nibwell API: mypy --strict checks it against the package's stubs."""

import copy
import io
import os
import tempfile
from pathlib import Path
from typing import Dict, List, Tuple

import nibwell

HEADER = Path(__file__).resolve().parent.parent / "data" / "realistic" / "shapes.h"
TYPES: Dict[str, str] = {"double": "float", "std::string": "str", "void": "None"}


def describe(function: nibwell.NibwellFunction) -> List[str]:
    parts: List[str] = [function.name(), function.type(), function.pyType(),
                        function.signature(), function.pySignature(), function.className(),
                        function.description().str(), function.swigDocStringPrefix(),
                        function.cppDeclaration()]
    parts += [p.name() + ":" + p.type() + ":" + p.pyType() for p in function.parameters()]
    parts += [n.str() for n in function.notes()]
    parts += [e.language() + e.str() for e in function.pythonExamples() + function.cppExamples()]
    returned: nibwell.NibwellReturn = function.returnInfo()
    returned.type("float")
    parts.append(returned.type() + returned.description().swigDocString())
    function.generateSwigDocString()
    function.generateOverloadedSwigDocString(1)
    parts += [function.swigDocString(), function.overloadedSwigDocString()]
    const: int = function.isConst()
    return parts + [str(const)]


def use_set(directory: str) -> str:
    warnings: List[nibwell.NibwellDiagnostic] = []
    documented = nibwell.Nibwell(HEADER, HEADER.parent, TYPES, nibwell.TypeTable(TYPES), warnings)
    for warning in warnings:
        assert warning.name in nibwell.nibwellDiagnosticNames()
        where: Tuple[str, int, int, str] = (warning.file, warning.line, warning.column,
                                            warning.message)
        assert where and warning == nibwell.NibwellDiagnostic(*where[:3], warning.name, where[3])
        end: int = warning.endColumn
        notes: List[nibwell.NibwellDiagnosticNote] = warning.notes
        assert end >= 0 and all(note.line > 0 and isinstance(note.replacement, str)
                                for note in notes)
    table: nibwell.TypeTable = documented.functionCppPyTypes()
    table["int"] = "int"
    documented.parameterCppPyTypes().update({"bool": "bool"})
    pairs: List[Tuple[str, str]] = list(table.items())
    for function in documented.functions():
        describe(function)
    for record in documented.classes():
        record.generateSwigDocString()
        methods = record.methods() + record.overloadedMethods()
        record.writeSwigDocString(os.path.join(directory, "class.i"), 1)
        assert record.classes() == [] and record.description().str() != "" and methods
        assert record.name() and dict(record.functionCppPyTypes()) == TYPES
        assert record.pythonExamples() or record.cppExamples() or True
    documented.writeSwigDocString(Path(directory) / "all.i")
    documented.functions()[0].writeSwigDocString(directory + "/one.i", 0)
    out = io.StringIO()
    nibwell.NibwellFunction.writeSwigDocStrings(documented.functions(), out)
    documented.writeSwigDocString(out)
    documented.classes()[0].writeSwigDocString(io.BytesIO())
    text: str = out.getvalue()
    assert copy.deepcopy(documented) == documented and pairs
    return text + documented.exampleDirectory() + documented.swigDocString()


def use_streams() -> int:
    stream = nibwell.InputStream(b"/*!\n * @function{f} @type{int}\n * @brief B\n */\n")
    stream.readline()
    kind: str = nibwell.getDocStringType(stream, "")
    function = nibwell.NibwellFunction(stream, "", "", {"int": "int"}, None)
    stream.seek(0)
    nibwell.processNibwellIgnore(stream, stream.readline(), kind)
    stream = nibwell.InputStream(" * @brief Text\n * @param x X\n * @type{int}\n */\n")
    description = nibwell.NibwellDescription(stream, stream.readline())
    parameter = nibwell.NibwellParameter(stream, stream.readline(), {"int": "int"})
    parameter.type("long")
    note = nibwell.NibwellNote(nibwell.InputStream("n"), " * @note N")
    block: str = nibwell.readDocStringBlock(nibwell.InputStream(""), "@brief x")
    returned = nibwell.NibwellReturn(nibwell.InputStream.from_file(HEADER), "@return R")
    example = nibwell.NibwellExample(HEADER, "c++")
    record = nibwell.NibwellClass(nibwell.InputStream(""), "", None, None)
    assert description != nibwell.NibwellDescription() and note.swigDocString() and block
    assert parameter.description().str() == "" or parameter.swigDocString()
    assert returned.swigDocString() and example.swigDocString() and record.name() == ""
    return stream.tell() + len(stream.read(1)) + len(function.name())


def use_toolkit(directory: str) -> int:
    line: str = nibwell.cleanDocStringLine(" * @brief x")
    line = nibwell.removeTrailingWhiteSpace(nibwell.removeLeadingWhiteSpace(line))
    kind, name = nibwell.parseFunctionTypeAndName("@function{f} @type{int}")
    argument, rest = nibwell.parseType("a @type{int} b")
    path, rest = nibwell.parseExampleFileName("@PythonExample{x.py}", Path(directory))
    texts = [nibwell.escapeQuotes(line), nibwell.escapeDocStringText(line),
             nibwell.escapeVerbatimText(line), nibwell.indentSwigDocStringLine(line),
             nibwell.textBeforeCommentEnd(line), kind, name, argument, rest, path]
    nibwell.writeTextToFile(os.path.join(directory, "t.txt"), "".join(texts), 1)
    code, out, err = nibwell.runNibwellCommand(["--version"])
    return (nibwell.docStringStart(line) + nibwell.docStringEnd(line) + code + len(out + err)
            + nibwell.substringInString(line, "x") + nibwell.isLastElementInVector(line, [line]))


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as scratch:
        print(len(use_set(scratch)), use_streams(), use_toolkit(scratch))
