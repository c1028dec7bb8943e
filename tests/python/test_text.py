"""Text that is not UTF-8: it comes back as surrogate escapes and goes back unchanged."""

import os

import pytest

import nibwell

# A Latin-1 header: é is the single byte 0xE9, never valid UTF-8 on its own.
LATIN1_HEADER = (
    b"/*!\n"
    b" * @function{caf\xe9} @type{cha\xeene}\n"
    b" * @brief Le caf\xe9 \xab noir \xbb.\n"
    b" * @param tasse La tasse.\n"
    b" * @type{cha\xeene}\n"
    b" */\n"
)


def test_header_bytes_round_trip_to_the_interface_file(tmp_path):
    header = tmp_path / "latin1.h"
    header.write_bytes(LATIN1_HEADER)
    documented = nibwell.Nibwell(header, "", {"cha\udceene": "str"}, {"cha\udceene": "str"})
    (function,) = documented.functions()
    assert function.name() == "caf\udce9"
    assert function.description().str() == "Le caf\udce9 \udcab noir \udcbb."
    assert function.name().encode("utf-8", "surrogateescape") == b"caf\xe9"
    # A table key taken from the header finds its entry: the text went through unchanged.
    assert function.pySignature() == "caf\udce9(tasse)->str"
    assert function.parameters()[0].pyType() == "str"

    # The interface file shows each such byte as \xHH, so that the module's source is valid
    # Python; a target that holds one is never written.
    assert documented.swigDocString() == ""
    assert function.description().swigDocString() == '"    Le caf\\\\xe9 \\\\xab noir \\\\xbb."\n'
    # What Python gives back to the toolkit is what the header holds.
    assert nibwell.escapeDocStringText(function.description().str()).encode(
        "utf-8", "surrogateescape") == b"Le caf\xe9 \xab noir \xbb."


def test_str_arguments_with_escapes_round_trip():
    text = "  caf\udce9 \u2615 \udcff  "
    assert nibwell.removeLeadingWhiteSpace(text) == text.lstrip()
    assert nibwell.InputStream(text).read() == text
    assert nibwell.InputStream(b"\xff\xfe\n").readline() == "\udcff\udcfe\n"
    table = nibwell.TypeTable()
    table["\udce9"] = "\udcff"
    assert dict(table) == {"\udce9": "\udcff"}


def test_text_that_no_bytes_stand_for_is_refused():
    # A lone surrogate outside the escape range stands for no byte at all.
    with pytest.raises(UnicodeEncodeError):
        nibwell.docStringStart("\ud800")
    with pytest.raises(UnicodeEncodeError):
        nibwell.TypeTable()["\ud800"] = "x"


def test_paths_that_are_not_utf8(tmp_path):
    header = os.path.join(os.fsencode(tmp_path), b"caf\xe9.h")
    with open(header, "wb") as file:
        file.write(LATIN1_HEADER)
    from_bytes = nibwell.Nibwell(header)
    assert from_bytes == nibwell.Nibwell(os.fsdecode(header))
    assert from_bytes.functions()[0].name() == "caf\udce9"
    example = nibwell.NibwellExample(header, "c++")
    assert example.str().encode("utf-8", "surrogateescape").startswith(b"/*!\n")


def test_a_path_with_a_nul_byte_is_refused(tmp_path):
    (tmp_path / "a.h").write_bytes(LATIN1_HEADER)
    # The C++ streams would stop at the NUL and read a.h instead.
    for call in [lambda: nibwell.Nibwell(str(tmp_path / "a.h") + "\0.bak"),
                 lambda: nibwell.NibwellExample(str(tmp_path / "a.h") + "\0", "c++"),
                 lambda: nibwell.writeTextToFile(str(tmp_path / "a.h") + "\0x", "text", 1)]:
        with pytest.raises(ValueError):
            call()
    assert (tmp_path / "a.h").read_bytes() == LATIN1_HEADER
