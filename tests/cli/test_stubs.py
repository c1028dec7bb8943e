"""The typed stub: each rule that turns a documented declaration into a Python definition."""

import os
import subprocess
import sys

import pytest

PROGRAM = os.environ.get("NIBWELL_PROGRAM", "nibwell")


def function(declaration, *lines, after=""):
    return "/*!\n * " + declaration + "\n" + "".join(f" * {line}\n" for line in lines) + \
        " */\n" + after


def stub_of(tmp_path, header, *extra):
    (tmp_path / "api.h").write_bytes(header.encode(errors="surrogateescape"))
    result = subprocess.run([PROGRAM, *extra, "--stubs", "api.pyi", "api.h"], cwd=tmp_path,
                            capture_output=True, text=True, check=False)
    assert result.returncode == 0, result.stderr
    stub = (tmp_path / "api.pyi").read_text()
    compile(stub, "api.pyi", "exec")
    return stub


# A quote between digits separates them: the declaration is read, and the comment after it.
SEPARATED = (
    function("@function{wait} @type{void}", "@param ms how long", "@type{int}",
             after="void wait(int ms = 1'000);\n") +
    function("@function{stop} @type{void}", after="void stop();\n"))


@pytest.mark.parametrize("header, expected", [
    # Free function: parameter types from the parameter table, the return type from the
    # function table, and the docstring SWIG shows, as plain text.
    (function("@function{area} @type{double}", "@brief Area \"in\" m2.", "@param w width",
              "@type{double}", "@param n count", "@type{size_t}"),
     'def area(w: float, n: int) -> float:\n    """area(w, n)->float\n\nDescription\n'
     '--------------------\n    Area "in" m2.\n'),
    # A void return mapped to None, and no return type at all.
    (function("@function{reset} @type{void}"), "def reset() -> None:"),
    (function("@function{clear}"), "def clear() -> None:"),
    # Unmapped types, and types that are no valid annotation, become Any.
    (function("@function{make} @type{Widget}", "@param p the point", "@type{Point}"),
     "def make(p: Any) -> Any:"),
    # Keyword parameter names get a leading underscore, as SWIG renames them.
    (function("@function{join} @type{int}", "@param from start", "@type{int}",
              "@param lambda step", "@type{int}"),
     "def join(_from: int, _lambda: int) -> int:"),
    # A parameter name the stub could not declare: not an identifier, or given twice.
    (function("@function{open}", '@param x"y the mode', "@type{int}", "@param 2d flat",
              "@type{int}", "@param n a", "@type{int}", "@param n b", "@type{int}"),
     "def open(x_y: int, _2d: int, n: int, n_: int) -> None:"),
    # A NUL or a byte outside UTF-8 cannot stand in the source: the docstring shows it as \xHH.
    (function("@function{show}", "@brief a\x00b\udcff c"),
     '    a\\\\x00b\\\\xff c\n'),
    # Overloaded free functions: one @overload each, in header order.
    (function("@function{scale} @type{int}", "@param x x", "@type{int}") +
     function("@function{scale} @type{float}", "@param x x", "@type{double}"),
     "@overload\ndef scale(x: int) -> int:"),
    (function("@function{scale} @type{int}", "@param x x", "@type{int}") +
     function("@function{scale} @type{float}", "@param x x", "@type{double}"),
     '...\n\n@overload\ndef scale(x: float) -> float:'),
    (SEPARATED, "def wait(ms: int = ...) -> None:"),
    (SEPARATED, "def stop() -> None:"),
])
def test_free_functions(tmp_path, header, expected):
    assert expected in stub_of(tmp_path, header)


CLASS = (
    "/*!\n * @class Counter\n * @brief Counts things.\n */\nclass Counter {\n public:\n" +
    function("@function{Counter}", "@param start first value", "@type{int}",
             after="  Counter(int start);\n") +
    function("@function{total} @type{int} @const", after="  static int total();\n") +
    function("@function{add} @type{void}", "@param n how many", "@type{int}",
             after="  void add(int n);\n") +
    function("@function{add} @type{void}", "@param n how many", "@type{int}",
             "@param times repeats", "@type{int}", after="  void add(int n, int times);\n") +
    "};\n"
)


@pytest.mark.parametrize("expected", [
    'class Counter:\n    """\nDescription\n--------------------\n    Counts things.\n',
    # A method named like its class is the constructor.
    "    def __init__(self, start: int) -> None:",
    # A static declaration after the comment gives a static method.
    "    @staticmethod\n    def total() -> int:",
    # Overloaded methods, in header order.
    "    @overload\n    def add(self, n: int) -> None:",
    "    @overload\n    def add(self, n: int, times: int) -> None:",
])
def test_classes(tmp_path, expected):
    assert expected in stub_of(tmp_path, CLASS)


# Member operators under the names SWIG gives them; those SWIG leaves out stay out.
OPERATORS = (
    "/*!\n * @class Acc\n */\nclass Acc {\n public:\n" +
    function("@function{operator+=} @type{Acc&}", "@param x x", "@type{double}",
             after="  Acc& operator+=(double x);\n") +
    function("@function{operator-} @type{Acc} @const", after="  Acc operator-() const;\n") +
    function("@function{operator-} @type{Acc} @const", "@param x x", "@type{double}",
             after="  Acc operator-(double x) const;\n") +
    function("@function{operator()} @type{double} @const", "@param i i", "@type{int}",
             after="  double operator()(int i) const;\n") +
    function("@function{operator==} @type{bool} @const", "@param o o", "@type{const Acc&}",
             after="  bool operator==(const Acc& o) const;\n") +
    function("@function{operator bool} @const", after="  explicit operator bool() const;\n") +
    function("@function{operator[]} @type{double}", "@param i i", "@type{int}",
             after="  double operator[](int i);\n") +
    function("@function{operator=} @type{Acc&}", "@param o o", "@type{const Acc&}",
             after="  Acc& operator=(const Acc& o);\n") +
    "};\n"
)


@pytest.mark.parametrize("expected", [
    "    def __iadd__(self, x: float) -> Acc:",
    "    def __neg__(self) -> Acc:",
    "    def __sub__(self, x: float) -> Acc:",
    "    def __call__(self, i: int) -> float:",
    # Python compares with any object.
    "    def __eq__(self, o: object) -> bool:",
    "    def __bool__(self) -> bool:",
])
def test_operators_have_swigs_python_names(tmp_path, expected):
    (tmp_path / "types.json").write_text('{"function": {"Acc&": "Acc", "Acc": "Acc"}}')
    stub = stub_of(tmp_path, OPERATORS, "-t", "types.json")
    assert expected in stub
    assert "__getitem__" not in stub and "def operator" not in stub


# A pointer result may be null, and so may a parameter whose default is a null pointer.
NULLABLE = (
    "/*!\n * @class Node\n */\nclass Node {};\n" +
    function("@function{find} @type{Node*}", "@param from start", "@type{const Node*}",
             after="Node* find(const Node* from = nullptr);\n") +
    function("@function{first} @type{Node*}", "@param from start", "@type{const Node*}",
             after="Node* first(const Node* from = NULL);\n") +
    function("@function{name} @type{const char*}", after="const char* name();\n") +
    function("@function{count} @type{int}", after="int count();\n"))


@pytest.mark.parametrize("expected", [
    "from typing import Any, Optional, overload\n",
    "def find(_from: Optional[Node] = ...) -> Optional[Node]:",
    "def first(_from: Optional[Node] = ...) -> Optional[Node]:",
    "def name() -> Optional[str]:",
    "def count() -> int:",
])
def test_null_pointers_are_optional(tmp_path, expected):
    (tmp_path / "types.json").write_text(
        '{"function": {"Node*": "Node"}, "parameter": {"const Node*": "Node"}}')
    assert expected in stub_of(tmp_path, NULLABLE, "-t", "types.json")


def test_a_stub_without_null_pointers_imports_no_optional(tmp_path):
    header = function("@function{count} @type{int}", after="int count();\n")
    assert "from typing import Any, overload\n" in stub_of(tmp_path, header)


# Overloads that Python cannot tell apart are one; a narrower one goes before a broader one.
OVERLOADS = "".join(
    function("@function{size} @type{int}", "@param x x", f"@type{{{cpp}}}",
             after=f"int size({cpp} x);\n")
    for cpp in ["int", "unsigned", "int64_t", "bool", "double"]) + "".join(
    function("@function{pad} @type{void}", *params, after="void pad();\n")
    for params in [["@param a a", "@type{int}", "@param b b", "@type{int}"],
                   ["@param a a", "@type{int}"]])


@pytest.mark.parametrize("expected", [
    "@overload\ndef size(x: bool) -> int:",
    "...\n\n@overload\ndef size(x: int) -> int:",
    "...\n\n@overload\ndef size(x: float) -> int:",
    "@overload\ndef pad(a: int, b: int) -> None:",
    "...\n\n@overload\ndef pad(a: int) -> None:",
])
def test_overloads_are_merged_and_ordered_to_be_reachable(tmp_path, expected):
    stub = stub_of(tmp_path, OVERLOADS)
    assert expected in stub
    assert stub.index("def size(x: bool)") < stub.index("def size(x: int)") < \
        stub.index("def size(x: float)")
    assert stub.count("def size(") == 3


def test_overloads_that_become_one_are_no_overloads(tmp_path):
    header = "".join(function("@function{id} @type{int}", "@param x x", f"@type{{{cpp}}}",
                              after=f"int id({cpp} x);\n") for cpp in ["int", "uint64_t"])
    stub = stub_of(tmp_path, header)
    assert "\ndef id(x: int) -> int:" in stub and "@overload" not in stub


def test_a_stub_of_overloads_passes_mypy_strict(tmp_path):
    stub_of(tmp_path, OVERLOADS)
    result = mypy_strict(tmp_path, "api.pyi")
    assert result.returncode == 0, result.stdout


# From the code of a documented class: its public bases the stub defines, its constants, static
# data and enumerators, and which documented methods the module has (only public ones).
DERIVED = (
    "/*!\n * @class Node\n */\nclass Node {\n public:\n" +
    function("@function{id} @type{int}", after="  int id();\n") + "};\n"
    "/*!\n * @class Document\n */\nclass Document : public ns::Node, private Other {\n"
    " public:\n  static const int kMax = 5;\n  static constexpr double kPi = 3.5;\n"
    "  static int count;\n  int value = 0;\n" +
    function("@function{total} @type{int}", after="  static int total();\n") +
    " protected:\n" + function("@function{hidden} @type{void}", after="  void hidden();\n") +
    "  static const int kHidden = 1;\n"
    " public:\n  enum Direction {\n    Up,\n    Down = (1 << 2)\n  };\n"
    "  enum class Mode { A, B };\n};\n")


@pytest.mark.parametrize("expected", [
    "class Node:\n",
    "class Document(Node):\n",
    "    kMax: int\n    kPi: float\n    count: int\n    value: int\n    Up: int\n    Down: int\n"
    "    Mode_A: int\n    Mode_B: int\n",
    # A static member without a constant value is a variable: the module has "cvar".
    "\ncvar: Any\n",
    "    @staticmethod\n    def total() -> int:",
])
def test_class_code_gives_bases_and_attributes(tmp_path, expected):
    assert expected in stub_of(tmp_path, DERIVED, "-w")


@pytest.mark.parametrize("left_out", ["hidden", "kHidden", "Other", " A:", " Mode:"])
def test_what_the_module_does_not_have_is_left_out(tmp_path, left_out):
    assert left_out not in stub_of(tmp_path, DERIVED, "-w")


def test_a_class_of_the_module_is_a_valid_annotation(tmp_path):
    (tmp_path / "types.json").write_text('{"function": {"Counter": "Counter"}}')
    header = CLASS + function("@function{make} @type{Counter}", after="Counter make();\n")
    assert "def make() -> Counter:" in stub_of(tmp_path, header, "-t", "types.json")


def test_stubs_alone_write_no_interface_and_with_output_both(tmp_path):
    header = function("@function{reset} @type{void}", after="void reset();\n")
    (tmp_path / "api.h").write_text(header)
    result = subprocess.run([PROGRAM, "--stubs", "api.pyi", "api.h"], cwd=tmp_path,
                            capture_output=True, text=True, check=False)
    assert (result.returncode, result.stdout) == (0, "")
    assert sorted(p.name for p in tmp_path.iterdir()) == ["api.h", "api.pyi"]
    subprocess.run([PROGRAM, "-o", "api.i", "--stubs", "api.pyi", "api.h"], cwd=tmp_path,
                   check=True)
    assert (tmp_path / "api.i").read_text().startswith('%feature("docstring")\nreset\n')
    result = subprocess.run([PROGRAM, "--check", "-o", "api.i", "--stubs", "api.pyi", "api.h"],
                            cwd=tmp_path, capture_output=True, text=True, check=False)
    assert (result.returncode, result.stderr) == (0, "")
    (tmp_path / "api.pyi").write_text("stale")
    result = subprocess.run([PROGRAM, "--check", "-o", "api.i", "--stubs", "api.pyi", "api.h"],
                            cwd=tmp_path, capture_output=True, text=True, check=False)
    assert (result.returncode, result.stderr) == (
        1, "nibwell: api.pyi is stale: run nibwell without --check\n")


# Names that would make a definition invalid, and defaults from the declaration.
AWKWARD = (
    "/*!\n * @class Shape\n */\nclass Shape {\n public:\n" +
    function("@function{toString} @type{std::string} @const", "@param precision digits",
             "@type{int}", after="  std::string toString(int precision = 3) const;\n") +
    function("@function{move} @type{void}", "@param self the shape", "@type{int}",
             "@param self_ again", "@type{int}", after="  void move(int self, int self_);\n") +
    "};\n" +
    function("@function{pair} @type{void}", "@param a a", "@type{int}", "@param a again",
             "@type{int}", "@param a_ more", "@type{int}", after="void pair(int a, int a_);\n") +
    # Python takes no parameter without a default after one with a default.
    function("@function{swap} @type{void}", "@param b b", "@type{int}", "@param a a",
             "@type{int}", after="void swap(int a,\n          int b = 2);\n") +
    function("@function{pad} @type{void}", "@param s text", "@type{const std::string&}",
             "@param fill the character", "@type{char}",
             after='void pad(const std::string& s = "a, b", char fill = \',\');\n')
)


@pytest.mark.parametrize("expected", [
    "    def toString(self, precision: int = ...) -> str:",
    "    def move(self, _self: int, self_: int) -> None:",
    "def pair(a: int, a_: int, a__: int) -> None:",
    "def swap(b: int, a: int) -> None:",
    "def pad(s: str = ..., fill: str = ...) -> None:",
    # The stub is incomplete: the names the headers do not document are Any.
    "\ndef __getattr__(name: str) -> Any: ...\n",
    "\n    def __getattr__(self, name: str) -> Any: ...\n",
])
def test_defaults_and_renamed_parameters(tmp_path, expected):
    assert expected in stub_of(tmp_path, AWKWARD)


def mypy_strict(directory, *files):
    return subprocess.run([sys.executable, "-m", "mypy", "--strict", "--no-incremental",
                           "--cache-dir", os.devnull, *files],
                          cwd=directory, capture_output=True, text=True, check=False)


# Parameters the declarations leave unnamed: no @param documents them, and the stub names them
# as SWIG does, "argN" counting the object of a method first.
UNNAMED = (
    function("@function{load} @type{int}", after="int load(FILE*);\n") +
    "/*!\n * @class V\n */\nclass V {\n public:\n" +
    function("@function{f} @type{int}", "@param y the y", "@type{int}",
             after="  int f(int, int y);\n") +
    function("@function{g} @type{int}", after="  static int g(const char*);\n") +
    "".join(function("@function{visit}", after=f"  void visit({type});\n")
            for type in ("bool", "int", "double", "const char*")) +
    "};\n")


@pytest.mark.parametrize("expected", [
    'def load(arg1: Any) -> int:\n    """load(arg1)->int\n',
    "    def f(self, arg2: int, y: int) -> int:\n        \"\"\"f(arg2, y)->int\n",
    "    @staticmethod\n    def g(arg1: str) -> int:",
    # Overloads that differ only in unnamed parameters stay apart, one @overload each.
    "    @overload\n    def visit(self, arg2: bool) -> None:",
    "    @overload\n    def visit(self, arg2: int) -> None:",
    "    @overload\n    def visit(self, arg2: float) -> None:",
    "    @overload\n    def visit(self, arg2: str) -> None:",
])
def test_unnamed_parameters_are_named_as_swig_names_them(tmp_path, expected):
    assert expected in stub_of(tmp_path, UNNAMED)


@pytest.mark.parametrize("header, script", [
    (AWKWARD, "shape = api.Shape()\ntext: str = shape.toString()\n"
              "api.pad()\napi.undocumented(1)\nshape.undocumented()\n"),
    (UNNAMED, "n: int = api.load(None) + api.V.g('s')\nv = api.V()\n"
              "n = v.f(1, y=2)\nv.visit(True)\nv.visit(1)\nv.visit(1.5)\nv.visit('s')\n"),
], ids=["awkward names", "unnamed parameters"])
def test_a_stub_and_a_script_using_it_pass_mypy_strict(tmp_path, header, script):
    stub_of(tmp_path, header)
    (tmp_path / "use.py").write_text("import api\n\n" + script)
    result = mypy_strict(tmp_path, "api.pyi", "use.py")
    assert result.returncode == 0, result.stdout


# Names of 50 KB and a long Python type once overflowed the stack of the recursive checks.
def test_long_names_and_types_give_a_valid_stub(tmp_path):
    (tmp_path / "types.json").write_text(
        '{"parameter": {"Long": "%s"}, "function": {"Long": "%s"}}'
        % ("list[" * 10_000 + "int" + "]" * 10_000, "a" * 50_000))
    header = "".join(function("@function{" + name + "} @type{Long}", "@param x x", "@type{Long}")
                     for name in ["f" * 50_000, "ns::" + "a" * 50_000, "operator" + "-" * 50_000])
    stub = stub_of(tmp_path, header, "-w", "-t", "types.json")
    assert "def " + "f" * 50_000 + "(x: Any) -> Any:" in stub
    assert stub.count("def ") - stub.count("def __getattr__") == 1


def test_a_method_parameter_named_self_is_renamed(tmp_path):
    header = ("/*!\n * @class Box\n */\nclass Box {\n" +
              function("@function{put}", "@param self the value", "@type{int}") + "};\n")
    assert "    def put(self, _self: int) -> None:" in stub_of(tmp_path, header)


# What no comment documents is listed from the code: free functions of any namespace, and the
# public methods of documented classes.
UNDOCUMENTED = (
    "namespace shapes {\n" +
    function("@function{scale} @type{int}", "@param x x", "@type{int}", after="int scale(int x);\n") +
    "double scale(double x,\n             int times = 2);\n"
    "inline int twice(int n) { return helper(n) * 2; }\n"
    "template <typename T> T largest(T a, T b);\n"
    "#define SQUARE(x) \\\n  ((x) * (x))\n"
    "DECLARE_SHAPE(Circle);\n"
    "bool operator==(const Box& a, const Box& b);\n"
    "int removed(int) = delete;\n"
    "}  // namespace shapes\n"
    "namespace {\ninline int internal() { return 1; }\n}  // namespace\n"
    "const char* kUsage = R\"(usage: {\n)\";\n"
    "int after(int x);\n"
    "constexpr int kMask = 0xFF'FF;\n"
    "int masked(int x);\n"
    "/*!\n * @class Box\n */\n"
    "class Box {\n"
    "  void privateByDefault();\n"
    " public:\n"
    "  Box(int side);\n"
    "  ~Box();\n"
    "  struct Corner {\n"
    "   private:\n"
    "    int corner();\n"
    "  };\n"
    "  int side(int from) const;  // after the nested type, public still\n"
    " protected:\n"
    "  void grow();\n"
    " private:\n"
    "  void shrink();\n"
    "};\n"
    "struct Pair {\n  int first();\n};\n"
    "/*!\n * @class Point\n */\n"
    "struct Point {\n  double norm() const;\n};\n"
    "inline double Point::norm() const { return 0; }\n"
    "inline void Box :: outOfClass() {}\n"
)


@pytest.mark.parametrize("expected", [
    # An undocumented overload of a documented function, in a namespace.
    "@overload\ndef scale(x: int) -> int:\n",
    "@overload\ndef scale(x: float, times: int = ...) -> float: ...\n",
    "\ndef twice(n: int) -> int: ...\n",
    "\n    def __init__(self, side: int) -> None: ...\n",
    "\n    def side(self, _from: int) -> int: ...\n",
    # A struct's members are public unless it says otherwise.
    "\n    def norm(self) -> float: ...\n",
    # After a raw string over lines, and after a hexadecimal number with a digit separator.
    "\ndef after(x: int) -> int: ...\n",
    "\ndef masked(x: int) -> int: ...\n",
])
def test_undocumented_functions_are_listed(tmp_path, expected):
    assert expected in stub_of(tmp_path, UNDOCUMENTED)


@pytest.mark.parametrize("left_out", [
    # Not public: private by a class's default, protected, private.
    "privateByDefault", "grow", "shrink",
    # A nested type's members, those of a class no comment documents, and those of an anonymous
    # namespace, which SWIG leaves out.
    "corner", "first", "internal",
    # Templates, macros, operators and destructors, deleted functions, calls in a body.
    "largest", "SQUARE", "DECLARE_SHAPE", "operator", "Box(", "removed", "helper",
    # A member defined out of its class is the class's, not a function of the module.
    "\ndef norm", "outOfClass",
])
def test_undocumented_declarations_left_out(tmp_path, left_out):
    assert left_out not in stub_of(tmp_path, UNDOCUMENTED)


def test_a_stub_with_undocumented_functions_passes_mypy_strict(tmp_path):
    stub_of(tmp_path, UNDOCUMENTED)
    result = mypy_strict(tmp_path, "api.pyi")
    assert result.returncode == 0, result.stdout


# The stub is written a part at a time; --check compares the file with the text held whole.
def test_a_stub_of_many_parts_is_written_whole(tmp_path):
    header = "".join(function(f"@function{{f{i}}} @type{{int}}", "@brief " + "word " * 100,
                              after=f"int f{i}();\n") for i in range(3000))
    stub = stub_of(tmp_path, header)
    assert len(stub) > 1 << 20 and stub.count("\ndef f") == 3000
    check = subprocess.run([PROGRAM, "--check", "--stubs", "api.pyi", "api.h"], cwd=tmp_path,
                           capture_output=True, text=True, check=False)
    assert (check.returncode, check.stderr) == (0, "")
    printed = subprocess.run([PROGRAM, "--stubs", "-", "api.h"], cwd=tmp_path,
                             capture_output=True, text=True, check=True)
    assert printed.stdout == stub


# Parameters that SWIG's OUTPUT typemaps hand back: out of the call, into the result.
RESULTS = (
    function("@function{polar} @type{void}", "@param r radius", "@type{double}",
             "@param x east", "@type{double&}", "@param y north", "@type{double &}",
             after="void polar(double r, double& x, double& y);\n") +
    function("@function{root} @type{bool}", "@param v value", "@type{double}", "@param r root",
             "@type{double&}", "@return Whether it has one.",
             after="bool root(double v, double& r);\n") +
    function("@function{half} @type{void}", "@param v value", "@type{double}", "@param h half",
             "@type{double&}", after="void half(double v, double& h);\n") +
    # Only the declaration names the type; a default stays on the arguments that are left.
    function("@function{count} @type{int}", "@param n how many", "@type{int}",
             "@param rest what is left", "@type{long}",
             after="int count(long& rest, int n = 2);\n") +
    function("@function{read} @type{void}", "@param[out] value what was read",
             "@type{int*}", "@param fd descriptor", "@type{int}",
             after="void read(int* value, int fd);\n"))


@pytest.mark.parametrize("options, expected", [
    # Several results are a list, as SWIG 4.1 gives them; a void function's only result is the
    # value alone; a return value comes first in the list.
    (["--output-type", "double&"], "def polar(r: float) -> list[float]:\n"
                                   '    """polar(r)->list[float]\n'),
    (["--output-type", "double &"], "def root(v: float) -> list[bool | float]:"),
    (["--output-type", "double&"], "def half(v: float) -> float:\n"
                                   '    """half(v)->float\n'),
    (["--output-type", "long &"], "def count(n: int = ...) -> list[int]:"),
    # @param[out] names the parameter after it; it is a result only with --out-params.
    ([], "def read(value: Any, fd: int) -> None:\n"
         '    """read(value, fd)->None\n'),
    (["--out-params"], "def read(fd: int) -> int:\n"
                       '    """read(fd)->int\n'),
    # Without an option, references are arguments as before.
    ([], "def polar(r: float, x: Any, y: Any) -> None:"),
])
def test_result_parameters(tmp_path, options, expected):
    assert expected in stub_of(tmp_path, RESULTS, "-w", *options)


# The results leave the Parameters section for the Returns section, with the value types; the
# Sphinx style adds the result type above the text.
ROOT_DOCSTRING = '''\
%feature("docstring")
root
"root(v)->list[bool | float]\\n"
"\\nParameters\\n"
"--------------------\\n"
"v: float\\n"
"    value"
"\\n"
"\\nReturns\\n"
"--------------------\\n"
{type_line}"    Whether it has one."
"\\n"
"r: float\\n"
"    root"
"\\n"
"\\n"
;'''
ROOT_DOCSTRINGS = {
    "default": ROOT_DOCSTRING.format(type_line=""),
    "sphinx": ROOT_DOCSTRING.format(type_line='"list[bool | float]\\n"\n'),
}


@pytest.mark.parametrize("style", ["default", "sphinx"])
def test_result_parameters_in_the_docstring(tmp_path, style):
    (tmp_path / "api.h").write_text(RESULTS)
    result = subprocess.run([PROGRAM, "-w", "--style", style, "--output-type", "double&",
                             "api.h"], cwd=tmp_path, capture_output=True, text=True, check=False)
    assert result.returncode == 0, result.stderr
    assert ROOT_DOCSTRINGS[style] in result.stdout


# What the module has beyond the declarations of a class: SWIG copies the members of what
# operator-> points to onto the class (only the const ones through a pointer to const, and not
# what the class has itself); a macro continued over lines is a constant; a method documented in
# an undocumented nested class is not the outer class's; a member after a long comment is read.
POINTERS = (
    "/*!\n * @class Value\n */\nclass Value {\n public:\n  int size() const;\n  void clear();\n"
    "  int get() const;\n  int get();\n  static int count();\n  static const int kMax = 3;\n"
    "  bool operator==(const Value& other) const;\n};\n"
    "/*!\n * @class ConstIter\n */\nclass ConstIter {\n public:\n"
    "  typedef const Value* pointer;\n  pointer operator->() const;\n"
    "  bool operator==(const ConstIter& other) const;\n};\n"
    "/*!\n * @class Iter\n */\nclass Iter {\n public:\n  using pointer = Value*;\n"
    "  pointer operator->() const { return nullptr; }\n};\n"
    "#define VERSION_HEXA \\\n  ((1 << 24) | \\\n   (9 << 16))\n"
    "/*!\n * @class Outer\n */\nclass Outer {\n public:\n  class Inner {\n   public:\n" +
    function("@function{made} @type{int} @const", after="    int made() const;\n") +
    "  };\n  /* A long comment\n" + "   * over many lines\n" * 40 + "   */\n  int tail;\n};\n")


def class_of(stub, name):
    return stub.split(f"\nclass {name}")[1].split("\nclass ")[0]


@pytest.mark.parametrize("name, present, absent", [
    ("ConstIter", ["    def size(self) -> int: ...", "    @property\n    def kMax(self) -> int: ...",
                   "    def __deref__(self) -> Any: ..."],
     ["def clear(", "def get(", "def count(",
      "def __eq__(self, other: object) -> bool: ...\n\n    def __eq__"]),
    ("Iter", ["    def clear(self) -> None: ...", "    def get(self, *args: Any) -> int: ...",
              "    def count(self) -> int: ...", "    def __eq__(self, other: object) -> bool"],
     ["@staticmethod"]),
    ("Outer", ["    tail: int\n"], ["def made("]),
])
def test_what_swig_adds_and_takes_away(tmp_path, name, present, absent):
    stub = stub_of(tmp_path, POINTERS)
    assert "\nVERSION_HEXA: int\n" in stub
    members = class_of(stub, name)
    assert all(text in members for text in present), members
    assert not any(text in members for text in absent), members


def test_a_stub_of_copied_members_passes_mypy_strict(tmp_path):
    stub_of(tmp_path, POINTERS)
    result = mypy_strict(tmp_path, "api.pyi")
    assert result.returncode == 0, result.stdout
