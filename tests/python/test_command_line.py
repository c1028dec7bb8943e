"""python3 -m nibwell against the nibwell program: the same bytes out and the same exit code."""

import os
import subprocess
import sys
from pathlib import Path
from typing import List, Optional

import pytest

import nibwell
from conftest import DATA_DIR, HEADER

PROGRAM = os.environ.get("NIBWELL_PROGRAM", "")

pytestmark = pytest.mark.skipif(not os.path.isfile(PROGRAM),
                                reason="NIBWELL_PROGRAM names no built program")

# Name: (arguments, the content of out.i in the working directory before the run, if any).
CASES = {
    "header to standard output": ([str(HEADER)], None),
    "header with examples to a file": (["-e", str(DATA_DIR), "-o", "out.i", str(HEADER)], None),
    "append": (["--append", "-o", "out.i", str(HEADER)], b"old\n"),
    "check a stale file": (["--check", "-o", "out.i", str(HEADER)], b"old\n"),
    "check without output": (["--check", str(HEADER)], None),
    "no default types": (["--no-default-types", str(HEADER)], None),
    "help": (["--help"], None),
    "version": (["--version"], None),
    "no arguments": ([], None),
    "unknown option": (["--frobnicate", str(HEADER)], None),
    "missing header": (["missing.h"], None),
    "directory as header": ([str(DATA_DIR)], None),
    "argument not UTF-8": ([os.fsdecode(b"caf\xe9.h")], None),
}


def run_in(directory: Path, command: List[str], existing: Optional[bytes]):
    """Exit code, standard output, standard error and out.i of a run inside directory."""
    directory.mkdir()
    output = directory / "out.i"
    if existing is not None:
        output.write_bytes(existing)
    result = subprocess.run(command, cwd=directory, capture_output=True, check=False)
    return (result.returncode, result.stdout, result.stderr,
            output.read_bytes() if output.exists() else None)


@pytest.mark.parametrize("arguments, existing", CASES.values(), ids=CASES.keys())
def test_module_runs_the_program_command(tmp_path, arguments, existing):
    by_program = run_in(tmp_path / "program", [PROGRAM, *arguments], existing)
    by_module = run_in(tmp_path / "module", [sys.executable, "-m", "nibwell", *arguments],
                       existing)
    assert by_module == by_program


def test_run_command_returns_code_and_output():
    code, out, err = nibwell.runNibwellCommand(["--version"])
    assert (code, err) == (0, b"") and out.startswith(b"nibwell ")
    code, out, err = nibwell.runNibwellCommand(["--frobnicate"])
    assert code == 2 and out == b"" and err.startswith(b"nibwell: error: ")


def test_write_stubs_is_the_command_with_stubs(tmp_path: Path) -> None:
    nibwell.writeStubs(tmp_path / "module.pyi", [HEADER], examples=DATA_DIR)
    subprocess.run([PROGRAM, "--stubs", tmp_path / "expected.pyi", "-e", DATA_DIR, HEADER],
                   check=True, capture_output=True)
    assert (tmp_path / "module.pyi").read_text() == (tmp_path / "expected.pyi").read_text()
    nibwell.writeStubs(tmp_path / "module.pyi", [HEADER], examples=DATA_DIR, style="sphinx")
    subprocess.run([PROGRAM, "--stubs", tmp_path / "expected.pyi", "-e", DATA_DIR,
                    "--style", "sphinx", HEADER], check=True, capture_output=True)
    assert (tmp_path / "module.pyi").read_text() == (tmp_path / "expected.pyi").read_text()
    with pytest.raises(RuntimeError, match="no such file"):
        nibwell.writeStubs(tmp_path / "module.pyi", [tmp_path / "missing.h"])


RESULTS_HEADER = """\
/*!
 * @function{split} @type{void}
 * @param v value
 * @type{double}
 * @param whole whole part
 * @type{double&}
 * @param[out] rest the rest
 * @type{float*}
 */
void split(double v, double& whole, float* rest);
"""


@pytest.mark.parametrize("arguments, options, definition", [
    ({"outputTypes": ["double&"]}, ["--output-type", "double&"],
     "def split(v: float, rest: Any) -> float:"),
    ({"outputTypes": ["double&"], "outParams": True}, ["--output-type", "double&", "--out-params"],
     "def split(v: float) -> list[float]:"),
])
def test_write_stubs_takes_the_result_parameters(tmp_path: Path, arguments, options, definition):
    header = tmp_path / "split.h"
    header.write_text(RESULTS_HEADER)
    nibwell.writeStubs(tmp_path / "module.pyi", [header], **arguments)
    subprocess.run([PROGRAM, "--stubs", tmp_path / "expected.pyi", *options, header], check=True,
                   capture_output=True)
    stub = (tmp_path / "module.pyi").read_text()
    assert stub == (tmp_path / "expected.pyi").read_text()
    assert definition in stub


# Paths may be bytes, as everywhere in the module, and a header's name may start with "-".
@pytest.mark.parametrize("stub, header", [
    (b"module.pyi", b"good.h"),
    ("module.pyi", "-legacy.h"),
])
def test_write_stubs_takes_any_path(tmp_path: Path, monkeypatch, stub, header) -> None:
    monkeypatch.chdir(tmp_path)
    (tmp_path / os.fsdecode(header)).write_text("/*!\n * @function{reset}\n */\nvoid reset();\n")
    nibwell.writeStubs(stub, [header])
    assert "def reset() -> None:" in (tmp_path / "module.pyi").read_text()
