"""The stubs: mypy --strict accepts a typed use of the API, and they match the module."""

import ast
import inspect
import os
import subprocess
import sys
from pathlib import Path

import pytest

import nibwell
from nibwell import _nibwell

HERE = Path(__file__).resolve().parent
PACKAGE = Path(nibwell.__file__).parent


def run_mypy(source: Path, cache: Path) -> subprocess.CompletedProcess:
    env = dict(os.environ, MYPYPATH=str(PACKAGE.parent))
    return subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--no-error-summary",
         "--cache-dir", str(cache), str(source)],
        env=env, capture_output=True, text=True, check=False)


def test_typed_usage_passes_mypy_strict_and_runs(tmp_path):
    result = run_mypy(HERE / "usage_typed.py", tmp_path / "cache")
    assert result.returncode == 0, result.stdout + result.stderr
    run = subprocess.run([sys.executable, str(HERE / "usage_typed.py")], capture_output=True,
                         text=True, check=False)
    assert run.returncode == 0, run.stderr


def test_stubs_catch_a_misuse(tmp_path):
    misuse = tmp_path / "misuse.py"
    misuse.write_text("import nibwell\n"
                      "count: int = nibwell.Nibwell('x.h').functions()[0].name()\n"
                      "nibwell.NibwellParameter().type(3)\n")
    result = run_mypy(misuse, tmp_path / "cache")
    assert result.returncode == 1
    assert result.stdout.count("error:") == 2, result.stdout


def stub_names(tree: ast.AST):
    """Top-level names of the stub, and the method names of each class."""
    functions, classes = set(), {}
    for node in tree.body:
        if isinstance(node, ast.FunctionDef):
            functions.add(node.name)
        elif isinstance(node, ast.ClassDef):
            classes[node.name] = {n.name for n in node.body if isinstance(n, ast.FunctionDef)}
    return functions, classes


def test_stub_declares_exactly_what_the_module_has():
    functions, classes = stub_names(ast.parse((PACKAGE / "_nibwell.pyi").read_text()))
    public = {name for name in dir(_nibwell) if not name.startswith("_")}
    assert functions | set(classes) == public
    for name, methods in classes.items():
        cls = getattr(_nibwell, name)
        own = {m for m in vars(cls) if not m.startswith("_") and callable(getattr(cls, m))}
        if name != "TypeTable":  # its mapping methods come from MutableMapping
            assert methods - {"__init__", "__copy__", "__deepcopy__", "__len__", "__getitem__",
                              "__setitem__", "__delitem__", "__iter__"} == own, name


def test_everything_public_has_a_docstring():
    for name in nibwell.__all__:
        value = getattr(nibwell, name)
        assert inspect.getdoc(value), name
    assert "surrogateescape" in nibwell.__doc__ and "FileNotFoundError" in nibwell.__doc__
