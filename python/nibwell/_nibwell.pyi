"""The compiled part of the nibwell package; import nibwell instead."""

import builtins
import os
from _typeshed import SupportsWrite
from typing import (Iterator, List, Literal, Mapping, MutableMapping, Optional, Sequence, Tuple,
                    Union, overload)

_StrPath = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]
_TableArgument = Optional[Mapping[str, str]]
_Writable = Union[SupportsWrite[bytes], SupportsWrite[str]]
# The docstring layouts: see DocStringStyle in the C++ library.
_Style = Literal["default", "sphinx"]

class TypeTable(MutableMapping[str, str]):
    """A type table: C++ type text -> Python type text.

    Tables returned by the functionCppPyTypes() and parameterCppPyTypes() accessors are the
    owning object's own table: changing one changes that object (and keeps it alive), nothing
    else.
    """

    @overload
    def __init__(self) -> None:
        """An empty table."""
    @overload
    def __init__(self, mapping: Mapping[str, str]) -> None:
        """A table holding a copy of the entries of a mapping of str to str."""
    def __len__(self) -> int: ...
    def __getitem__(self, key: str) -> str: ...
    def __setitem__(self, key: str, value: str) -> None: ...
    def __delitem__(self, key: str) -> None: ...
    def __iter__(self) -> Iterator[str]:
        """Iterates over a snapshot of the keys."""

class InputStream:
    """A seekable stream of bytes for the readers, which leave it where they stopped."""

    @overload
    def __init__(self, text: str) -> None:
        """A stream over the UTF-8 bytes of the text (surrogateescape)."""
    @overload
    def __init__(self, data: bytes) -> None:
        """A stream over the bytes."""
    @staticmethod
    def from_file(path: _StrPath) -> InputStream:
        """A stream over the bytes of the file; OSError when it cannot be read."""
    def readline(self) -> str:
        """The next line with its line feed; '' at the end of the stream."""
    def read(self, size: int = -1) -> str:
        """The rest of the stream, or at most size bytes of it."""
    def tell(self) -> int:
        """The position, in bytes from the start."""
    def seek(self, offset: int, whence: int = 0) -> int:
        """Moves to offset from the start (0), the position (1) or the end (2); ValueError
        outside the stream."""
    def seekable(self) -> bool: ...
    def readable(self) -> bool: ...

class NibwellDescription:
    """The description element: the text of a @brief block."""

    @overload
    def __init__(self) -> None:
        """An empty description."""
    @overload
    def __init__(self, stream: InputStream, tagLine: builtins.str) -> None:
        """Reads the block that starts with tagLine; the stream stands at the line after it and
        is left at the line that ends the block."""
    def str(self) -> builtins.str:
        """The block's cleaned lines joined by line feeds, escaped as a literal body."""
    def swigDocString(self) -> builtins.str:
        """The text as indented docstring literals."""
    def __copy__(self) -> NibwellDescription: ...
    def __deepcopy__(self, memo: object) -> NibwellDescription: ...

class NibwellNote:
    """The note element: the text of one @note block."""

    @overload
    def __init__(self) -> None:
        """An empty note."""
    @overload
    def __init__(self, stream: InputStream, tagLine: builtins.str) -> None:
        """Reads the block that starts with tagLine, as NibwellDescription does."""
    def str(self) -> builtins.str:
        """The block's cleaned lines joined by line feeds, escaped as a literal body."""
    def swigDocString(self) -> builtins.str:
        """The text as indented docstring literals."""
    def __copy__(self) -> NibwellNote: ...
    def __deepcopy__(self, memo: object) -> NibwellNote: ...

class NibwellParameter:
    """The parameter element: name, C++ type, Python type and description of one @param."""

    @overload
    def __init__(self) -> None:
        """An empty parameter."""
    @overload
    def __init__(
        self, stream: InputStream, tagLine: str, parameterTypes: _TableArgument = None
    ) -> None:
        """Reads the parameter whose @param line is tagLine, its description and the @type line
        after it; parameterTypes maps the C++ type to the Python type."""
    def name(self) -> str: ...
    @overload
    def type(self) -> str:
        """The C++ type."""
    @overload
    def type(self, type: str) -> None:
        """Replaces the C++ type only; the Python type is not looked up again."""
    def pyType(self) -> str: ...
    def description(self) -> NibwellDescription: ...
    def swigDocString(self) -> str:
        """The Parameters-section fragment."""
    def __copy__(self) -> NibwellParameter: ...
    def __deepcopy__(self, memo: object) -> NibwellParameter: ...

class NibwellReturn:
    """The return element: what a comment says about the result."""

    @overload
    def __init__(self) -> None:
        """An empty return element."""
    @overload
    def __init__(self, stream: InputStream, tagLine: str) -> None:
        """Reads the description that starts on the @return line tagLine."""
    def description(self) -> NibwellDescription: ...
    @overload
    def type(self) -> str:
        """A type text that only the setter fills; the fragment does not show it."""
    @overload
    def type(self, type: str) -> None:
        """Sets the type text."""
    def swigDocString(self) -> str:
        """The Returns-section fragment."""
    def __copy__(self) -> NibwellReturn: ...
    def __deepcopy__(self, memo: object) -> NibwellReturn: ...

class NibwellExample:
    """The example element: the whole content of one example file."""

    @overload
    def __init__(self) -> None:
        """An empty example."""
    @overload
    def __init__(self, path: _StrPath, language: builtins.str) -> None:
        """Reads the file at path, escaped to show verbatim; a path that names no readable
        regular file gives empty content."""
    def str(self) -> builtins.str: ...
    def language(self) -> builtins.str: ...
    def swigDocString(self) -> builtins.str:
        """The Example-section fragment."""
    def __copy__(self) -> NibwellExample: ...
    def __deepcopy__(self, memo: object) -> NibwellExample: ...

class DeclaredParameter:
    """A parameter of a C++ declaration."""

    def type(self) -> str: ...
    def name(self) -> str: ...
    def defaultValue(self) -> str: ...

class Declaration:
    """The C++ declaration that follows a function comment."""

    def name(self) -> str: ...
    def returnType(self) -> str: ...
    def parameters(self) -> List[DeclaredParameter]: ...
    def isStatic(self) -> bool: ...
    def isConst(self) -> bool: ...
    def isVirtual(self) -> bool: ...
    def isDeleted(self) -> bool: ...
    def isQualified(self) -> bool: ...

class NibwellFunction:
    """The record of one documented function or method."""

    @overload
    def __init__(self) -> None:
        """An empty record."""
    @overload
    def __init__(
        self,
        stream: InputStream,
        className: str = "",
        exampleDirectory: _StrPath = "",
        functionTypes: _TableArgument = None,
        parameterTypes: _TableArgument = None,
    ) -> None:
        """Reads one function comment from the line after its /*! line through the line that
        closes it. Example files are found in exampleDirectory; the tables are copied."""
    def name(self) -> str: ...
    def description(self) -> NibwellDescription: ...
    def parameters(self) -> List[NibwellParameter]: ...
    def type(self) -> str:
        """The C++ return type."""
    def pyType(self) -> str:
        """The Python return type."""
    def signature(self) -> str:
        """The C++ signature."""
    def returnInfo(self) -> NibwellReturn: ...
    def pythonExamples(self) -> List[NibwellExample]: ...
    def cppExamples(self) -> List[NibwellExample]: ...
    def notes(self) -> List[NibwellNote]: ...
    def className(self) -> str: ...
    def namespaceName(self) -> str: ...
    def isConst(self) -> int:
        """1 for a const method, else 0."""
    def swigDocString(self) -> str:
        """The single form, once generateSwigDocString() has rendered it."""
    def overloadedSwigDocString(self) -> str:
        """The overload form, once generateOverloadedSwigDocString() has rendered it."""
    def pySignature(self) -> str:
        """The Python call signature."""
    def cppDeclaration(self) -> str:
        """The line that follows the comment, as read: usually the C++ declaration."""
    def declaration(self) -> Optional[Declaration]:
        """The declaration read after the comment; None where none could be read."""
    def functionCppPyTypes(self) -> TypeTable:
        """The record's own function type table."""
    def parameterCppPyTypes(self) -> TypeTable:
        """The record's own parameter type table."""
    def swigDocStringPrefix(self) -> str:
        """The directive line and the target name."""
    def generateSwigDocString(self) -> None:
        """Replaces swigDocString() with the single form."""
    def generateOverloadedSwigDocString(self, version: int) -> None:
        """Replaces overloadedSwigDocString() with part version of an overload directive:
        version 1 opens the directive, no version closes it."""
    @staticmethod
    def writeSwigDocStrings(records: Sequence[NibwellFunction], out: _Writable) -> None:
        """Writes the directives of a list of records to the file out: a name that occurs once
        in the single form, the records of a repeated name as one overload directive. A text
        file gets str (surrogateescape), any other file bytes."""
    def writeSwigDocString(self, path: _StrPath, mode: int) -> None:
        """Renders the single form and writes it to path, appending when mode is 0 and
        truncating otherwise. OSError when the file cannot be written."""
    def __copy__(self) -> NibwellFunction: ...
    def __deepcopy__(self, memo: object) -> NibwellFunction: ...

class NibwellClass:
    """The record of one documented class with its methods."""

    @overload
    def __init__(self) -> None:
        """An empty record."""
    @overload
    def __init__(
        self,
        stream: InputStream,
        exampleDirectory: _StrPath = "",
        functionTypes: _TableArgument = None,
        parameterTypes: _TableArgument = None,
    ) -> None:
        """Reads a class from the line after its /*! line through the first line that contains
        };, with a method record for every method comment. The tables are copied."""
    def methods(self) -> List[NibwellFunction]:
        """The methods whose name occurs once."""
    def overloadedMethods(self) -> List[NibwellFunction]:
        """The methods whose name occurs more than once, in reading order."""
    def swigDocString(self) -> str:
        """The text generateSwigDocString() has appended so far."""
    def description(self) -> NibwellDescription: ...
    def name(self) -> str: ...
    def namespaceName(self) -> str: ...
    def notes(self) -> List[NibwellNote]: ...
    def classes(self) -> List[NibwellClass]:
        """Nested classes are not read: always empty."""
    def pythonExamples(self) -> List[NibwellExample]: ...
    def cppExamples(self) -> List[NibwellExample]: ...
    def functionCppPyTypes(self) -> TypeTable:
        """The record's own function type table."""
    def parameterCppPyTypes(self) -> TypeTable:
        """The record's own parameter type table."""
    def generateSwigDocString(self) -> None:
        """Appends the class text to swigDocString(): the class directive, one directive per
        overloaded name, then each other method's directive."""
    @overload
    def writeSwigDocString(self, path: _StrPath, mode: int) -> None:
        """Renders the class text once and writes it to path, appending when mode is 0 and
        truncating otherwise. OSError when the file cannot be written."""
    @overload
    def writeSwigDocString(self, out: _Writable) -> None:
        """Writes the text that generateSwigDocString() appends to the file out; the record
        does not change. A text file gets str (surrogateescape), any other file bytes."""
    def __copy__(self) -> NibwellClass: ...
    def __deepcopy__(self, memo: object) -> NibwellClass: ...

class NibwellDiagnosticNote:
    """A second place that matters to a warning, or a suggestion for the text at a place: where
    (line and byte column, both from 1, and endColumn, the column after the text it covers, 0
    without one), what it says, and for a certain suggestion the replacement text."""

    line: int
    column: int
    endColumn: int
    message: str
    replacement: str
    def __init__(self) -> None:
        """An empty note."""
    def __copy__(self) -> NibwellDiagnosticNote: ...
    def __deepcopy__(self, memo: object) -> NibwellDiagnosticNote: ...

class NibwellDiagnostic:
    """One warning about a header: where (line and byte column, both from 1), which kind (name,
    such as 'missing-type'), and a message that says what the docstring will look like."""

    file: str
    line: int
    column: int
    name: str
    message: str
    endColumn: int
    notes: List[NibwellDiagnosticNote]
    @overload
    def __init__(self) -> None:
        """An empty diagnostic."""
    @overload
    def __init__(self, file: str, line: int, column: int, name: str, message: str) -> None:
        """A diagnostic with the given fields."""
    def __copy__(self) -> NibwellDiagnostic: ...
    def __deepcopy__(self, memo: object) -> NibwellDiagnostic: ...

def nibwellDiagnosticNames() -> List[str]:
    """Every warning name, in the order of the documentation."""

class Nibwell:
    """The documentation set of one header."""

    @overload
    def __init__(self) -> None:
        """An empty set."""
    @overload
    def __init__(
        self,
        headerPath: _StrPath,
        exampleDirectory: _StrPath = "",
        functionTypes: _TableArgument = None,
        parameterTypes: _TableArgument = None,
        diagnostics: Optional[List[NibwellDiagnostic]] = None,
    ) -> None:
        """Reads the header and keeps a record for every function comment outside a documented
        class and for every class comment, in header order. The tables are copied; None is an
        empty table. When diagnostics is a list, a NibwellDiagnostic is appended to it for
        everything in the header that makes a docstring differ from what its author likely
        meant; the set is the same either way. FileNotFoundError, IsADirectoryError or
        PermissionError when the header cannot be read."""
    def functions(self) -> List[NibwellFunction]:
        """Copies of the function records."""
    def classes(self) -> List[NibwellClass]:
        """Copies of the class records."""
    def functionCppPyTypes(self) -> TypeTable:
        """The set's own function type table."""
    def parameterCppPyTypes(self) -> TypeTable:
        """The set's own parameter type table."""
    def exampleDirectory(self) -> str: ...
    def swigDocString(self, style: _Style = "default") -> str:
        """The text writeSwigDocString() appends: the directives of every function record,
        then of every class record, laid out in the style 'default' or 'sphinx'."""
    @overload
    def writeSwigDocString(self, path: _StrPath, style: _Style = "default") -> None:
        """Appends swigDocString(style) to path; a set with nothing to write leaves the path
        untouched. OSError when the file cannot be written."""
    @overload
    def writeSwigDocString(self, out: _Writable, style: _Style = "default") -> None:
        """Writes swigDocString(style) to the file out, record by record. A text file gets str
        (surrogateescape), any other file bytes."""
    def __copy__(self) -> Nibwell: ...
    def __deepcopy__(self, memo: object) -> Nibwell: ...

def getDocStringType(stream: InputStream, line: str = "") -> str:
    """'class' when the next line of the stream contains @class, else 'function' when it
    contains @function, else ''. The stream does not move."""

def docStringStart(line: str) -> int:
    """1 when the line opens a documentation comment (/*!), else 0."""

def docStringEnd(line: str) -> int:
    """1 when the line closes a comment (*/), else 0."""

def cleanDocStringLine(line: str) -> str:
    """The line without its first '* ', @param, @brief, @return and @note; a line that
    contains */ comes back unchanged."""

def removeLeadingWhiteSpace(line: str) -> str:
    """The line without the white space before its first other character."""

def removeTrailingWhiteSpace(line: str) -> str:
    """The line without the white space after its last other character."""

def parseFunctionTypeAndName(line: str, type: str = "", name: str = "") -> Tuple[str, str]:
    """(type, name) from the brace arguments of @type{ and @function{; a value whose tag the
    line lacks comes back as given."""

def parseType(line: str) -> Tuple[str, str]:
    """(argument, line): the untrimmed brace argument of @type{ and the line rewritten without
    it; ('', line) when the line has no @type{."""

def parseExampleFileName(line: str, exampleDirectory: _StrPath) -> Tuple[str, str]:
    """(path, line): exampleDirectory/argument for a line that contains Example, and the line
    rewritten without the argument."""

def processNibwellIgnore(stream: InputStream, line: str, kind: str) -> None:
    """For the kind 'function': reads lines up to and including the first that contains */,
    unless line itself contains it. Any other kind reads nothing."""

def substringInString(text: str, part: str) -> int:
    """1 when part occurs in text, else 0."""

def escapeQuotes(text: str) -> str:
    """The text with a backslash before every double quote."""

def escapeDocStringText(text: str) -> str:
    """Every line of the text made a valid docstring literal body."""

def escapeVerbatimText(text: str) -> str:
    """The text with every backslash doubled and every double quote escaped."""

def indentSwigDocStringLine(text: str) -> str:
    """Each line of the text as one docstring literal indented by four spaces."""

def readDocStringBlock(stream: InputStream, tagLine: str) -> str:
    """The element reading loop: the tag line and its continuation lines up to the first line
    that contains @ or */, which the stream gives back."""

def textBeforeCommentEnd(line: str) -> str:
    """The part of the line before its first */."""

def writeTextToFile(path: _StrPath, text: str, mode: int) -> None:
    """Writes the text to path, appending when mode is 0 and truncating otherwise. OSError
    when the file cannot be written."""

def runNibwellCommand(arguments: Sequence[str]) -> Tuple[int, bytes, bytes]:
    """Runs the nibwell command with arguments (without the program name), as the program does,
    and returns (exit code, standard output bytes, standard error bytes)."""
