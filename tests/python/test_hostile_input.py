"""Headers written to break the module: names long enough to overflow a recursive check, quotes
in names and type tables, bytes Python source cannot hold, and example paths leading out of the
examples directory. Each gives text SWIG and Python take, and reads no file it must not."""

import nibwell


def comment(name, *lines):
    return "/*!\n * @function{" + name + "}\n" + "".join(f" * {line}\n" for line in lines) + " */\n"


# Names of 50 KB once overflowed the stack of the regular expressions and killed the interpreter.
def test_names_of_50_kb_are_documented_or_skipped(tmp_path):
    long_name = "ns::" + "a" * 50_000
    names = [long_name, "f<" + "<" * 50_000 + ">", "operator" + "-" * 50_000, "-" * 50_000]
    header = tmp_path / "long.h"
    header.write_text("".join(comment(name) for name in names))
    warnings = []
    docs = nibwell.Nibwell(header, tmp_path, {}, {}, warnings)
    assert [f.name() for f in docs.functions()] == names
    assert [w.name for w in warnings if w.name != "missing-declaration"] == ["invalid-target"] * 3
    assert docs.swigDocString() == f'%feature("docstring")\n{long_name}\n"{long_name}()\\n"\n;'
    nibwell.writeStubs(tmp_path / "long.pyi", [header])
    compile((tmp_path / "long.pyi").read_text(), "long.pyi", "exec")


def test_quotes_in_type_tables_and_nul_bytes_are_escaped(tmp_path):
    header = tmp_path / "mode.h"
    header.write_bytes(comment("open", "@brief a\0b", "@param mode the mode", "@type{Mode}")
                       .encode())
    docs = nibwell.Nibwell(header, tmp_path, {}, {"Mode": 'Literal["r", "w"]'})
    assert '"mode: Literal[\\"r\\", \\"w\\"]\\n"' in docs.swigDocString()
    assert '"    a\\\\x00b"' in docs.swigDocString()


# An example path may climb out of the examples directory or lead out through a link: what is
# outside reads as empty, with a warning that says so.
def test_examples_outside_their_directory_read_as_empty(tmp_path):
    examples = tmp_path / "examples"
    examples.mkdir()
    (tmp_path / "secret.py").write_text("TOKEN = 'x'\n")
    (examples / "link.py").symlink_to(tmp_path / "secret.py")
    (examples / "inside.py").write_text("print(1)\n")
    header = tmp_path / "show.h"
    header.write_text(comment("show", "@PythonExample{../secret.py}", "@PythonExample{link.py}",
                              "@PythonExample{sub/../inside.py}"))
    (examples / "sub").mkdir()
    warnings = []
    docs = nibwell.Nibwell(header, examples, {}, {}, warnings)
    assert [e.str() for e in docs.functions()[0].pythonExamples()] == ["", "", "print(1)\n"]
    assert [w.message.split("' ")[-1] for w in warnings if w.name == "missing-example"] == [
        "is outside the examples directory: its Example section will be empty"] * 2
