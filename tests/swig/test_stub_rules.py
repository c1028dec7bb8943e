"""The stub of a header with each rule the stub follows, checked against the module SWIG builds
from it: it passes mypy --strict and stubtest, and realistic calls type-check and run."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

from test_namespaces import build_module

HERE = Path(__file__).resolve().parent
HEADER = HERE / "data" / "stub_rules.h"
USAGE = HERE / "stub_rules_usage.py"
TYPES = ('{"function": {"Node*": "Node", "Counter&": "Counter"},'
         ' "parameter": {"const Node&": "Node", "const Node*": "Node", "const Counter&": "Counter"}}')
# Only what SWIG adds to every proxy class, and the class __getattr__ the stub adds.
ALLOWLIST = "tally\\..*\\.thisown\ntally\\..*\\.__swig_destroy__\ntally\\..*\\.__getattr__\n"


@pytest.fixture(scope="module")
def stub_dir(tmp_path_factory):
    directory = tmp_path_factory.mktemp("stub_rules")
    (directory / "types.json").write_text(TYPES)
    # The enum's "};" is a nested block's end, which the class reader may take for the class's.
    build_module(directory, "tally", HEADER, prelude="%include <stdint.i>",
                 extra=["-t", "types.json", "-Wno-early-class-end", "--stubs", "tally.pyi"])
    return directory


def mypy_strict(stub_dir, target):
    return subprocess.run([sys.executable, "-m", "mypy", "--strict", "--no-incremental",
                           "--cache-dir", os.devnull, target],
                          capture_output=True, text=True, check=False, cwd=stub_dir,
                          env=dict(os.environ, MYPYPATH=str(stub_dir)))


def test_stub_passes_mypy_strict(stub_dir):
    result = mypy_strict(stub_dir, "tally.pyi")
    assert result.returncode == 0, result.stdout


def test_stub_matches_the_module(stub_dir):
    (stub_dir / "allowlist.txt").write_text(ALLOWLIST)
    result = subprocess.run([sys.executable, "-m", "mypy.stubtest", "tally", "--allowlist",
                             "allowlist.txt"], capture_output=True, text=True, check=False,
                            cwd=stub_dir, env=dict(os.environ, MYPYPATH=str(stub_dir)))
    assert result.returncode == 0, result.stdout + result.stderr


def raises(constructor):
    """The message of what calling `constructor` raises."""
    with pytest.raises(AttributeError) as raised:
        constructor()
    return str(raised.value)


CONSTRUCTORLESS = "    def __init__(self, *args: Any, **kwargs: Any) -> None: ...\n"


# Each rule, as the module SWIG built shows it.
@pytest.mark.parametrize("stub_line, shown", [
    ("class Counter(Node):", lambda m: m.Counter.__mro__[1] is m.Node),
    ("    def __iadd__(self, x: float) -> Counter:", lambda m: "__iadd__" in vars(m.Counter)),
    ("    def __call__(self) -> float:", lambda m: "__call__" in vars(m.Counter)),
    ("    def __eq__(self, other: object) -> bool:", lambda m: "__eq__" in vars(m.Counter)),
    ("    def find(self, i: int) -> Optional[Node]:", lambda m: m.Counter().find(0) is None),
    ("    def pick(self, node: Optional[Node] = ...) -> int:", lambda m: m.Counter().pick(None) == 0),
    ("    kLimit: int\n", lambda m: m.Counter.kLimit == 10),
    ("    kScale: float\n", lambda m: m.Counter.kScale == 2.5),
    ("    Up: int\n", lambda m: m.Counter.Up == 0),
    ("    @staticmethod\n    def made() -> int:", lambda m: m.Counter.made() == 3),
    ("    @overload\n    def size(self, x: bool) -> int:", lambda m: m.Counter().size(True) == 4),
    ("    Mode_Slow: int\n", lambda m: m.Counter.Mode_Slow == 1),
    # Parameters as SWIG names them: a keyword after "_", an unnamed one after its place.
    ("    def shift(self, _lambda: int) -> int:", lambda m: m.Counter().shift(_lambda=6) == 6),
    ("    def step(self, arg2: int, arg3: int = ...) -> int: ...",
     lambda m: m.Counter().step(arg2=1) == 3),
    # Two C++ overloads, one Python signature: the module takes *args.
    ("    def level(self, *args: Any) -> int: ...", lambda m: m.Counter().level() == 5),
    ("    def __lt__(self, other: Counter) -> bool: ...", lambda m: not m.Counter() < m.Counter()),
    ("    x: float\n    y: float\n", lambda m: m.Point().y == 0),
    ("    @property\n    def serial(self) -> int: ...",
     lambda m: m.Point().serial == 7 and m.Point.serial.fset is None),
    ("    near: Node\n", lambda m: m.Point.near.fset is not None),
    ("class Shape:", lambda m: "abstract" in raises(m.Shape)),
    ("class Registry:", lambda m: "No constructor" in raises(m.Registry)),
    ("\nTALLY_LIMIT: int\nTALLY_RATE: float\nTALLY_NAME: str\n",
     lambda m: (m.TALLY_LIMIT, m.TALLY_RATE, m.TALLY_NAME) == (10, 0.5, "tally")),
    ("\nRed: int\nGreen: int\nShade_Dark: int\nShade_Light: int\n", lambda m: m.Shade_Light == 1),
    ("\nkAnswer: int\ncvar: Any\n", lambda m: m.kAnswer == m.cvar.kAnswer == 42),
])
def test_each_rule_matches_the_module(stub_dir, stub_line, shown):
    assert stub_line in (stub_dir / "tally.pyi").read_text()
    sys.path.insert(0, str(stub_dir))
    try:
        import tally
    finally:
        sys.path.remove(str(stub_dir))
    assert shown(tally)


# SWIG wraps neither protected methods nor a subscript operator; int, unsigned and int64_t are one
# Python signature; a function-like macro is no constant; a class without a constructor takes
# anything and raises.
def test_what_the_module_lacks_the_stub_lacks(stub_dir):
    stub = (stub_dir / "tally.pyi").read_text()
    assert "hidden" not in stub and "__getitem__" not in stub and "TALLY_TWICE" not in stub
    assert stub.count("def size(") == 2
    assert stub.count(CONSTRUCTORLESS) == 2
    for name in ("Shape", "Registry"):
        assert stub.split(f"class {name}:")[1].split("\nclass ")[0].count("__init__") == 1


def test_realistic_calls_type_check_and_run(stub_dir):
    result = mypy_strict(stub_dir, USAGE)
    assert result.returncode == 0, result.stdout
    ran = subprocess.run([sys.executable, USAGE], capture_output=True, text=True, check=True,
                         env=dict(os.environ, PYTHONPATH=str(stub_dir)))
    assert ran.stdout == "1 2.0 10 0 0 True 3\n8.5 3 5 False 0 5.0 tally 1 42\n"
