"""Whatever a header holds, SWIG takes the interface file nibwell writes, and the module SWIG
writes and the stub are valid Python. Fed with the header fuzzer's corpus (its seeds, its saved
regressions and a corpus made by fuzzing), the bad-input headers of the command's tests and the
test fixtures."""

import os
import shutil
import subprocess
import sys
import tarfile
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
PROGRAM = os.environ.get("NIBWELL_PROGRAM", "nibwell")

sys.path.insert(0, str(ROOT / "tests" / "cli"))
from test_bad_input import HEADER_CASES  # noqa: E402


def corpus(*directories):
    return [path.read_bytes() for directory in directories
            for path in sorted((ROOT / directory).rglob("*")) if path.is_file()]


def packed_corpus(archive):
    with tarfile.open(ROOT / archive) as packed:
        return [packed.extractfile(member).read() for member in packed.getmembers()
                if member.isfile()]


SOURCES = {
    "fuzz seeds and regressions": lambda: corpus("fuzz/seeds/header", "fuzz/regressions/header"),
    "fuzzed corpus": lambda: packed_corpus("fuzz/corpus/header.tar.xz"),
    "bad-input headers": lambda: [case.values[0] for case in HEADER_CASES],
    "test fixtures": lambda: corpus("tests/data"),
}


def rejection(directory, header):
    """Why SWIG or Python refused what nibwell wrote for the header, or None."""
    (directory / "h.h").write_bytes(header)
    result = subprocess.run([PROGRAM, "-w", "-o", "d.i", "--stubs", "stub.pyi", "h.h"],
                            cwd=directory, capture_output=True, check=False)
    if result.returncode != 0:
        return f"nibwell: {result.stderr!r}"
    (directory / "m.i").write_text('%module m\n%include "d.i"\n')
    result = subprocess.run(["swig", "-c++", "-python", "m.i"], cwd=directory,
                            capture_output=True, text=True, check=False)
    if result.returncode != 0:
        return f"swig: {result.stderr}"
    for module in ("m.py", "stub.pyi"):
        try:
            compile((directory / module).read_bytes(), module, "exec")
        except (SyntaxError, ValueError) as error:
            return f"{module}: {error}"
    return None


@pytest.mark.parametrize("source", SOURCES)
def test_swig_takes_every_interface_file(tmp_path, source):
    headers = SOURCES[source]()
    assert headers
    # The example files the fuzzer's headers name.
    (tmp_path / "area.py").write_text("print(\"area:\\t\", 1.0)\nx = 'a\\\\b'\n")
    refused = []
    for number, header in enumerate(headers):
        directory = tmp_path / str(number)
        directory.mkdir()
        shutil.copy(tmp_path / "area.py", directory)
        why = rejection(directory, header)
        if why:
            refused.append(f"{source} #{number}: {why}")
        shutil.rmtree(directory)
    print(f"{source}: {len(headers)} headers through SWIG, {len(refused)} refused")
    assert refused == []
