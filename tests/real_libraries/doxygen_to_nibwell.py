"""Rewrites the Doxygen comments of real headers into nibwell comments, so that nibwell can be
measured on third-party code as it is written.

Only comments change: each Doxygen comment (`/** */`, a run of `///` or `//!` lines, a trailing
`///<` after a one-line declaration) of a class or of a public function becomes a `/*!` comment
in the same place, with the tags read from the comment and the name, return type and parameter
types read from the declaration after it. Declarations, their order and their lines stay as the
library wrote them (a trailing `///<` comment is moved to a comment line of its own above its
declaration), so that every fault nibwell has with real code shows in the measurement.

Usage: doxygen_to_nibwell.py OUTPUT_DIRECTORY HEADER...
"""

import re
import sys
from dataclasses import dataclass, field
from pathlib import Path


@dataclass
class Item:
    """A documented class or function, as the converted comment names it."""
    kind: str                     # "class" or "function"
    name: str                     # as declared: "Value", "asString", "~Value", "operator=="
    scope: tuple                  # the enclosing classes, outermost first
    arity: int                    # how many parameters a function declares
    words: str                    # the comment's opening words, which the docstring must show
    header: str                   # the header's file name
    line: int                     # of the declaration, in the library's header
    comment_lines: tuple = (0, 0)  # first and last line of the comment, in the converted copy
    class_line: int = 0           # where the innermost enclosing class opens, in the copy


@dataclass
class Declaration:
    kind: str
    name: str
    return_type: str = ""
    parameters: list = field(default_factory=list)   # (type, name or "") in declared order
    const: bool = False


@dataclass
class Comment:
    brief: list = field(default_factory=list)
    parameters: dict = field(default_factory=dict)   # name -> lines
    returns: list = field(default_factory=list)
    notes: list = field(default_factory=list)        # each a list of lines


# Doxygen sections with no nibwell tag of their own are kept as notes under their own word.
NOTE_LABELS = {"note": "", "warning": "Warning: ", "remark": "", "remarks": "",
               "deprecated": "Deprecated: ", "pre": "Precondition: ", "post": "Postcondition: ",
               "throw": "Throws: ", "throws": "Throws: ", "exception": "Throws: ",
               "attention": "Attention: ", "todo": "To do: "}
COMMAND = re.compile(r"^[\\@](\w+)(\[[^\]]*\])?\s*(.*)$")
INLINE_MARKUP = re.compile(r"[\\@](?:c|p|a|e|b|em|ref)\s+")
CODE_MARKERS = re.compile(r"^[\\@](?:code|endcode|verbatim|endverbatim)\b.*$")
API_MACRO = re.compile(r"\b[A-Z][A-Z0-9]*_[A-Z0-9_]+\b")
SPECIFIERS = re.compile(
    r"\b(?:virtual|static|inline|explicit|constexpr|friend|extern)\b|\[\[\w+\]\]")
MACRO_CALL = re.compile(r"^[A-Z][A-Z0-9_]*\(.*\)$")
# Text that ends in `operator` and the symbol read so far ("operator", "operator+", "operator=").
OPERATOR_END = re.compile(r"\boperator\s*[^\w\s(]*$")
TYPE_WORDS = {"int", "float", "double", "char", "bool", "long", "short", "unsigned", "signed",
              "const", "void", "volatile"}


def strip_code(lines):
    """Each line without its comments and literals, so that braces and semicolons are code, and
    whether the line starts inside a block comment."""
    code, inside, in_comment = [], [], False
    for line in lines:
        inside.append(in_comment)
        kept, position = [], 0
        while position < len(line):
            if in_comment:
                end = line.find("*/", position)
                if end < 0:
                    break
                in_comment, position = False, end + 2
            elif line.startswith("//", position):
                break
            elif line.startswith("/*", position):
                in_comment, position = True, position + 2
            elif line[position] in "\"'":
                quote, position = line[position], position + 1
                while position < len(line) and line[position] != quote:
                    position += 2 if line[position] == "\\" else 1
                kept.append(quote + quote)
                position += 1
            else:
                kept.append(line[position])
                position += 1
        code.append("".join(kept))
    return code, inside


def split_top_level(text, separator=","):
    parts, depth, start = [], 0, 0
    for index, character in enumerate(text):
        if character in "(<[{":
            depth += 1
        elif character in ")>]}":
            depth -= 1
        elif character == separator and depth == 0:
            parts.append(text[start:index])
            start = index + 1
    parts.append(text[start:])
    return [part.strip() for part in parts]


def read_parameter(text):
    text = split_top_level(text, "=")[0]
    match = re.match(r"^(.*?[\s*&])(\w+)\s*(\[[^\]]*\])?$", text)
    if match and match.group(2) not in TYPE_WORDS and match.group(1).strip() not in ("", "const"):
        return " ".join(match.group(1).split()), match.group(2)
    return " ".join(text.split()), ""


def read_declaration(text):
    """The class or function that `text` (a declaration up to its `;` or `{`) declares, or None
    for anything else (data members, enumerations, aliases, forward declarations)."""
    text = " ".join(API_MACRO.sub(" ", text).split())
    text = re.sub(r"^template\s*<.*?>\s*(?=\w)", "", text)
    match = re.match(r"^(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::[^{]*)?\{$", text)
    if match:
        return Declaration("class", match.group(1))
    if re.match(r"^(?:class|struct|enum|union|typedef|using|namespace|friend)\b", text):
        return None
    depth = 0
    for open_index, character in enumerate(text):
        if character == "(" and depth == 0:
            break
        # The symbol of an operator's name ("operator<=") is neither an initializer, which
        # makes a data member, nor a template's bracket.
        if OPERATOR_END.search(text[:open_index]):
            continue
        if character == "=" and depth == 0:
            return None
        depth += {"<": 1, ">": -1}.get(character, 0)
    else:
        return None
    head = text[:open_index].rstrip()
    if text[open_index:].startswith("()") and head.endswith("operator"):
        head, open_index = head + "()", open_index + 2
        open_index = text.index("(", open_index)
    name = re.search(r"(operator\s*(?:\(\)|[^\w\s(]+|\s+[\w:<>*& ]+)|~?\w+)$", head)
    # `Class::method` outside its class defines what the class body declares and documents.
    if not name or head[:name.start()].rstrip().endswith("::"):
        return None
    depth, close_index = 0, len(text)
    for close_index in range(open_index, len(text)):
        depth += {"(": 1, ")": -1}.get(text[close_index], 0)
        if depth == 0:
            break
    inside = text[open_index + 1:close_index].strip()
    parameters = ([] if inside in ("", "void")
                  else [read_parameter(parameter) for parameter in split_top_level(inside)])
    return_type = " ".join(SPECIFIERS.sub(" ", head[:name.start()]).split())
    const = re.match(r"^\s*const\b", text[close_index + 1:]) is not None
    # Blanks between `operator` and its symbol are layout; the name is written without them.
    spelled = re.sub(r"^operator\s+(?=\W)", "operator", " ".join(name.group(1).split()))
    return Declaration("function", spelled, return_type, parameters, const)


def comment_lines(raw_lines):
    """The text of a Doxygen comment, without its markers."""
    text = []
    for line in raw_lines:
        line = line.strip()
        line = re.sub(r"^(?:/\*\*|/\*!|///|//!)<?", "", line)
        line = re.sub(r"\*/$", "", line)
        line = re.sub(r"^\*(?!/)", "", line)
        text.append(line[1:] if line.startswith(" ") else line)
    while text and not text[0].strip():
        text.pop(0)
    while text and not text[-1].strip():
        text.pop()
    return text


def read_comment(lines):
    """Sorts the lines of a Doxygen comment into the sections nibwell has."""
    comment = Comment()
    section, in_code = comment.brief, False
    for line in lines:
        if CODE_MARKERS.match(line.strip()):
            in_code = not line.strip()[1:].startswith("end")
            continue
        # Doxygen ignores the indentation of prose, which aligns continuation lines.
        line = INLINE_MARKUP.sub("", line.rstrip() if in_code else line.strip())
        command = COMMAND.match(line.strip())
        name = command.group(1).lower() if command else ""
        if name in ("brief", "short"):
            section = comment.brief
            section.append(command.group(3))
        elif name == "param" and command.group(3):
            parameter, _, text = command.group(3).partition(" ")
            section = comment.parameters.setdefault(parameter, [])
            section.append(text.strip())
        elif name in ("return", "returns", "result"):
            section = comment.returns
            section.append(command.group(3))
        elif name in NOTE_LABELS:
            section = [NOTE_LABELS[name] + command.group(3)]
            comment.notes.append(section)
        elif name in ("sa", "see"):
            section = [f"See also: {command.group(3)}"]
            comment.notes.append(section)
        elif not line.strip():
            # A blank line ends a section: the paragraph after it is more description.
            section = comment.brief
            if section:
                section.append("")
        else:
            section.append(line)
    for part in [comment.brief, comment.returns, *comment.parameters.values(), *comment.notes]:
        while part and not part[-1].strip():
            part.pop()
    return comment


def opening_words(comment, count=4):
    for part in [comment.brief, comment.returns, *comment.parameters.values(), *comment.notes]:
        words = " ".join(part).split()
        if words:
            return " ".join(words[:count])
    return ""


def nibwell_comment(declaration, comment, indent):
    tags = []
    if declaration.kind == "class":
        tags.append(f"@class {declaration.name}")
    else:
        signature = f"@function{{{declaration.name}}}"
        if declaration.return_type:
            signature += f" @type{{{declaration.return_type}}}"
        tags.append(signature + (" @const" if declaration.const else ""))

    def section(tag, lines):
        tags.append(f"{tag} {lines[0]}".rstrip() if lines else tag)
        tags.extend(lines[1:])

    if comment.brief:
        section("@brief", comment.brief)
    declared = {name: parameter_type for parameter_type, name in declaration.parameters if name}
    for name in declared:
        section(f"@param {name}", comment.parameters.get(name, []))
        tags.append(f"@type{{{declared[name]}}}")
    for name, lines in comment.parameters.items():
        if name not in declared:
            section(f"@param {name}", lines)
    if comment.returns:
        section("@return", comment.returns)
    for note in comment.notes:
        section("@note", note)
    body = [f"{indent} * {line}".rstrip() for line in tags]
    return [f"{indent}/*!"] + body + [f"{indent} */"]


def declaration_after(code, start):
    """The declaration starting at or after line `start` (blank lines, preprocessor lines and a
    macro call on a line of its own skipped), up to its `;` or `{`, or "" if another comment,
    a macro's definition (which the comment documents) or nothing follows."""
    text, depth = "", 0
    for index in range(start, min(start + 12, len(code))):
        line = code[index].strip()
        if not text and re.match(r"^#\s*define\b", line):
            return "", start
        skipped = not line or line.startswith("#") or MACRO_CALL.match(line)
        if not text and skipped:
            continue
        for character in line:
            depth += {"(": 1, ")": -1}.get(character, 0)
            text += character
            if depth == 0 and character in ";{":
                return text, index
        text += " "
    return "", start


class Scopes:
    """The classes around each line, and whether the line is public, read from the code."""

    def __init__(self):
        self.stack = []           # [kind, name, access, line] per open brace
        self.statement = ""

    def classes(self):
        return tuple(entry[1] for entry in self.stack if entry[0] == "class")

    def is_public(self):
        return all(entry[2] == "public" for entry in self.stack if entry[0] == "class")

    def class_line(self):
        return next((entry[3] for entry in reversed(self.stack) if entry[0] == "class"), 0)

    def advance(self, code_line, line_number):
        if code_line.lstrip().startswith("#"):
            return
        label = re.match(r"^\s*(public|private|protected)\s*:", code_line)
        if label and self.stack and self.stack[-1][0] == "class":
            self.stack[-1][2] = label.group(1)
            code_line = code_line[label.end():]
        for character in code_line:
            if character == "{":
                head = " ".join(API_MACRO.sub(" ", self.statement).split())
                match = re.match(r"^(?:template\s*<.*>\s*)?(class|struct|union)\s+(\w+)", head)
                if match:
                    access = "private" if match.group(1) == "class" else "public"
                    self.stack.append(["class", match.group(2), access, line_number])
                else:
                    self.stack.append(["block", "", "public", line_number])
                self.statement = ""
            elif character == "}":
                if self.stack:
                    self.stack.pop()
                self.statement = ""
            elif character == ";":
                self.statement = ""
            else:
                self.statement += character
        self.statement += " "


DOC_START = re.compile(r"^\s*(/\*\*(?![*/<])|/\*!(?!<)|///(?![/<])|//!(?!<))")
TRAILING = re.compile(r"\s*(///<|//!<)(.*)$")


def doc_comment_end(lines, start):
    """The line after the Doxygen comment that starts at `start`."""
    opener = DOC_START.match(lines[start]).group(1)
    if opener.startswith("/*"):
        end = start
        body = lines[start][lines[start].index(opener) + 3:]
        while "*/" not in body and end + 1 < len(lines):
            end += 1
            body = lines[end]
        return end + 1
    end = start
    while (end < len(lines) and DOC_START.match(lines[end])
           and lines[end].lstrip().startswith(opener)):
        end += 1
    return end


def convert(text, header_name=""):
    """The header `text` with its Doxygen comments of classes and public functions turned into
    nibwell comments, and the items they document."""
    lines = text.split("\n")
    code, in_comment = strip_code(lines)
    output, items, scopes = [], [], Scopes()

    def keep(first, last):
        for index in range(first, last):
            output.append(lines[index])
            scopes.advance(code[index], len(output))

    index = 0
    while index < len(lines):
        indent = re.match(r"^\s*", lines[index]).group(0)
        trailing = TRAILING.search(lines[index])
        if DOC_START.match(lines[index]) and not in_comment[index]:
            end = doc_comment_end(lines, index)
            declaration_text, declaration_line = declaration_after(code, end)
            item = document(lines[index:end], declaration_text, scopes, indent, output)
            if item:
                items.append(Item(**item, header=header_name, line=declaration_line + 1))
            else:
                keep(index, end)
            index = end
        elif trailing and not scopes.statement.strip() and code[index].strip().endswith((";", "}")):
            # A `///<` after a declaration on one line documents it: the comment moves above it.
            item = document([trailing.group(0).strip()], code[index], scopes, indent, output)
            if item:
                items.append(Item(**item, header=header_name, line=index + 1))
                output.append(lines[index][:trailing.start()])
                scopes.advance(code[index], len(output))
            else:
                keep(index, index + 1)
            index += 1
        else:
            keep(index, index + 1)
            index += 1
    return "\n".join(output), items


def document(raw_lines, declaration_text, scopes, indent, output):
    """Writes the nibwell comment for `raw_lines` to `output` and returns what it documents,
    or writes nothing when the declaration is no public class or function."""
    declaration = read_declaration(declaration_text) if declaration_text else None
    if declaration is None or not scopes.is_public():
        return None
    comment = read_comment(comment_lines(raw_lines))
    first = len(output) + 1
    output.extend(nibwell_comment(declaration, comment, indent))
    return dict(kind=declaration.kind, name=declaration.name, scope=scopes.classes(),
                arity=len(declaration.parameters), words=opening_words(comment),
                comment_lines=(first, len(output)), class_line=scopes.class_line())


def convert_headers(headers, destination):
    """Writes the converted copy of each header into `destination`, under its own file name,
    and returns the paths written and the items documented."""
    destination.mkdir(parents=True, exist_ok=True)
    written, items = [], []
    for header in headers:
        text, header_items = convert(Path(header).read_text(encoding="utf-8"), Path(header).name)
        target = destination / Path(header).name
        target.write_text(text, encoding="utf-8")
        written.append(target)
        items.extend(header_items)
    return written, items


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__.splitlines()[-1])
    paths, documented = convert_headers(sys.argv[2:], Path(sys.argv[1]))
    print(f"{len(documented)} documented items in {len(paths)} headers")
