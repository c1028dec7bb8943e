"""Turns the documentation comments of a C++ header into SWIG docstring directives.

    >>> import nibwell
    >>> types = {"double": "float", "std::string": "str", "void": "None"}
    >>> docs = nibwell.Nibwell("shapes.h", "examples", types, types)
    >>> [f.pySignature() for f in docs.functions()]
    ['circleArea(radius)->float', 'libraryVersion()->str']
    >>> docs.writeSwigDocString("shapes_doc.i")

Every class and function of the C++ library is here under its own name, with the same
accessors and operations: Nibwell (the documentation set of one header), NibwellFunction,
NibwellClass, the elements NibwellDescription, NibwellNote, NibwellParameter, NibwellReturn
and NibwellExample, the comment toolkit functions, and NibwellDiagnostic, the warnings that
Nibwell(..., diagnostics=[]) appends to a list, with their NibwellDiagnosticNote notes and
suggestions. Records and elements compare field by field with == and are plain values:
accessors such as functions() return copies; a diagnostic compares by its place, name and
message alone.

Text. The library works on bytes; here text is str. Bytes become str by decoding UTF-8
with the "surrogateescape" error handler, and str arguments are encoded back the same way,
so a header that is not valid UTF-8 never raises: its odd bytes come back as lone
surrogates (b"\\xe9" as "\\udce9") and go back into the library unchanged. Paths also
accept bytes and os.PathLike, encoded as os.fsencode() does.

Type tables. Arguments take any mapping of str to str (a dict will do). The accessors
functionCppPyTypes() and parameterCppPyTypes() return a TypeTable, a mutable mapping that
is the object's own table: changing it changes that object, and nothing else.

Streams. The readers that take a C++ input stream take an InputStream here, made from str,
bytes or a file (InputStream.from_file(path)); it has readline(), read(), tell() and
seek(), and a reader leaves it where it stopped reading.

Errors. The library itself never fails: it reads what it can. At the edge, Python errors
are raised instead: Nibwell(headerPath, ...) raises FileNotFoundError, IsADirectoryError or
PermissionError when the header cannot be read, and every write to a path raises OSError,
with the path as its filename, when the file cannot be written. The operations that write
to a C++ output stream take a Python file here: a text file (io.TextIOBase) gets str,
decoded as above, any other file gets bytes; an exception that its write() raises comes
through.

The command. python3 -m nibwell runs the nibwell program's command (the same options,
output and exit codes); runNibwellCommand(arguments) runs it and returns the exit code and
the bytes of standard output and standard error. nibwell.__version__ is the version that
`nibwell --version` prints.
"""

import os
from typing import Optional, Sequence, Union

from ._nibwell import (
    Declaration,
    DeclaredParameter,
    InputStream,
    Nibwell,
    NibwellClass,
    NibwellDescription,
    NibwellDiagnostic,
    NibwellDiagnosticNote,
    NibwellExample,
    NibwellFunction,
    NibwellNote,
    NibwellParameter,
    NibwellReturn,
    TypeTable,
    cleanDocStringLine,
    docStringEnd,
    docStringStart,
    escapeDocStringText,
    escapeQuotes,
    escapeVerbatimText,
    getDocStringType,
    indentSwigDocStringLine,
    nibwellDiagnosticNames,
    parseExampleFileName,
    parseFunctionTypeAndName,
    parseType,
    processNibwellIgnore,
    readDocStringBlock,
    removeLeadingWhiteSpace,
    removeTrailingWhiteSpace,
    runNibwellCommand,
    substringInString,
    textBeforeCommentEnd,
    writeTextToFile,
)
from ._version import __version__


def isLastElementInVector(element: object, list: Sequence[object]) -> int:
    """1 when element is the very object at the end of list (identity, not value), else 0."""
    return 1 if len(list) > 0 and list[-1] is element else 0


# A path as the other functions take it: str, bytes or os.PathLike of either.
_Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]


def writeStubs(
    stubPath: _Path,
    headers: Sequence[_Path],
    examples: Optional[_Path] = None,
    types: Optional[_Path] = None,
    style: str = "default",
    outputTypes: Sequence[str] = (),
    outParams: bool = False,
    comments: str = "nibwell",
) -> None:
    """Writes the typed stub (.pyi) of the module SWIG builds from the headers, as
    `nibwell --stubs stubPath [-e examples] [-t types] [--style style] [--output-type type]...
    [--out-params] [--comments comments] -- headers...` does, and raises RuntimeError with the
    command's message when it cannot. outputTypes are the C++ parameter types of the interface's
    OUTPUT typemaps, which come back in the result rather than being passed; with outParams, so do
    the parameters documented with @param[out]. comments is the dialect of the comments read:
    "nibwell", "doxygen" or "both"."""
    arguments = ["--stubs", os.fsdecode(stubPath), "--style", style, "--comments", comments]
    arguments += [f"--output-type={outputType}" for outputType in outputTypes]
    if outParams:
        arguments.append("--out-params")
    if examples is not None:
        arguments += ["--examples", os.fsdecode(examples)]
    if types is not None:
        arguments += ["--types", os.fsdecode(types)]
    # A header whose name starts with "-" is still a header.
    arguments += ["--", *(os.fsdecode(header) for header in headers)]
    code, _, errors = runNibwellCommand(arguments)
    if code != 0:
        raise RuntimeError(errors.decode("utf-8", "surrogateescape").strip())


__all__ = [
    "Declaration",
    "DeclaredParameter",
    "InputStream",
    "Nibwell",
    "NibwellClass",
    "NibwellDescription",
    "NibwellDiagnostic",
    "NibwellDiagnosticNote",
    "NibwellExample",
    "NibwellFunction",
    "NibwellNote",
    "NibwellParameter",
    "NibwellReturn",
    "TypeTable",
    "cleanDocStringLine",
    "docStringEnd",
    "docStringStart",
    "escapeDocStringText",
    "escapeQuotes",
    "escapeVerbatimText",
    "getDocStringType",
    "indentSwigDocStringLine",
    "isLastElementInVector",
    "nibwellDiagnosticNames",
    "parseExampleFileName",
    "parseFunctionTypeAndName",
    "parseType",
    "processNibwellIgnore",
    "readDocStringBlock",
    "removeLeadingWhiteSpace",
    "removeTrailingWhiteSpace",
    "runNibwellCommand",
    "substringInString",
    "textBeforeCommentEnd",
    "writeStubs",
    "writeTextToFile",
]
