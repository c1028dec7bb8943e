"""Builds a real library's Python module with nibwell's docstrings and measures how many of its
documented classes and functions show their comment in help(), naming each one that does not."""

import inspect
import json
import os
import re
import subprocess
import sys
import sysconfig
from dataclasses import dataclass, field
from pathlib import Path

from doxygen_to_nibwell import convert_headers

HERE = Path(__file__).resolve().parent
ALLOWLIST = HERE / "stubtest_allowlist.txt"
WARNING = re.compile(
    r"^(?P<file>[^:]+):(?P<line>\d+):\d+: warning: (?P<message>.*) \[-W(?P<name>[\w-]+)\]$")

# The Python names SWIG gives the C++ operators it wraps.
OPERATORS = {"operator==": "__eq__", "operator!=": "__ne__", "operator<": "__lt__",
             "operator<=": "__le__", "operator>": "__gt__", "operator>=": "__ge__",
             "operator+": "__add__", "operator-": "__sub__", "operator*": "__mul__",
             "operator+=": "__iadd__", "operator-=": "__isub__", "operator*=": "__imul__",
             "operator()": "__call__", "operator bool": "__bool__"}


@dataclass
class Build:
    library: object
    directory: Path
    module: object
    items: list                   # what the converted comments document
    nibwell_warnings: list        # (header file name, line, name, message)
    swig_messages: str


@dataclass
class Measurement:
    library: str
    documented: int = 0
    wrapped: int = 0
    in_help: int = 0
    losses: list = field(default_factory=list)    # (item, what was lost, why)


def run(command, **options):
    return subprocess.run([str(part) for part in command], capture_output=True, text=True,
                          check=False, **options)


def checked(result, what):
    assert result.returncode == 0, f"{what} failed:\n{result.stdout}\n{result.stderr}"
    return result


# How the docstrings are made: nibwell on converted copies of the headers ("converted"),
# nibwell's Doxygen dialect on the library's own headers ("doxygen"), or SWIG's own reading of
# their Doxygen comments, with no nibwell at all ("swig-doxygen").
MODES = ("converted", "doxygen", "swig-doxygen")


def build(library, program, directory, mode="converted", style="default"):
    """Writes the docstrings and stub of the library's headers as `mode` says, in the docstring
    `style` nibwell is given, and builds and imports the module SWIG makes of the library's own
    headers. The items are what the Doxygen comments document, as the conversion finds them,
    whatever the mode."""
    converted, items = convert_headers(library.headers, directory / "headers")
    types = directory / "types.json"
    types.write_text(json.dumps({"function": library.types, "parameter": library.types}))
    outputs = ["-o", directory / "docstrings.i", "--stubs", directory / f"{library.module}.pyi",
               "-t", types, "--style", style]
    if mode == "converted":
        nibwell = checked(run([program, *outputs, *converted]), "nibwell")
    elif mode == "doxygen":
        nibwell = checked(run([program, *outputs, "--comments", "doxygen", *library.headers]),
                          "nibwell")
    else:
        (directory / "docstrings.i").write_text("")
        nibwell = subprocess.CompletedProcess([], 0, "", "")
    swig_doxygen = ["-doxygen"] if mode == "swig-doxygen" else []
    swig = checked(run(["swig", "-python", "-c++", *swig_doxygen, f"-I{directory}",
                        f"-I{library.include_dir}", "-outdir", directory,
                        "-o", directory / "wrap.cxx", library.interface]), "swig")
    suffix = sysconfig.get_config_var("EXT_SUFFIX")
    checked(run(["g++", "-shared", "-fPIC", "-O0", "-w", f"-I{sysconfig.get_paths()['include']}",
                 f"-I{library.include_dir}", directory / "wrap.cxx",
                 "-o", directory / f"_{library.module}{suffix}", *library.link]), "g++")
    # Each build makes a module of the same name: an earlier one must not be taken for it.
    for name in (library.module, f"_{library.module}"):
        sys.modules.pop(name, None)
    sys.path.insert(0, str(directory))
    try:
        module = __import__(library.module)
    finally:
        sys.path.remove(str(directory))
    warnings = [(Path(m["file"]).name, int(m["line"]), m["name"], m["message"])
                for m in map(WARNING.match, nibwell.stderr.splitlines()) if m]
    return Build(library, directory, module, items, warnings, swig.stderr)


def python_name(item):
    if item.kind == "class":
        return item.name
    if item.scope and item.name == item.scope[-1]:
        return "__init__"
    if item.name == "operator-" and item.arity == (0 if item.scope else 1):
        return "__neg__"
    if item.name.startswith(("operator", "~")):
        return OPERATORS.get(item.name)
    return item.name


def python_object(module, item):
    """What the module shows for the item, or None when SWIG did not wrap it."""
    name = python_name(item)
    if name is None:
        return None
    target = module
    for part in (*item.scope, name):
        target = getattr(target, part, None)
        if target is None:
            return None
    # A class SWIG builds no constructor for still has an __init__, which only raises.
    if name == "__init__" and "No constructor defined" in inspect.getsource(target):
        return None
    return target


def why_unwrapped(item):
    if item.name.startswith("~"):
        return "a destructor has no Python name"
    if len(item.scope) > 1 or (item.kind == "class" and item.scope):
        return "nested class: SWIG 4.1 does not wrap it"
    if item.name.startswith("operator"):
        return "operator that SWIG does not wrap by that name"
    return "not in the module (ignored by SWIG, a template, or deleted)"


# Warnings about types change how a docstring reads, never whether it is there.
TYPE_WARNINGS = {"unmapped-type", "missing-type"}


def why_lost(item, warnings):
    """The nibwell warnings that explain a docstring without the comment's text: those in the
    comment itself, a class end that nibwell saw before it inside its class, and for a class,
    a later warning that names it."""
    first, last = item.comment_lines
    reasons = []
    for header, line, name, message in warnings:
        if header != item.header or name in TYPE_WARNINGS:
            continue
        inside = first <= line <= last + 1
        class_ended = name == "early-class-end" and item.class_line < line < first
        names_class = (item.kind == "class" and line > last
                       and re.search(rf"\b{item.name}\b", message))
        if inside or class_ended or names_class:
            reasons.append(f"-W{name} at line {line}: {message.split(': ')[0]}")
    return "; ".join(reasons) or "no nibwell warning"


def first_line(doc):
    return next((line.strip() for line in (doc or "").splitlines() if line.strip()), "")


def carries(doc, words):
    flat = " ".join((doc or "").split())
    return bool(flat) and " ".join(words.split()) in flat


# The labels the conversion to nibwell's tags puts before the text of a section that nibwell's
# tags lack ("See also: b2Shape::ComputeAABB"), and the HTML it keeps: the Doxygen dialect and
# SWIG show such a section under a heading of their own, and a link as its text.
LABEL = re.compile(r"^(?:See also|Throws|Warning|Deprecated|Precondition|Postcondition|"
                   r"Attention|To do): ")
HTML_TAG = re.compile(r"<[^>]+>")


def shows_text(doc, words):
    """Whether the docstring shows the comment's opening words, as a reader of the library's own
    comments sees them: without the conversion's labels and HTML tags."""
    return carries(doc, words) or carries(doc, HTML_TAG.sub("", LABEL.sub("", words)))


def measure(built, shows=carries):
    """How many of the build's items the module wraps and shows the comment of (`shows(doc,
    words)`), and each loss with its cause."""
    measurement = Measurement(built.library.name, documented=len(built.items))
    for item in built.items:
        target = python_object(built.module, item)
        if target is None:
            measurement.losses.append((item, "not wrapped", why_unwrapped(item)))
            continue
        measurement.wrapped += 1
        if shows(target.__doc__, item.words):
            measurement.in_help += 1
        else:
            shown = first_line(target.__doc__)
            lost = f"shows {shown[:40]!r}" if shown else "no docstring"
            measurement.losses.append((item, lost, why_lost(item, built.nibwell_warnings)))
    return measurement


def stub_errors(built):
    """The error lines of mypy --strict on the stub and of stubtest against the module.
    stubtest checks nothing while mypy finds errors in the stub, so it is told to ignore
    them: it then counts the stub's mismatches with the module alone."""
    module = built.library.module
    mypy = run([sys.executable, "-m", "mypy", "--strict", "--no-incremental",
                "--cache-dir", os.devnull, built.directory / f"{module}.pyi"])
    config = built.directory / "stubtest.ini"
    config.write_text(f"[mypy]\n[mypy-{module}]\nignore_errors = True\n")
    environment = dict(os.environ, MYPYPATH=str(built.directory))
    stubtest = run([sys.executable, "-m", "mypy.stubtest", module,
                    "--allowlist", ALLOWLIST, "--mypy-config-file", config],
                   env=environment, cwd=built.directory)
    return ([line for line in mypy.stdout.splitlines() if ": error:" in line],
            [line for line in stubtest.stdout.splitlines() if line.startswith("error:")])


def item_name(item):
    return "::".join((*item.scope, item.name))


def table(measurements, stub_counts):
    """The counts of each library, then each loss with its cause."""
    lines = [f"{'library':10} {'documented':>10} {'wrapped':>8} {'in help()':>9} "
             f"{'mypy --strict':>13} {'stubtest':>8}"]
    for measurement in measurements:
        mypy, stubtest = stub_counts.get(measurement.library, ("-", "-"))
        lines.append(f"{measurement.library:10} {measurement.documented:>10} "
                     f"{measurement.wrapped:>8} {measurement.in_help:>9} {mypy:>13} {stubtest:>8}")
    for measurement in measurements:
        lines.append(f"\n{measurement.library}: {len(measurement.losses)} losses")
        for item, lost, reason in measurement.losses:
            lines.append(f"  {item.header}:{item.line} {item.kind} {item_name(item)}: "
                         f"{lost} ({reason})")
    return "\n".join(lines)
