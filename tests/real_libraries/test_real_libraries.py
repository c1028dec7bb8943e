"""nibwell on real third-party headers (jsoncpp, Box2D from Debian): their Doxygen comments are
converted to nibwell comments, the docstrings and stub nibwell writes go into a SWIG module of
the real library, and the comments that reach help() are counted. The counts of today are a
floor; `report.py` prints each loss with its cause."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

from doxygen_to_nibwell import convert, strip_code
from libraries import LIBRARIES
from measurement import build, measure, shows_text, stub_errors, table

HERE = Path(__file__).resolve().parent
PROGRAM = os.environ.get("NIBWELL_PROGRAM", "nibwell")

# Documented classes and functions whose comment text reaches help(), as nibwell achieves
# today; a fix that keeps more raises them.
FLOORS = {"jsoncpp": 91, "box2d": 231}


def parse_and_print(module):
    reader, root = module.Reader(), module.Value()
    assert reader.parse('{"a": [1, 2]}', root)
    return root.toStyledString()


def drop_a_body(module):
    world = module.b2World(module.b2Vec2(0.0, -10.0))
    definition = module.b2BodyDef()
    definition.type = module.b2_dynamicBody
    body = world.CreateBody(definition)
    box = module.b2PolygonShape()
    box.SetAsBox(1.0, 1.0)
    body.CreateFixture(box, 1.0)
    world.Step(1.0 / 60.0, 6, 2)
    # One step of semi-implicit Euler under gravity: y = -10 / 60 / 60.
    return round(body.GetPosition().y, 5)


# What a call through each module returns when it links and runs the real library.
SMOKE = {"jsoncpp": (parse_and_print, '{\n\t"a" : \n\t[\n\t\t1,\n\t\t2\n\t]\n}\n'),
         "box2d": (drop_a_body, -0.00278)}


@pytest.fixture(scope="module", params=LIBRARIES, ids=lambda library: library.name)
def built(request, tmp_path_factory):
    return build(request.param, PROGRAM, tmp_path_factory.mktemp(request.param.name))


def test_the_module_with_nibwell_docstrings_builds_imports_and_runs(built):
    assert "docstrings.i" not in built.swig_messages, built.swig_messages
    call, expected = SMOKE[built.library.name]
    assert call(built.module) == expected


def test_documented_items_reaching_help_do_not_fall_below_today(built):
    measurement = measure(built)
    print("\n" + table([measurement], {}))
    assert measurement.wrapped > 0 and measurement.documented >= measurement.wrapped
    assert measurement.in_help >= FLOORS[built.library.name]


# The same with nibwell's Doxygen dialect on the libraries' own, unmodified headers, whose
# sections and links show as the library wrote them (shows_text): every wrapped item but one.
# Their stub, with the classes the comments document as types, is as true to the module.
DOXYGEN_FLOORS = {"jsoncpp": 91, "box2d": 231}


@pytest.mark.parametrize("library", LIBRARIES, ids=lambda library: library.name)
def test_the_doxygen_dialect_reads_the_unmodified_headers(library, tmp_path):
    doxygen = build(library, PROGRAM, tmp_path, mode="doxygen")
    assert "docstrings.i" not in doxygen.swig_messages, doxygen.swig_messages
    measurement = measure(doxygen, shows_text)
    mypy, stubtest = stub_errors(doxygen)
    print("\n" + table([measurement], {library.name: (len(mypy), len(stubtest))}))
    assert measurement.in_help >= DOXYGEN_FLOORS[library.name]
    assert (mypy, stubtest) == ([], [])


def test_stub_passes_mypy_strict_and_stubtest(built):
    mypy, stubtest = stub_errors(built)
    print(f"\n{built.library.name}: mypy --strict {len(mypy)} errors, stubtest {len(stubtest)}")
    assert mypy == []
    assert stubtest == [], "\n".join(stubtest)


# A script that uses each library as its documentation shows, and what it prints.
USAGE = {"jsoncpp": ("jsoncpp_usage.py", "UTF-8 7 ['python', 'c++'] 3 True 3 True\n"
                                         "[ 1, 2.5, true ]\n"),
         "box2d": ("box2d_usage.py", "0.00 1.01 0.00 2\n")}


def test_a_user_script_type_checks_against_the_stub_and_runs(built):
    script, printed = USAGE[built.library.name]
    environment = dict(os.environ, MYPYPATH=str(built.directory), PYTHONPATH=str(built.directory))
    mypy = subprocess.run([sys.executable, "-m", "mypy", "--strict", "--no-incremental",
                           "--cache-dir", os.devnull, HERE / script],
                          capture_output=True, text=True, check=False, env=environment)
    assert mypy.returncode == 0, mypy.stdout
    ran = subprocess.run([sys.executable, HERE / script], capture_output=True, text=True,
                         check=False, env=environment)
    assert (ran.returncode, ran.stdout) == (0, printed), ran.stderr


def code_lines(text):
    code, _ = strip_code(text.split("\n"))
    return [line.rstrip() for line in code if line.strip()]


@pytest.mark.parametrize("library", LIBRARIES, ids=lambda library: library.name)
def test_conversion_changes_comments_only(library):
    # Some headers the module wraps (versions, types) document nothing.
    documented = []
    for header in library.headers:
        original = header.read_text(encoding="utf-8")
        converted, items = convert(original, header.name)
        assert code_lines(converted) == code_lines(original), header
        assert all(item.words for item in items), header
        documented += items
    assert documented


# Each Doxygen form, and what must stay as it was: private members, data members, and a
# method defined outside its class.
CONVERSIONS = [
    ("/// Adds two.\n/// @param a first\n/// @return The sum.\nint add(int a, int b);",
     ["/*!", " * @function{add} @type{int}", " * @brief Adds two.", " * @param a first",
      " * @type{int}", " * @param b", " * @type{int}", " * @return The sum.", " */",
      "int add(int a, int b);"]),
    ("/** \\brief Scales.\n *\n * More text.\n * \\param[in] f the factor\n * \\note Slow.\n */\n"
     "void scale(const Factor& f) const;",
     ["/*!", " * @function{scale} @type{void} @const", " * @brief Scales.", " *",
      " * More text.", " * @param f the factor", " * @type{const Factor&}", " * @note Slow.",
      " */", "void scale(const Factor& f) const;"]),
    ("//! A shape.\nclass API_EXPORT Shape : public Base {\n public:\n"
     "  Shape(); ///< Makes one.\n private:\n  /// Hidden.\n  void hidden();\n};",
     ["/*!", " * @class Shape", " * @brief A shape.", " */",
      "class API_EXPORT Shape : public Base {", " public:",
      "  /*!", "   * @function{Shape}", "   * @brief Makes one.", "   */", "  Shape();",
      " private:", "  /// Hidden.", "  void hidden();", "};"]),
    ("/// The width.\nfloat width;\n/// Defined here.\ninline void Shape::hidden() {}",
     ["/// The width.", "float width;", "/// Defined here.", "inline void Shape::hidden() {}"]),
    # The symbol of an operator is no initializer nor template bracket; a macro keeps its comment.
    ("/// Adds.\nvoid operator += (const V& v);\n/// Less.\nbool operator<=(int a) const;",
     ["/*!", " * @function{operator+=} @type{void}", " * @brief Adds.", " * @param v",
      " * @type{const V&}", " */", "void operator += (const V& v);", "/*!",
      " * @function{operator<=} @type{bool} @const", " * @brief Less.", " * @param a",
      " * @type{int}", " */", "bool operator<=(int a) const;"]),
    ("/// The limit.\n#define LIMIT 8\n/// Made.\nclass Made {};",
     ["/// The limit.", "#define LIMIT 8", "/*!", " * @class Made", " * @brief Made.", " */",
      "class Made {};"]),
]


@pytest.mark.parametrize("header, expected", CONVERSIONS)
def test_doxygen_comments_become_nibwell_comments(header, expected):
    converted, _ = convert(header)
    assert converted.split("\n") == expected


def test_items_name_their_class_and_the_opening_words_of_their_comment():
    _, items = convert(CONVERSIONS[2][0], "shape.h")
    assert [(item.kind, item.scope, item.name, item.words, item.line) for item in items] == [
        ("class", (), "Shape", "A shape.", 2), ("function", ("Shape",), "Shape", "Makes one.", 4)]
