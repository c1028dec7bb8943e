"""The input stream: its file interface, and the readers that it drives."""

import io

import pytest

import nibwell

COMMENT = b"""/*!
 * @function{scale} @type{void}
 * @brief Scales the figure
 *   by one factor.
 * @param factor Scale factor.
 * @type{double}
 * @note Keeps the centre.
 * @return Nothing.
 */
void scale(double factor);
"""


def stream_at(text: bytes, line: str) -> nibwell.InputStream:
    """A stream over text standing just after the first line that contains line."""
    stream = nibwell.InputStream(text)
    while line not in stream.readline():
        pass
    return stream


def test_stream_reads_lines_like_a_file(tmp_path):
    path = tmp_path / "two.txt"
    path.write_bytes(b"one\ntwo")
    for stream in [nibwell.InputStream("one\ntwo"), nibwell.InputStream(b"one\ntwo"),
                   nibwell.InputStream.from_file(path), nibwell.InputStream.from_file(str(path))]:
        assert [stream.readline(), stream.tell()] == ["one\n", 4]
        assert [stream.readline(), stream.readline(), stream.tell()] == ["two", "", 7]
        assert stream.seek(-3, 2) == 4 and stream.read() == "two"
        assert stream.seek(1) == 1 and stream.read(2) == "ne" and stream.seek(1, 1) == 4
        for offset, whence in [(-1, 0), (8, 0), (1, 2), (0, 3)]:
            with pytest.raises(ValueError):
                stream.seek(offset, whence)
        assert stream.tell() == 4 and stream.seekable() and stream.readable()


def test_comment_kind_looks_ahead_without_moving():
    stream = nibwell.InputStream(b"/*!\n * @class Shape\n")
    stream.readline()
    assert nibwell.getDocStringType(stream) == "class"
    assert stream.tell() == 4
    assert nibwell.getDocStringType(stream_at(COMMENT, "/*!")) == "function"
    assert nibwell.getDocStringType(nibwell.InputStream(b"")) == ""


# Each element reader, started on its tag line, and the line it leaves the stream at.
ELEMENT_READERS = [
    ("@brief", lambda s, line: nibwell.NibwellDescription(s, line).str(),
     "Scales the figure\nby one factor.", " * @param"),
    ("@param", lambda s, line: nibwell.NibwellParameter(s, line, {"double": "float"}).pyType(),
     "float", " * @type{double}"),
    ("@note", lambda s, line: nibwell.NibwellNote(s, line).str(), "Keeps the centre.",
     " * @return"),
    ("@return", lambda s, line: nibwell.NibwellReturn(s, line).description().str(), "Nothing.",
     " */"),
    ("@brief", lambda s, line: nibwell.readDocStringBlock(s, line),
     "Scales the figure\nby one factor.", " * @param"),
]


@pytest.mark.parametrize("tag, read, value, next_line", ELEMENT_READERS)
def test_element_readers_leave_the_stream_at_the_line_that_ends_them(tag, read, value,
                                                                      next_line):
    stream = nibwell.InputStream(COMMENT)
    line = ""
    while tag not in line:
        line = stream.readline()
    assert read(stream, line.rstrip("\n")) == value
    assert stream.readline().startswith(next_line)


def test_function_and_class_readers_consume_their_text():
    stream = stream_at(COMMENT, "/*!")
    function = nibwell.NibwellFunction(stream, "Shape", "", {"void": "None"}, {"double": "float"})
    assert function.signature() == "void Shape::scale(double factor)"
    assert [note.str() for note in function.notes()] == ["Keeps the centre."]
    assert stream.readline() == "void scale(double factor);\n"

    header = b"/*!\n * @class Shape\n */\nclass Shape {\n" + COMMENT + b"};\nint after;\n"
    stream = stream_at(header, "/*!")
    shape = nibwell.NibwellClass(stream, "", {"void": "None"}, {})
    assert shape.name() == "Shape" and shape.methods()[0].pySignature() == "scale(factor)->None"
    assert stream.readline() == "int after;\n"


def test_ignore_skips_a_comment_through_its_end():
    stream = nibwell.InputStream(b" * hidden\n */\nvisible\n")
    nibwell.processNibwellIgnore(stream, "/*! @NibwellIgnore", "function")
    assert stream.readline() == "visible\n"
    nibwell.processNibwellIgnore(stream, "x", "class")
    assert stream.tell() == len(b" * hidden\n */\nvisible\n")


def test_stream_is_usable_after_a_reader_met_its_end():
    stream = stream_at(b"/*!\n * @brief Unfinished", "/*!")
    description = nibwell.NibwellDescription(stream, stream.readline())
    assert description.str() == "Unfinished"
    assert stream.readline() == ""
    assert stream.seek(0) == 0 and stream.readline() == "/*!\n"
    assert nibwell.getDocStringType(stream) == ""


class FailingFile(io.RawIOBase):
    def __init__(self):
        self.calls = 0

    def writable(self):
        return True

    def write(self, data):
        self.calls += 1
        raise RuntimeError("disk on fire")


def test_writes_to_python_files(shapes, expected_text, tmp_path):
    binary, text = io.BytesIO(), io.StringIO()
    shapes.writeSwigDocString(binary)
    shapes.writeSwigDocString(text)
    assert binary.getvalue() == expected_text.encode() and text.getvalue() == expected_text
    with open(tmp_path / "out.i", "w", encoding="utf-8") as file:
        shapes.writeSwigDocString(file)
    assert (tmp_path / "out.i").read_text(encoding="utf-8") == expected_text

    failing = FailingFile()
    with pytest.raises(RuntimeError, match="disk on fire"):
        shapes.writeSwigDocString(failing)
    assert failing.calls == 1


def test_text_file_gets_characters_split_across_buffers_whole(tmp_path):
    # Enough two-byte characters and odd bytes that buffer boundaries fall inside them.
    brief = ("\u00e9" * 999 + "\udce9").encode("utf-8", "surrogateescape")
    header = tmp_path / "long.h"
    header.write_bytes(b"".join(b"/*!\n * @function{f%d}\n * @brief %s\n */\n" % (i, brief)
                                for i in range(80)))
    documented = nibwell.Nibwell(header)
    out = io.StringIO()
    documented.writeSwigDocString(out)
    assert len(out.getvalue()) > 1 << 16 and out.getvalue() == documented.swigDocString()
