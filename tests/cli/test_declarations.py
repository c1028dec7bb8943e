"""The declaration after a function comment, read as C++ writes it: each shape below is read
(no -Wmissing-declaration, no other warning), and its default reaches the stub."""

import subprocess

import pytest

from test_stubs import PROGRAM, function

COMMENT = ("@function{f} @type{int}", "@param x the x", "@type{int}")
METHOD_COMMENT = ("@function{f} @type{int} @const", "@param x the x", "@type{int}")


def in_class(code, comment=METHOD_COMMENT, name="P"):
    return (f"/*!\n * @class {name}\n */\nclass {name} {{\n public:\n"
            + function(*comment, after=code) + " private:\n  double h_;\n};\n")


# (header, the definition the stub must hold)
SHAPES = [
    pytest.param(function(*COMMENT, after="int f(int x = 1)\n{\n  return x;\n}\n"),
                 "def f(x: int = ...) -> int:", id="brace on the next line"),
    pytest.param(in_class("  int f(int x = 1) const\n  {\n    return x;\n  }\n"),
                 "def f(self, x: int = ...) -> int:", id="method, brace on the next line"),
    pytest.param(in_class("  int f(int x = 1\n  )\n  const {\n    return x;\n  }\n"),
                 "def f(self, x: int = ...) -> int:", id="const after the parenthesis line"),
    pytest.param(in_class("  P(double x = 0)\n      : h_(x) {}\n",
                          ("@function{P}", "@param x the height", "@type{double}")),
                 "def __init__(self, x: float = ...) -> None:", id="constructor initialiser list"),
    pytest.param(in_class("  P(double x = 0)\n      : h_(x),\n        h_(x) {}\n",
                          ("@function{P}", "@param x the height", "@type{double}")),
                 "def __init__(self, x: float = ...) -> None:", id="initialisers over lines"),
    pytest.param(function(*COMMENT, after='LIB_DEPRECATED("Use g")\nint f(int x = 1);\n'),
                 "def f(x: int = ...) -> int:", id="deprecation macro on the line above"),
    pytest.param(function(*COMMENT, after="int\nf(int x = 1);\n"),
                 "def f(x: int = ...) -> int:", id="name on the line after the return type"),
    pytest.param("#define LIB_API\n" + function(*COMMENT, after="LIB_API int\nf(int x = 1);\n"),
                 "def f(x: int = ...) -> int:", id="export macro, name on the next line"),
    pytest.param(function(*COMMENT, after="LIB_API int f(int x = 1);\n"),
                 "def f(x: int = ...) -> int:", id="export macro"),
    pytest.param(function(*COMMENT, after="int f(int /*count*/ x = 1 /* one */);\n"),
                 "def f(x: int = ...) -> int:", id="comments in the parameter list"),
    pytest.param(function(*COMMENT, after="[[nodiscard]] int f(int x = 1);\n"),
                 "def f(x: int = ...) -> int:", id="attribute"),
    pytest.param(function(*COMMENT, after="int f(int x = 1) noexcept;\n"),
                 "def f(x: int = ...) -> int:", id="noexcept"),
    pytest.param(in_class("  int f(int x = 1) const override;\n"),
                 "def f(self, x: int = ...) -> int:", id="override"),
    pytest.param(in_class("  virtual int f(int x = 1) const final;\n"),
                 "def f(self, x: int = ...) -> int:", id="final"),
    pytest.param(in_class("  P(const P& x) = default;\n",
                          ("@function{P}", "@param x the other", "@type{const P&}")),
                 "def __init__(self, x: P) -> None:", id="= default"),
    pytest.param(function(*COMMENT, after="auto f(int x = 1) -> int;\n"),
                 "def f(x: int = ...) -> int:", id="trailing return type"),
    pytest.param(function(*COMMENT, after="template <typename T>\nint f(T x = T());\n"),
                 "def f(x: int = ...) -> int:", id="template"),
    pytest.param(function(*COMMENT, after="inline constexpr int f(int x = 1) { return x; }\n"),
                 "def f(x: int = ...) -> int:", id="inline constexpr, body on the line"),
]


@pytest.mark.parametrize("header, definition", SHAPES)
def test_each_declaration_shape_is_read_with_its_default(tmp_path, header, definition):
    (tmp_path / "api.h").write_text(header)
    result = subprocess.run([PROGRAM, "-o", "api.i", "--stubs", "api.pyi", "api.h"],
                            cwd=tmp_path, capture_output=True, text=True, check=False)
    assert (result.returncode, result.stderr) == (0, "")
    assert definition in (tmp_path / "api.pyi").read_text()
