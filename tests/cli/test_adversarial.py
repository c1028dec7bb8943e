"""Hostile code around the comments, through the nibwell command: each row is a header, the
command's options, and what the output or the warnings must (or must not) hold. Warnings are
matched by substring, whatever lines follow them."""

import re

import pytest

from test_command import run

# A type table whose key and value hold a backslash, for the rows that name "types.json".
TYPES = '{"parameter": {"path\\\\like": "path\\\\like", "int": "int"}}'


def function(name, declaration, tags=""):
    """A function comment and the declaration after it."""
    return f"/*!\n * @function{{{name}}} @type{{int}}\n{tags} */\n{declaration}\n"


def parameter(name, type_):
    return f" * @param {name} the {name}\n * @type{{{type_}}}\n"


# Each row: id, header, options, and what is expected:
#   targets      the directive targets, in any order
#   shows/hides  text the interface file holds / does not hold
#   quiet        text no warning holds
ROWS = [
    # Brace counting follows one branch of each conditional: two heads of one function, one in
    # each branch, put every later function in the namespace.
    ("both branches of #if",
     "namespace lib {\n#if LIB_V2\ninline int version(int a) {\n#else\n"
     "inline int version(int a, int b) {\n#endif\n  return a;\n}\n"
     + function("after", "int after();") + "}\n" + function("outside", "int outside();"),
     [], {"targets": ["lib::after", "outside"]}),
    ("#if 0 is left out",
     "#if 0\nnamespace old {\n#endif\n" + function("f", "int f();"),
     [], {"targets": ["f"]}),
    ("#else after #if 0 is read",
     "#if 0\nnamespace a {\n#elif defined(B)\nnamespace b {\n#else\nnamespace c {\n#endif\n"
     + function("f", "int f();") + "}\n" + function("g", "int g();"),
     [], {"targets": ["b::f", "g"]}),
    ("conditional in a class body",
     "namespace ns {\n/*!\n * @class C\n * @brief A class.\n */\nclass C {\n#ifdef V2\n"
     "  int f() {\n#else\n  int f(int) {\n#endif\n    return 0;\n  }\n};\n}\n"
     + function("outside", "int outside();"),
     [], {"targets": ["ns::C", "outside"]}),
    # A declaration over several lines: its last line goes on with what the lines before opened.
    ("raw string default over lines",
     "namespace n {\n" + function("f", 'int f(const char* s = R"(\n{)");')
     + function("h", "int h();") + "}\n" + function("g", "int g();"),
     [], {"targets": ["n::f", "n::h", "g"]}),
    ("block comment in a parameter list over lines",
     "namespace n {\n" + function("f", "int f(int a /* {\n} */);")
     + function("h", "int h();") + "}\n" + function("g", "int g();"),
     [], {"targets": ["n::f", "n::h", "g"]}),
    # Parameter lists.
    ("quote in a default",
     function("f", 'int f(const char* s = ")", int x = 0);',
              parameter("s", "const char*") + parameter("x", "int")),
     ["--style", "sphinx", "-Wno-unmapped-type"],
     {"shows": ['f(s=\\")\\", x=0)->int'], "quiet": ["parameter"]}),
    ("function pointer parameter",
     function("g", "int g(int (*cb)(int, int), int n);",
              parameter("cb", "int (*)(int, int)") + parameter("n", "int")),
     ["-Wno-unmapped-type"], {"shows": ["g(cb, n)->int"], "quiet": ["parameter"]}),
    ("array reference parameter",
     function("h", "int h(int (&b)[3]);", parameter("b", "int (&)[3]")),
     ["-Wno-unmapped-type"], {"shows": ["h(b)->int"], "quiet": ["parameter"]}),
    # Namespaces.
    ("inline namespace after ::",
     "namespace outer::inline v2 {\n" + function("a3", "int a3();") + "}\n",
     [], {"targets": ["outer::v2::a3"]}),
    ("namespace with __attribute__",
     'namespace __attribute__((visibility("default"))) vis {\n' + function("f", "int f();")
     + "}\n",
     [], {"targets": ["vis::f"]}),
    ("namespace with [[attribute]]",
     "namespace [[deprecated]] x {\n" + function("g", "int g();") + "}\n",
     [], {"targets": ["x::g"]}),
    ("stray brace ends a namespace head",
     "namespace d}{\n" + function("g", "int g();") + "}\n",
     [], {"targets": ["g"]}),
    # A header of one line without a line feed has no carriage returns either.
    ("one line, no line feed", "int x;", ["-Wcarriage-return-lines"],
     {"quiet": ["carriage return"]}),
    # Comment text.
    ("lone star before the closing */",
     "/*!\n * @function{f} @type{int}\n * @brief Text.\n **/\nint f();\n",
     [], {"shows": ['"    Text."'], "hides": ['"    *"']}),
    ("backslash in names and types",
     function("f", "int f(int a);", " * @param a\\b the value\n * @type{path\\like}\n"),
     ["-w", "-t", "types.json"],
     {"shows": ["f(a\\\\b)->int", "a\\\\b: path\\\\like"]}),
    # Braces in code no scope may count.
    ("braced default over several lines",
     "namespace ns {\nstruct Settings { int a, b; };\n"
     + function("configure", "int configure(Settings s = {\n    1, 2,\n});")
     + function("inside", "int inside();") + "}\n" + function("outside", "int outside();"),
     [], {"targets": ["ns::configure", "ns::inside", "outside"]}),
    ("braced default over several lines in a class",
     "/*!\n * @class C\n * @brief A class.\n */\nclass C {\n public:\n  /*!\n"
     "   * @function{configure} @type{int}\n   */\n  int configure(Settings s = {\n    1,\n"
     "  });\n  struct In { int y; };\n" + function("n", "int n();") + "};\n"
     + function("outside", "int outside();"),
     [], {"targets": ["C", "C::configure", "C::n", "outside"]}),
]


def targets(interface):
    return re.findall(r'%feature\("docstring"\)\n([^\n]*)\n', interface)


@pytest.mark.parametrize("header, options, expected",
                         [pytest.param(header, options, expected, id=name)
                          for name, header, options, expected in ROWS])
def test_hostile_code(workspace, header, options, expected):
    (workspace / "h.h").write_text(header)
    (workspace / "types.json").write_text(TYPES)
    result = run(*options, "-o", "-", "h.h", cwd=workspace)
    assert result.returncode == 0, result.stderr
    if "targets" in expected:
        assert sorted(targets(result.stdout)) == sorted(expected["targets"])
    for text in expected.get("shows", []):
        assert text in result.stdout
    for text in expected.get("hides", []):
        assert text not in result.stdout
    warnings = [line for line in result.stderr.splitlines() if "warning:" in line]
    for text in expected.get("quiet", []):
        assert not any(text in line for line in warnings), result.stderr
